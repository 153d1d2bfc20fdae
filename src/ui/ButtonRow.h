// A window's row of skinned buttons as its layout gives them: one table of
// captions and places, added to the window's button set in one go.
#pragma once

#include <QRect>
#include <span>

class QWidget;

namespace kelvo {

class SkinnedButtonSet;

// One button of the row: its caption, its place in the window, its "Tahoma"
// font's size and weight, and its tooltip, if any.
struct RowButton {
    const char* caption;
    QRect geometry;
    const char* toolTip = nullptr;
    double points = 9.75;
    bool bold = true;
};

// The buttons of `row` in `window`, numbered from `first` in `buttons`, each
// with a 1-pixel border. `upright` keeps their fonts upright in a window whose
// font is italic; otherwise they take the window's slant.
void Add_Button_Row(SkinnedButtonSet& buttons, QWidget* window, int first, std::span<const RowButton> row,
                    bool upright = false);

}  // namespace kelvo
