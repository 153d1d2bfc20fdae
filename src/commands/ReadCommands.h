// One sample of the three commands into the indicator state and FireButton.
#pragma once

#include <cstdint>

#include "platform/InputServices.h"

namespace kelvo {

int32_t Cursor_X(KeyPointer& keys);
int32_t Cursor_Y(KeyPointer& keys);
bool Left_Button(KeyPointer& keys);
bool Right_Button(KeyPointer& keys);

// Reads each command's device, moves the indicators it steers, notes a thumb
// button in FireButton, clamps the indicators and keeps the cursor on the
// screen. Never blocks and never allocates.
//
// The mouse and the joysticks add what they moved since the previous sample,
// so their totals do not depend on how often this runs. The keyboard moves at
// a fixed rate instead: each sample steps by the time since the previous one,
// the step per 0.25 ms being the historical step per sample (a reference rate
// of 4000 samples a second), with at most 50 ms counted for one sample.
//
// A failed joystick query counts as no movement and no button for that
// command. A command whose gain is not above zero is not sampled.
void Read_Commands(InputServices& input);

// Milliseconds of keyboard movement that one sample counts at most.
inline constexpr float MaxKeyboardSampleMs = 50.0f;
// The time that one historical fixed keyboard step stands for.
inline constexpr float KeyboardStepMs = 0.25f;

}  // namespace kelvo
