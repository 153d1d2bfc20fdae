// The options dialog's try-out: the choices of the dialog made live for a
// while, sampled pass after pass for the small test screen, then the live
// configuration put back as it was.
#pragma once

#include "platform/InputServices.h"

namespace kelvo {

class OptionTryOut {
public:
    explicit OptionTryOut(InputServices& input) : input_(input) {}
    // Puts the live configuration back when destroyed during a try-out.
    ~OptionTryOut();
    OptionTryOut(const OptionTryOut&) = delete;
    OptionTryOut& operator=(const OptionTryOut&) = delete;

    // Centres the cursor (it becomes LastMouse), forgets an earlier press of
    // Escape, restarts the keyboard's clock, keeps the live configuration in
    // SavedCommandConfig and makes DeviceChoice and SensitivityChoice live
    // with their gains.
    // REQUIRES: !Running()
    void Start();

    // One pass: false, sampling nothing, once Escape has been pressed or
    // StopTest set; else one sample of the commands.
    bool Pass();

    // Puts the saved live configuration back; CommandGain keeps the gains of
    // the tried choices until the next test start recomputes them.
    void Finish();

    bool Running() const { return running_; }

    // Set when the dialog goes away: the try-out ends at its next pass.
    bool StopTest = false;

private:
    InputServices& input_;
    bool running_ = false;
};

}  // namespace kelvo
