// Qt cannot move the pointer of a Wayland session. Where an X server runs
// beside it (XWayland), the program asks Qt for its X11 platform instead, so
// the sampling can bring the cursor back to the screen's centre.
#pragma once

namespace kelvo {

// Call before the application object is built. Does nothing outside a Wayland
// session, without an X display, or when QT_QPA_PLATFORM is already set: a
// platform chosen by the user wins. Falls back to Wayland if X11 cannot start.
void Prefer_X11_For_Pointer_Warp();

}  // namespace kelvo
