// Without a display the toolkit cannot build the application: it writes its
// own English diagnostics and aborts. The program says so in one French line
// and ends with status 1 instead.
#pragma once

namespace kelvo {

// Holds the toolkit's messages back from construction to Display_Reached().
// Should the toolkit give up meanwhile (a fatal message: no platform plugin
// could reach a display), writes NoDisplayLine to standard error and ends the
// process with status 1 at once, the held messages dropped.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // The application exists: the held messages go out as they would have,
    // and later ones are no longer held.
    void Display_Reached();
};

inline constexpr const char* NoDisplayLine =
    "Kelvo ne peut pas s'ouvrir\u00a0: aucun écran n'est accessible (variable DISPLAY ou WAYLAND_DISPLAY).\n";

}  // namespace kelvo
