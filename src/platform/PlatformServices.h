// The real platform services of the running program, built once in main()
// after the application object and kept for the whole run (call
// Prefer_X11_For_Pointer_Warp before building the application object). The
// key service watches the application's events from its construction on; a
// window that keeps the cursor on its own screen says so with
// Keep_Cursor_On_Screen_Of, and one that holds the pointer for a while with
// Follow_Pointer_In (platform/QtKeyPointer.h).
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
