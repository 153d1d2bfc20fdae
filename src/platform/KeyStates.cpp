/*
 * Keeps the polled keys' state from the program's key events. A press sets the key's pressed-since
 * bit and, unless it is auto-repeated, adds one held entry for its code and physical key. A
 * release drops entries, and a query reads and clears the bit.
 */
#include "platform/KeyStates.h"

#include "platform/InputServices.h"

namespace kelvo {

void KeyStates::Press(int vk, uint32_t physicalKey, bool autoRepeat)
{
    if (!Polled(vk))
        return;
    pressedSince_[static_cast<size_t>(vk)] = true;
    if (autoRepeat)
        return;
    for (size_t i = 0; i < heldCount_; ++i)
        if (held_[i].vk == vk && held_[i].physicalKey == physicalKey)
            return;  // the same press seen again on its way to another receiver
    // With all 16 slots taken, a further press still reads 1 once from Query but is never held.
    if (heldCount_ < MaxHeld)
        held_[heldCount_++] = {vk, physicalKey};
}

void KeyStates::Release(int vk, uint32_t physicalKey, bool autoRepeat)
{
    if (autoRepeat)
        return;
    size_t kept = 0;
    for (size_t i = 0; i < heldCount_; ++i) {
        const HeldKey& k = held_[i];
        // With a known physical key, every entry of that key goes, whatever code it was held
        // under; with none, only entries that also lack one and carry the same code go, so
        // Release(VK_SHIFT, 0) leaves a Shift held with a known physical key.
        const bool released = physicalKey != 0 ? k.physicalKey == physicalKey : k.physicalKey == 0 && k.vk == vk;
        if (!released)
            held_[kept++] = k;
    }
    heldCount_ = kept;
}

void KeyStates::NotePress(int vk)
{
    if (Polled(vk))
        pressedSince_[static_cast<size_t>(vk)] = true;
}

void KeyStates::ReleaseAll()
{
    heldCount_ = 0;
}

bool KeyStates::Held(int vk) const
{
    for (size_t i = 0; i < heldCount_; ++i)
        if (held_[i].vk == vk)
            return true;
    return false;
}

int16_t KeyStates::Query(int vk, bool heldElsewhere)
{
    if (!Polled(vk))
        return 0;
    const auto k = static_cast<size_t>(vk);
    const bool pressed = pressedSince_[k];
    // Cleared before the held check, so a key pressed and released between two queries reads 1 at
    // the first and 0 at the next.
    pressedSince_[k] = false;
    if (heldElsewhere || Held(vk))
        return static_cast<int16_t>(KeyHeldBit | 1);
    return pressed ? 1 : 0;
}

}  // namespace kelvo
