// One sample of the three commands into the indicator state and FireButton.
#pragma once

#include <cstdint>

#include "common/Divers.h"
#include "platform/InputServices.h"

namespace kelvo {

bool Left_Button(KeyPointer& keys);
bool Right_Button(KeyPointer& keys);

// Reads each command's device, moves the indicators it steers, notes a thumb
// button in FireButton, clamps the indicators and keeps the cursor on the
// screen. `now` is the caller's clock reading for this sample. Never blocks,
// never reads a clock and never allocates.
//
// The mouse and the joysticks add what they moved since the previous sample,
// so their totals do not depend on how often this runs. The keyboard moves at
// a fixed rate instead: each sample steps by the time since the previous one
// (KeyboardStepMs), with at most MaxKeyboardSampleMs counted for one sample.
//
// A joystick command reads, for each quantity it steers, the axis its JoyAxes
// setting names, divides the movement by that axis's range (or calibrated
// travel) / 200, and applies the setting's inversion and dead zone; with the
// default settings (X and Y, nothing else) the figures are those of the plain
// X and Y readings. A failed joystick query counts as no movement and no
// button for that command. A command whose gain is not above zero is not
// sampled.
void Read_Commands(InputServices& input, uint32_t now, const CommandConfig& config, IndicatorState& indicators,
                   SamplingMemory& memory);

// Milliseconds of keyboard movement that one sample counts at most, so that a
// stall of the program does not throw an indicator across its range.
inline constexpr float MaxKeyboardSampleMs = 50.0f;
// The keyboard's steps (gain / 1000 for the lever and the pedals, and the
// like) are amounts per 0.25 ms of held key: at sensitivity 10 the lever and
// the pedals move 40 units a second, the stick's height 20.
inline constexpr float KeyboardStepMs = 0.25f;

}  // namespace kelvo
