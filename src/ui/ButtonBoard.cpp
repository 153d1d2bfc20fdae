/*
 * Keeps one look per button, indexed from first_, and the hovered number; Press, MoveOver and
 * MoveBare change looks and Reset returns all to rest. Numbers outside first to last are ignored
 * and read as Rest.
 */
#include "ui/ButtonBoard.h"

#include <algorithm>

namespace kelvo {

ButtonBoard::ButtonBoard(int first, int last, int none, Kind kind)
    : first_(first), none_(none), kind_(kind), hover_(none), looks_(static_cast<size_t>(last - first + 1))
{
}

ButtonLook ButtonBoard::Look(int button) const
{
    return Has(button) ? looks_[static_cast<size_t>(button - first_)] : ButtonLook::Rest;
}

void ButtonBoard::Reset()
{
    std::fill(looks_.begin(), looks_.end(), ButtonLook::Rest);
    hover_ = none_;
}

void ButtonBoard::Press(int button)
{
    if (Has(button))
        At(button) = ButtonLook::Pressed;
}

void ButtonBoard::MoveOver(int button, int mouseButtons)
{
    if (!Has(button))
        return;
    if (kind_ == Kind::Single) {
        At(button) = ButtonLook::Hover;
        return;
    }
    // Flags 3 (left and right held) still light the button; only 1, the left button alone, leaves
    // the looks as they are.
    if (button != hover_ && mouseButtons != LeftButtonFlag) {
        Reset();
        At(button) = ButtonLook::Hover;
    }
    hover_ = button;
}

void ButtonBoard::MoveBare()
{
    Reset();
}

}  // namespace kelvo
