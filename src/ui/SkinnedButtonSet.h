// A window's skinned buttons wired to their look logic.
//
// The window adds its buttons; SkinnedWindow tracks the mouse over itself and
// calls MoveBare() on a move over the bare window.
#pragma once

#include <QObject>
#include <map>

#include "common/Divers.h"
#include "ui/ButtonBoard.h"
#include "ui/SkinColors.h"
#include "ui/SkinnedButton.h"

namespace kelvo {

class SkinnedButtonSet : public QObject {
    Q_OBJECT
public:
    // Buttons are numbered `first` to `last`; HoverButton is 0 when none. The
    // looks take their colours from `skin` as it is at each change, from its
    // table or Kelvo's readable ones as `colours` says.
    SkinnedButtonSet(QObject* parent, const Skin& skin, int first, int last,
                     ButtonBoard::Kind kind = ButtonBoard::Kind::Tracked,
                     ButtonColours colours = ButtonColours::Readable);

    void Add(int index, SkinnedButton* button);
    // Button `index` in `colours` instead of the set's.
    void Set_Colours(int index, ButtonColours colours);
    SkinnedButton* Button(int index) const;
    // Enables or disables a button; a disabled one is shown faded.
    void Set_Enabled(int index, bool enabled);

    // Every button in its rest look of the current skin; HoverButton 0.
    void Reset_Buttons();
    void MoveBare();
    int HoverButton() const { return board_.HoverButton(); }
    ButtonLook Look(int index) const { return board_.Look(index); }

signals:
    void Clicked(int index);

private:
    void Show_Looks();

    const Skin& skin_;
    ButtonBoard board_;
    ButtonColours colours_;
    std::map<int, SkinnedButton*> buttons_;
    std::map<int, ButtonColours> own_;  // the buttons whose colours are not the set's
};

}  // namespace kelvo
