/*
 * Start sets the live command devices, sensitivities and axis settings aside, installs the
 * dialog's choices and recomputes the gains. Each Pass then samples them with Read_Commands until
 * Escape is pressed or StopTest is set, and Finish puts the saved values back. The destructor
 * calls Finish if a try-out is still running.
 */
#include "commands/OptionFormTryOut.h"

#include "commands/ReadCommands.h"

namespace kelvo {

OptionTryOut::~OptionTryOut()
{
    if (running_)
        Finish();
}

void OptionTryOut::Start(const CommandChoices& choices)
{
    const ScreenArea screen = input_.keys.Screen();
    // LastMouse matches the centred cursor, so sampling starts from no mouse movement.
    memory_.LastMouse = {static_cast<float>(screen.CentreX()), static_cast<float>(screen.CentreY())};
    input_.keys.SetCursorPos(screen.CentreX(), screen.CentreY());
    // An earlier press must not end it at once, nor a key whose release no
    // window saw.
    input_.keys.ReadHeldKeys();
    input_.keys.GetAsyncKeyState(VK_ESCAPE);
    StopTest = false;
    memory_.SampleClockValid = false;  // the time spent in the dialog is no keyboard movement
    for (size_t i = 1; i <= 3; ++i) {
        savedCommands_[i] = {config_.CommandDevice[i], config_.CommandSensitivity[i]};
        config_.CommandDevice[i] = choices.DeviceChoice[i];
        config_.CommandSensitivity[i] = choices.SensitivityChoice[i];
    }
    savedAxes_ = config_.JoyAxes;
    config_.JoyAxes = choices.AxisChoice;
    // This runs after the choices are in, so each command's gain fits its tried device.
    Compute_Gains(config_);
    running_ = true;
}

bool OptionTryOut::Pass()
{
    if (input_.keys.GetAsyncKeyState(VK_ESCAPE) != 0 || StopTest)
        return false;
    Read_Commands(input_, input_.clock.GetTickCount(), config_, indicators_, memory_);
    return true;
}

void OptionTryOut::Finish()
{
    // Returning early keeps a second call, such as the one from the destructor, from restoring
    // twice.
    if (!running_)
        return;
    for (size_t i = 1; i <= 3; ++i) {
        config_.CommandDevice[i] = savedCommands_[i].device;
        config_.CommandSensitivity[i] = savedCommands_[i].sensitivity;
    }
    config_.JoyAxes = savedAxes_;
    running_ = false;
}

}  // namespace kelvo
