/*
 * Creates one skinned button per row entry, each with its own font, and registers them in the set
 * under consecutive indices from `first`, in row order.
 */
#include "ui/ButtonRow.h"

#include "ui/Appearance.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

void Add_Button_Row(SkinnedButtonSet& buttons, QWidget* window, int first, std::span<const RowButton> row, bool upright)
{
    int index = first;
    for (const RowButton& b : row) {
        QFont font = Layout_Font("Tahoma", b.points, b.bold);
        // This only clears the slant; a font that is not italic stays as it is.
        if (upright)
            font.setItalic(false);
        auto* button = new SkinnedButton(window, b.caption, b.geometry, font, 1);
        if (b.toolTip)
            button->setToolTip(b.toolTip);
        buttons.Add(index++, button);
    }
}

}  // namespace kelvo
