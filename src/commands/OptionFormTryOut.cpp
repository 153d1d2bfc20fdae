#include "commands/OptionFormTryOut.h"

#include <cmath>

#include "commands/ReadCommands.h"
#include "common/Divers.h"

namespace kelvo {

OptionTryOut::~OptionTryOut()
{
    if (running_)
        Finish();
}

void OptionTryOut::Start()
{
    const ScreenArea screen = input_.keys.Screen();
    LastMouse = {static_cast<float>(screen.CentreX()), static_cast<float>(screen.CentreY())};
    input_.keys.SetCursorPos(screen.CentreX(), screen.CentreY());
    input_.keys.GetAsyncKeyState(VK_ESCAPE);  // an earlier press must not end it at once
    StopTest = false;
    SampleClockValid = false;  // the time spent in the dialog is no keyboard movement
    for (int i = 1; i <= 3; ++i) {
        SavedCommandConfig[i] = {static_cast<float>(CommandDevice[i]), CommandSensitivity[i]};
        CommandDevice[i] = DeviceChoice[i];
        CommandSensitivity[i] = SensitivityChoice[i];
    }
    Compute_Gains();
    running_ = true;
}

bool OptionTryOut::Pass()
{
    if (input_.keys.GetAsyncKeyState(VK_ESCAPE) != 0 || StopTest)
        return false;
    Read_Commands(input_);
    return true;
}

void OptionTryOut::Finish()
{
    if (!running_)
        return;
    for (int i = 1; i <= 3; ++i) {
        CommandDevice[i] = static_cast<int16_t>(std::nearbyint(SavedCommandConfig[i].device));
        CommandSensitivity[i] = SavedCommandConfig[i].sensitivity;
    }
    running_ = false;
}

}  // namespace kelvo
