// The options dialog's try-out: the choices of the dialog made live for a
// while, sampled pass after pass for the small test screen, then the live
// configuration put back as it was. It owns the indicators that its passes
// move and the sampling's memory, both 0 when it is built: one dialog's
// try-outs carry them over from one to the next, a test never sees them.
#pragma once

#include <array>
#include <cstdint>

#include "common/Divers.h"
#include "platform/InputServices.h"
#include "settings/CommandSettings.h"

namespace kelvo {

class OptionTryOut {
public:
    // The live configuration it changes for a while.
    OptionTryOut(InputServices& input, CommandConfig& config) : input_(input), config_(config) {}
    // Puts the live configuration back when destroyed during a try-out.
    ~OptionTryOut();
    OptionTryOut(const OptionTryOut&) = delete;
    OptionTryOut& operator=(const OptionTryOut&) = delete;

    // Centres the cursor (it becomes LastMouse), reads the keys held anew and
    // forgets an earlier press of Escape, restarts the keyboard's clock, sets the live configuration aside
    // and makes the choices live with their gains.
    // REQUIRES: !Running()
    void Start(const CommandChoices& choices);

    // One pass: false, sampling nothing, once Escape has been pressed or
    // StopTest set; else one sample of the commands.
    bool Pass();

    // Puts the saved live configuration back; CommandGain keeps the gains of
    // the tried choices until the next test start recomputes them.
    void Finish();

    bool Running() const { return running_; }
    const IndicatorState& Indicators() const { return indicators_; }
    const SamplingMemory& Sampling() const { return memory_; }

    // Set when the dialog goes away: the try-out ends at its next pass.
    bool StopTest = false;

private:
    // The live configuration set aside while the choices are tried, [1..3].
    struct SavedCommand {
        int16_t device = 0;
        float sensitivity = 0;
    };

    InputServices& input_;
    CommandConfig& config_;
    IndicatorState indicators_;
    SamplingMemory memory_;
    std::array<SavedCommand, 4> savedCommands_{};
    std::array<CommandAxes, 4> savedAxes_{};
    bool running_ = false;
};

}  // namespace kelvo
