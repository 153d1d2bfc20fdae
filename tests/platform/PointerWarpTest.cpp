/*
 * Checks when Prefer_X11_For_Pointer_Warp sets QT_QPA_PLATFORM. The cases expect "xcb;wayland"
 * when WAYLAND_DISPLAY or XDG_SESSION_TYPE shows a Wayland session, DISPLAY names an X server and
 * QT_QPA_PLATFORM is unset or empty. Otherwise the variable is left as it was. SessionEnvironment
 * saves the four variables for each case and puts them back, so no case leaks into the next or
 * into other tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/PointerWarp.h"

namespace kelvo {
namespace {

// Sets the session variables for one case and puts the process's own back.
class SessionEnvironment {
public:
    // Records whether each variable was set as well as its value, so an unset variable can be told
    // from one set to empty.
    SessionEnvironment()
    {
        for (int i = 0; i < Count; ++i) {
            const char* v = std::getenv(Names[i]);
            had_[i] = v != nullptr;
            saved_[i] = v ? v : "";
        }
    }
    // Puts each variable back as found, unsetting those that were absent.
    ~SessionEnvironment()
    {
        for (int i = 0; i < Count; ++i)
            Set(Names[i], had_[i] ? saved_[i].c_str() : nullptr);
    }
    // A null value unsets the variable, which is how the cases say "not set".
    static void Set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    static constexpr int Count = 4;
    static constexpr const char* Names[Count] = {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY", "QT_QPA_PLATFORM"};

private:
    bool had_[Count] = {};
    std::string saved_[Count];
};

TEST(PointerWarpTest, AsksForX11OnlyOnWaylandWithAnXServerAndNoChoiceMade)
{
    const struct {
        const char* wayland;
        const char* sessionType;
        const char* display;
        const char* platform;
        const char* want;
    } cases[] = {
        {"wayland-0", nullptr, ":0", nullptr, "xcb;wayland"},
        {nullptr, "wayland", ":1", nullptr, "xcb;wayland"},
        {"wayland-0", "wayland", ":0", "", "xcb;wayland"},  // set but empty: no choice made
        {"wayland-0", nullptr, nullptr, nullptr, nullptr},  // no XWayland
        {"wayland-0", nullptr, "", nullptr, nullptr},
        {nullptr, "x11", ":0", nullptr, nullptr},  // already X11
        {nullptr, nullptr, ":0", nullptr, nullptr},
        {"wayland-0", nullptr, ":0", "wayland", "wayland"},  // the user's choice wins
        {"wayland-0", nullptr, ":0", "offscreen", "offscreen"},
    };
    // env is built before the variables change, so its destructor at the end of each iteration
    // restores them.
    for (const auto& c : cases) {
        SessionEnvironment env;
        SessionEnvironment::Set("WAYLAND_DISPLAY", c.wayland);
        SessionEnvironment::Set("XDG_SESSION_TYPE", c.sessionType);
        SessionEnvironment::Set("DISPLAY", c.display);
        SessionEnvironment::Set("QT_QPA_PLATFORM", c.platform);
        Prefer_X11_For_Pointer_Warp();
        const char* got = std::getenv("QT_QPA_PLATFORM");
        const std::string where = std::string("wayland ") + (c.wayland ? c.wayland : "-") + " type " +
                                  (c.sessionType ? c.sessionType : "-") + " display " + (c.display ? c.display : "-") +
                                  " platform " + (c.platform ? c.platform : "-");
        // A null want means the variable must still be unset after the call.
        if (c.want)
            EXPECT_STREQ(got, c.want) << where;
        else
            EXPECT_EQ(got, nullptr) << where;
    }
}

}  // namespace
}  // namespace kelvo
