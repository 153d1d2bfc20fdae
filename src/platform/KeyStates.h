// The state of the polled keys as the program's own key events left it, in the
// form the sampling asks for: held now, or pressed since the previous query.
//
// A key is held while one of the physical keys that give its code is down
// (both Shift keys give VK_SHIFT, Return and the keypad's Enter give
// VK_RETURN). A release is matched by physical key, not by code, so a key whose
// code changed while it was down (Num Lock toggled with a keypad digit held)
// is still let go. Fixed storage: nothing here allocates.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

namespace kelvo {

class KeyStates {
public:
    // `physicalKey` identifies the key on the keyboard (its scan code); 0 when
    // unknown, and the code alone then tells the keys apart. Auto-repeated
    // presses count as presses but change nothing of what is held, and
    // auto-repeated releases are ignored. A code of 0 is no polled key.
    void Press(int vk, uint32_t physicalKey, bool autoRepeat);
    void Release(int vk, uint32_t physicalKey, bool autoRepeat);

    // Notes a press without tracking what is held (the mouse buttons, whose
    // held state the caller knows better).
    void NotePress(int vk);

    // Lets go of every key, as when the program loses the keyboard; presses
    // not yet queried still count once.
    void ReleaseAll();
    // Lets go of every key but those whose physical key `downNow` reports as
    // down, asked once per held key (an unknown physical key, 0, is let go).
    template <class DownNow>
    void KeepOnly(DownNow downNow)
    {
        size_t kept = 0;
        for (size_t i = 0; i < heldCount_; ++i)
            if (held_[i].physicalKey != 0 && downNow(held_[i].physicalKey))
                held_[kept++] = held_[i];
        heldCount_ = kept;
    }

    bool Held(int vk) const;

    // 0x8001 while held; 1 when pressed since the previous query of `vk`; else
    // 0. Clears the "pressed since" report of `vk`. `heldElsewhere` adds a held
    // state known to the caller.
    int16_t Query(int vk, bool heldElsewhere = false);

private:
    struct HeldKey {
        int vk = 0;
        uint32_t physicalKey = 0;
    };
    static constexpr size_t MaxHeld = 16;

    static bool Polled(int vk) { return vk > 0 && vk < 256; }

    std::array<HeldKey, MaxHeld> held_{};
    size_t heldCount_ = 0;
    std::bitset<256> pressedSince_;
};

}  // namespace kelvo
