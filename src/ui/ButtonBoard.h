// The looks of a window's skinned buttons: at rest, under the mouse, pressed.
//
// One board per window. A button takes the pressed look when any mouse button
// goes down on it and keeps it until the board is reset; moving onto a button
// gives it the hover look unless the move comes with the left button alone
// held (a drag from elsewhere); moving over the bare window resets the board.
#pragma once

#include <cstddef>
#include <vector>

namespace kelvo {

enum class ButtonLook { Rest, Hover, Pressed };

// Mouse-button flags as the move events report them.
enum MouseButtonFlag : int { LeftButtonFlag = 1, RightButtonFlag = 2, MiddleButtonFlag = 4 };

class ButtonBoard {
public:
    enum class Kind {
        // Menu, options dialog and its "Réglages", results and progress
        // windows, answer keypad: HoverButton is kept.
        Tracked,
        // The About box's single button: every move over it gives the hover look.
        Single,
    };

    // Buttons `first` to `last`; `none` is the HoverButton value when no
    // button is hovered (0 on the skinned windows, -1 on the keypad).
    ButtonBoard(int first, int last, int none, Kind kind = Kind::Tracked);

    ButtonLook Look(int button) const;
    int HoverButton() const { return hover_; }

    // Reset_Buttons: every button at rest, nothing hovered.
    void Reset();
    void Press(int button);
    void MoveOver(int button, int mouseButtons);
    void MoveBare();

private:
    bool Has(int button) const { return button >= first_ && button < first_ + static_cast<int>(looks_.size()); }
    ButtonLook& At(int button) { return looks_[static_cast<std::size_t>(button - first_)]; }

    int first_;
    int none_;
    Kind kind_;
    int hover_;
    std::vector<ButtonLook> looks_;
};

}  // namespace kelvo
