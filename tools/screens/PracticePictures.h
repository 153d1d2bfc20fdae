// The practice's pictures (practice_screens.cpp), taken by kelvo_screens.
#pragma once

#include <QDir>

#include "common/Divers.h"
#include "support/FakeInput.h"

namespace kelvo {

class MenuForm;

// Writes the practice's pictures into `out`, over `menu` (loaded) and the
// program state `divers`, driving the runs with `input`; sets command 1 on the
// mouse. False when a picture could not be made.
bool Save_Practice_Pictures(const QDir& out, MenuForm& menu, Divers& divers, FakeInput& input);

}  // namespace kelvo
