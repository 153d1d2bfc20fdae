/*
 * Wires each added button's signals to one ButtonBoard and, after every board change, recolours
 * all buttons from it through Show_Looks. Colours are read from the skin reference at that moment,
 * so a skin switch shows at the next change or at Reset_Buttons. Each button takes the set's
 * colour choice unless own_ overrides it, and clicks are passed on with the button's index.
 */
#include "ui/SkinnedButtonSet.h"

#include <QGraphicsOpacityEffect>

#include "ui/SkinColors.h"

namespace kelvo {

SkinnedButtonSet::SkinnedButtonSet(QObject* parent, const Skin& skin, int first, int last, ButtonBoard::Kind kind,
                                   ButtonColours colours)
    : QObject(parent), skin_(skin), board_(first, last, 0, kind), colours_(colours)
{
}

void SkinnedButtonSet::Set_Colours(int index, ButtonColours colours)
{
    // Recolours at once rather than waiting for the next mouse event.
    own_[index] = colours;
    Show_Looks();
}

void SkinnedButtonSet::Add(int index, SkinnedButton* button)
{
    buttons_[index] = button;
    connect(button, &SkinnedButton::Pressed, this, [this, index] {
        board_.Press(index);
        Show_Looks();
    });
    connect(button, &SkinnedButton::MovedOver, this, [this, index](int mouseButtons) {
        board_.MoveOver(index, mouseButtons);
        Show_Looks();
    });
    connect(button, &SkinnedButton::Clicked, this, [this, index] { emit Clicked(index); });
}

SkinnedButton* SkinnedButtonSet::Button(int index) const
{
    auto it = buttons_.find(index);
    return it == buttons_.end() ? nullptr : it->second;
}

void SkinnedButtonSet::Set_Enabled(int index, bool enabled)
{
    SkinnedButton* button = Button(index);
    // The early return also keeps repeated disables from stacking new effects.
    if (!button || button->isEnabled() == enabled)
        return;
    button->setEnabled(enabled);
    if (enabled) {
        // Setting a null effect removes the fade; Qt deletes the effect it replaces.
        button->setGraphicsEffect(nullptr);
    } else {
        auto* faded = new QGraphicsOpacityEffect(button);
        faded->setOpacity(0.45);
        button->setGraphicsEffect(faded);
    }
}

void SkinnedButtonSet::Reset_Buttons()
{
    board_.Reset();
    Show_Looks();
}

void SkinnedButtonSet::MoveBare()
{
    board_.MoveBare();
    Show_Looks();
}

void SkinnedButtonSet::Show_Looks()
{
    const int picture = Skin_Picture(skin_);
    // The table is indexed from 1, like the picture and the slots Build_Skin_Colors fills.
    const uint32_t* table = skin_.SkinColors[picture];
    for (auto [index, button] : buttons_) {
        const auto own = own_.find(index);
        const bool readable = (own == own_.end() ? colours_ : own->second) == ButtonColours::Readable;
        const auto colour = [&](int slot) { return readable ? Readable_Button_Colour(picture, slot) : table[slot]; };
        // Hover gives slot 4, so text, fill and border come from slots 4, 5 and 6.
        const int s = First_Slot(board_.Look(index));
        button->SetColours(colour(s), colour(s + 1), colour(s + 2));
    }
}

}  // namespace kelvo
