// The real platform services of the running program, built once in main()
// after the application object and kept for the whole run.
#pragma once

#include <memory>

#include "platform/InputServices.h"
#include "platform/MidiOutput.h"

namespace kelvo {

class PlatformServices {
public:
    PlatformServices();
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    InputServices& Input();
    MidiOutput& Midi();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kelvo
