#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/SdlJoysticks.h"
#include "support/VirtualJoystick.h"

namespace kelvo {
namespace {

constexpr JOYINFO Untouched{11, 22, 33, 44};

void ExpectUntouched(const JOYINFO& info)
{
    EXPECT_EQ(info.wXpos, Untouched.wXpos);
    EXPECT_EQ(info.wYpos, Untouched.wYpos);
    EXPECT_EQ(info.wZpos, Untouched.wZpos);
    EXPECT_EQ(info.wButtons, Untouched.wButtons);
}

TEST(SdlJoysticksTest, WithoutJoysticksEveryIdIsEmpty)
{
    Quiet_Sdl_Joysticks();
    SdlJoysticks joysticks;
    ASSERT_TRUE(joysticks.Started());
    if (SDL_NumJoysticks() > 0)
        GTEST_SKIP() << "this machine has a joystick plugged in";
    for (unsigned id : {0u, 1u, 2u, 3u, 4u, 1000u}) {
        JOYINFO info = Untouched;
        EXPECT_EQ(joysticks.joyGetPos(id, info), JOYERR_PARMS) << id;
        ExpectUntouched(info);
        JOYCAPS caps;
        caps.wNumButtons = 5;
        EXPECT_EQ(joysticks.joyGetDevCaps(id, caps), JOYERR_PARMS) << id;
        EXPECT_EQ(caps.wNumButtons, 5u);
    }
}

TEST(SdlJoysticksTest, ReportsAxesOnZeroTo65535AndButtonsAsBits)
{
    VirtualJoystick stick(3, 5);
    ASSERT_TRUE(stick.Plugged()) << SDL_GetError();
    const int id = stick.DeviceIndex();
    if (id > 3)
        GTEST_SKIP() << "four real joysticks come first on this machine";
    SdlJoysticks joysticks;

    JOYCAPS caps;
    ASSERT_EQ(joysticks.joyGetDevCaps(static_cast<unsigned>(id), caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wXmin, 0u);
    EXPECT_EQ(caps.wXmax, 65535u);
    EXPECT_EQ(caps.wYmin, 0u);
    EXPECT_EQ(caps.wYmax, 65535u);
    EXPECT_EQ(caps.wZmax, 65535u);
    EXPECT_EQ(caps.wNumButtons, 5u);

    const struct {
        int x, y, z;
        std::initializer_list<int> buttons;
        JOYINFO want;
    } cases[] = {
        {-32768, 32767, 0, {}, {0, 65535, 32768, 0}},
        {0, -1, 100, {0}, {32768, 32767, 32868, 0b1}},
        {16384, 0, -32768, {1, 4}, {49152, 32768, 0, 0b10010}},
        {32767, -32768, 32767, {0, 1, 2, 3, 4}, {65535, 0, 65535, 0b11111}},
    };
    for (const auto& c : cases) {
        stick.SetAxis(0, c.x);
        stick.SetAxis(1, c.y);
        stick.SetAxis(2, c.z);
        for (int b = 0; b < 5; ++b)
            stick.SetButton(b, false);
        for (int b : c.buttons)
            stick.SetButton(b, true);
        JOYINFO info;
        ASSERT_EQ(joysticks.joyGetPos(static_cast<unsigned>(id), info), JOYERR_NOERROR);
        EXPECT_EQ(info.wXpos, c.want.wXpos) << c.x;
        EXPECT_EQ(info.wYpos, c.want.wYpos) << c.y;
        EXPECT_EQ(info.wZpos, c.want.wZpos) << c.z;
        EXPECT_EQ(info.wButtons, c.want.wButtons) << c.x;
    }
}

TEST(SdlJoysticksTest, WithoutAThirdAxisZIsZero)
{
    VirtualJoystick stick(2, 1);
    ASSERT_TRUE(stick.Plugged()) << SDL_GetError();
    const int id = stick.DeviceIndex();
    if (id > 3)
        GTEST_SKIP() << "four real joysticks come first on this machine";
    SdlJoysticks joysticks;
    JOYCAPS caps;
    joysticks.joyGetDevCaps(static_cast<unsigned>(id), caps);
    EXPECT_EQ(caps.wZmax, 0u);
    EXPECT_EQ(caps.wXmax, 65535u);
    JOYINFO info = Untouched;
    ASSERT_EQ(joysticks.joyGetPos(static_cast<unsigned>(id), info), JOYERR_NOERROR);
    EXPECT_EQ(info.wZpos, 0u);
    EXPECT_EQ(info.wXpos, 32768u);
}

TEST(SdlJoysticksTest, PulledOutAnswersUnpluggedUntilPluggedBack)
{
    auto stick = std::make_unique<VirtualJoystick>();
    ASSERT_TRUE(stick->Plugged()) << SDL_GetError();
    const int index = stick->DeviceIndex();
    if (index > 3)
        GTEST_SKIP() << "four real joysticks come first on this machine";
    const auto id = static_cast<unsigned>(index);
    SdlJoysticks joysticks;
    JOYINFO info;
    ASSERT_EQ(joysticks.joyGetPos(id, info), JOYERR_NOERROR);

    stick->Unplug();
    info = Untouched;
    EXPECT_EQ(joysticks.joyGetPos(id, info), JOYERR_UNPLUGGED);
    ExpectUntouched(info);
    EXPECT_EQ(joysticks.joyGetPos(id, info), JOYERR_UNPLUGGED);
    JOYCAPS caps;
    EXPECT_EQ(joysticks.joyGetDevCaps(id, caps), JOYERR_NOERROR);  // still known
    EXPECT_EQ(caps.wYmax, 65535u);

    stick.reset();
    VirtualJoystick again;
    ASSERT_TRUE(again.Plugged());
    again.SetAxis(0, 32767);
    ASSERT_EQ(joysticks.joyGetPos(id, info), JOYERR_NOERROR);
    EXPECT_EQ(info.wXpos, 65535u);
}

}  // namespace
}  // namespace kelvo
