#include "platform/PointerWarp.h"

#include <cstdlib>
#include <cstring>

namespace kelvo {

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

bool IsWaylandSession()
{
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return IsSet("WAYLAND_DISPLAY") || (type && std::strcmp(type, "wayland") == 0);
}

}  // namespace

void Prefer_X11_For_Pointer_Warp()
{
    if (IsSet("QT_QPA_PLATFORM") || !IsWaylandSession() || !IsSet("DISPLAY"))
        return;
    // Qt tries the platforms in turn: if the X11 one cannot load or connect,
    // the program still starts on Wayland, only without pointer warping.
    setenv("QT_QPA_PLATFORM", "xcb;wayland", 1);
}

}  // namespace kelvo
