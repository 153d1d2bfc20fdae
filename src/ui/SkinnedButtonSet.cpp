#include "ui/SkinnedButtonSet.h"

#include "ui/SkinColors.h"
#include "common/Divers.h"

namespace kelvo {

SkinnedButtonSet::SkinnedButtonSet(QObject* parent, int first, int last, ButtonBoard::Kind kind)
    : QObject(parent), board_(first, last, 0, kind)
{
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
    const int skin = (SkinType == 1 || SkinType == 2) ? SkinType : 2;
    for (auto [index, button] : buttons_) {
        const int s = First_Slot(board_.Look(index));
        button->SetColours(SkinColors[skin][s], SkinColors[skin][s + 1], SkinColors[skin][s + 2]);
    }
}

}  // namespace kelvo
