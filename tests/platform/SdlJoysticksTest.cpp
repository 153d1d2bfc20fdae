/*
 * Checks the joystick service that answers with the calls, structures and error codes of the
 * Windows multimedia joystick API while reading SDL joysticks, which the fixture makes as virtual
 * sticks. The cases trace how an SDL axis value from -32768 to 32767 becomes a position from 0 to
 * 65535 by adding 32768, and how pressed buttons become bits of wButtons. They also trace how ids
 * behave as sticks come and go: an id no stick ever held answers JOYERR_PARMS, and one whose stick
 * left answers JOYERR_UNPLUGGED. A failing joyGetPos or joyGetDevCaps leaves its output as it
 * found it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "platform/SdlJoysticks.h"
#include "support/VirtualJoystickTest.h"

namespace kelvo {
namespace {

// Four distinct values set before a call that should fail, so ExpectUntouched notices any field
// the call wrote, even one written with a plausible reading such as 0.
constexpr JOYINFO Untouched{11, 22, 33, 44};

class SdlJoysticksTest : public VirtualJoystickTest {};

void ExpectUntouched(const JOYINFO& info)
{
    EXPECT_EQ(info.wXpos, Untouched.wXpos);
    EXPECT_EQ(info.wYpos, Untouched.wYpos);
    EXPECT_EQ(info.wZpos, Untouched.wZpos);
    EXPECT_EQ(info.wButtons, Untouched.wButtons);
}

TEST_F(SdlJoysticksTest, WithoutJoysticksEveryIdIsEmpty)
{
    SdlJoysticks joysticks;
    ASSERT_TRUE(joysticks.Started());
    // Real sticks would hold the low ids and make the expected JOYERR_PARMS wrong, so the test
    // stops on such a machine.
    if (SDL_NumJoysticks() > 0)
        GTEST_SKIP() << "this machine has a joystick plugged in";
    for (unsigned id : {0u, 1u, 2u, 3u, 4u, 1000u}) {
        JOYINFO info = Untouched;
        EXPECT_EQ(joysticks.joyGetPos(id, info), JOYERR_PARMS) << id;
        ExpectUntouched(info);
        JOYCAPS caps;
        // Only wNumButtons is preset: if the failing call filled the structure, the 5 would
        // change.
        caps.wNumButtons = 5;
        EXPECT_EQ(joysticks.joyGetDevCaps(id, caps), JOYERR_PARMS) << id;
        EXPECT_EQ(caps.wNumButtons, 5u);
    }
}

TEST_F(SdlJoysticksTest, ReportsAxesOnZeroTo65535AndButtonsAsBits)
{
    // Three axes and five buttons; a null stick means none could be made, and the test then ends
    // with no checks.
    VirtualJoystick* stick = Plug(3, 5);
    if (!stick)
        return;
    const unsigned id = Id(*stick);
    SdlJoysticks joysticks;

    JOYCAPS caps;
    ASSERT_EQ(joysticks.joyGetDevCaps(id, caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wXmin, 0u);
    EXPECT_EQ(caps.wXmax, 65535u);
    EXPECT_EQ(caps.wYmin, 0u);
    EXPECT_EQ(caps.wYmax, 65535u);
    EXPECT_EQ(caps.wZmax, 65535u);
    EXPECT_EQ(caps.wNumButtons, 5u);

    // Each want is the axis value plus 32768, with bit n set for pressed button n. In the third
    // case x 16384 gives 49152, z -32768 gives 0, and buttons 1 and 4 give 0b10010 (18).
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
        stick->SetAxis(0, c.x);
        stick->SetAxis(1, c.y);
        stick->SetAxis(2, c.z);
        // The stick keeps its button states, so every button is released before this case's list
        // is pressed; otherwise a press from the case before would stay in wButtons.
        for (int b = 0; b < 5; ++b)
            stick->SetButton(b, false);
        for (int b : c.buttons)
            stick->SetButton(b, true);
        JOYINFO info;
        ASSERT_EQ(joysticks.joyGetPos(id, info), JOYERR_NOERROR);
        EXPECT_EQ(info.wXpos, c.want.wXpos) << c.x;
        EXPECT_EQ(info.wYpos, c.want.wYpos) << c.y;
        EXPECT_EQ(info.wZpos, c.want.wZpos) << c.z;
        EXPECT_EQ(info.wButtons, c.want.wButtons) << c.x;
    }
}

TEST_F(SdlJoysticksTest, WithoutAThirdAxisZIsZero)
{
    // Two axes only: the service reports no Z range and a Z position of 0, writing that 0 over the
    // preset 33, while X, never moved, reads 0 + 32768.
    VirtualJoystick* stick = Plug(2, 1);
    if (!stick)
        return;
    const unsigned id = Id(*stick);
    SdlJoysticks joysticks;
    JOYCAPS caps;
    joysticks.joyGetDevCaps(id, caps);
    EXPECT_EQ(caps.wZmax, 0u);
    EXPECT_EQ(caps.wXmax, 65535u);
    JOYINFO info = Untouched;
    ASSERT_EQ(joysticks.joyGetPos(id, info), JOYERR_NOERROR);
    EXPECT_EQ(info.wZpos, 0u);
    EXPECT_EQ(info.wXpos, 32768u);
}

TEST_F(SdlJoysticksTest, PulledOutAnswersUnpluggedUntilPluggedBack)
{
    VirtualJoystick* stick = Plug();
    if (!stick)
        return;
    const unsigned id = Id(*stick);
    SdlJoysticks joysticks;
    JOYINFO info;
    ASSERT_EQ(joysticks.joyGetPos(id, info), JOYERR_NOERROR);

    // Pulled out, the id answers JOYERR_UNPLUGGED on every read, not just the first, and each read
    // leaves info alone.
    stick->Unplug();
    info = Untouched;
    EXPECT_EQ(joysticks.joyGetPos(id, info), JOYERR_UNPLUGGED);
    ExpectUntouched(info);
    EXPECT_EQ(joysticks.joyGetPos(id, info), JOYERR_UNPLUGGED);
    JOYCAPS caps;
    EXPECT_EQ(joysticks.joyGetDevCaps(id, caps), JOYERR_NOERROR);  // still known
    EXPECT_EQ(caps.wYmax, 65535u);

    // A stick plugged in again through the fixture takes the freed id, and the same service object
    // reads it under that id.
    VirtualJoystick* again = Plug();
    if (!again)
        return;
    again->SetAxis(0, 32767);
    ASSERT_EQ(joysticks.joyGetPos(id, info), JOYERR_NOERROR);
    // 32767 + 32768 = 65535, the new stick's value.
    EXPECT_EQ(info.wXpos, 65535u);
}

// Nothing is left in SDL's queue: no event waits for a loop that never runs.
int Queued_Events()
{
    // With a null array and SDL_PEEKEVENT, SDL_PeepEvents counts the events in the given type
    // range without taking them off the queue; the range spans all event types.
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST_F(SdlJoysticksTest, ReadsEveryAxisOfSixAxesAndASlider)
{
    // Seven axes: the extended caps and positions give each one its own 0 to 65535 range and its
    // own slot in dwPos.
    VirtualJoystick* stick = Plug(7, 3);
    if (!stick)
        return;
    const unsigned id = Id(*stick);
    SdlJoysticks joysticks;

    JOYCAPSEX caps;
    ASSERT_EQ(joysticks.joyGetDevCapsEx(id, caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wNumAxes, 7u);
    EXPECT_EQ(caps.wNumButtons, 3u);
    for (size_t a = 0; a < 7; ++a) {
        EXPECT_EQ(caps.axes[a].wMin, 0u) << a;
        EXPECT_EQ(caps.axes[a].wMax, 65535u) << a;
        EXPECT_STREQ(caps.axes[a].szName, "") << "SDL knows no names for a plain joystick's axes";
    }

    const int values[7] = {-32768, 32767, -1, 100, -20000, 12345, 0};
    for (int a = 0; a < 7; ++a)
        stick->SetAxis(a, values[a]);
    stick->SetButton(2, true);
    JOYINFOEX info;
    ASSERT_EQ(joysticks.joyGetPosEx(id, info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwAxes, 7u);
    for (size_t a = 0; a < 7; ++a)
        EXPECT_EQ(info.dwPos[a], static_cast<uint32_t>(values[a] + 32768)) << a;
    for (size_t a = 7; a < info.dwPos.size(); ++a)
        EXPECT_EQ(info.dwPos[a], 32768u) << a;
    EXPECT_EQ(info.dwButtons, 0b100u);

    // The plain read gives the first three extended slots as X, Y and Z.
    JOYINFO plain;
    ASSERT_EQ(joysticks.joyGetPos(id, plain), JOYERR_NOERROR);
    EXPECT_EQ(plain.wXpos, info.dwPos[0]);
    EXPECT_EQ(plain.wYpos, info.dwPos[1]);
    EXPECT_EQ(plain.wZpos, info.dwPos[2]);
    EXPECT_EQ(Queued_Events(), 0);
}

TEST_F(SdlJoysticksTest, AJoystickPluggedInLaterTakesTheFirstFreeId)
{
    SdlJoysticks joysticks;
    // The id expected for the stick to come is the number of sticks SDL sees now.
    const int before = SDL_NumJoysticks();
    if (before > 3)
        GTEST_SKIP() << "four real joysticks are plugged in on this machine";
    const auto id = static_cast<unsigned>(before);
    JOYINFOEX info;
    // Before the stick exists the id answers JOYERR_PARMS, not JOYERR_UNPLUGGED: no stick has held
    // it yet.
    EXPECT_EQ(joysticks.joyGetPosEx(id, info), JOYERR_PARMS);
    // joyDeviceChanges gives a value that differs after a stick comes or goes and stays equal
    // while nothing does; only whether it changed is compared, never its value.
    const uint32_t changes = joysticks.joyDeviceChanges();

    // Made directly instead of through Plug, so the test checks for itself that the stick was
    // plugged.
    VirtualJoystick stick(7, 2);
    ASSERT_TRUE(stick.Plugged()) << SDL_GetError();
    EXPECT_NE(joysticks.joyDeviceChanges(), changes);
    stick.SetAxis(5, 32767);
    ASSERT_EQ(joysticks.joyGetPosEx(id, info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwPos[5], 65535u);
    JOYCAPSEX caps;
    ASSERT_EQ(joysticks.joyGetDevCapsEx(id, caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wNumAxes, 7u);

    const uint32_t plugged = joysticks.joyDeviceChanges();
    EXPECT_EQ(joysticks.joyDeviceChanges(), plugged) << "nothing came or went since";
    stick.Unplug();
    EXPECT_NE(joysticks.joyDeviceChanges(), plugged);
    EXPECT_EQ(joysticks.joyGetPosEx(id, info), JOYERR_UNPLUGGED);
    EXPECT_EQ(Queued_Events(), 0);
}

TEST_F(SdlJoysticksTest, AnotherModelDoesNotTakeTheIdOfOnePulledOut)
{
    if (!VirtualModels)
        GTEST_SKIP() << "this SDL makes virtual joysticks of one model only";
    SdlJoysticks joysticks;
    if (SDL_NumJoysticks() > 2)
        GTEST_SKIP() << "three real joysticks are plugged in on this machine";
    // Id of the first stick to come, as in the test above.
    const auto first = static_cast<unsigned>(SDL_NumJoysticks());

    auto pedals = std::make_unique<VirtualJoystick>(7, 0, 0x0001);
    ASSERT_TRUE(pedals->Plugged()) << SDL_GetError();
    JOYINFOEX info;
    ASSERT_EQ(joysticks.joyGetPosEx(first, info), JOYERR_NOERROR);
    // Destroying the stick pulls it out; its id then answers JOYERR_UNPLUGGED.
    pedals.reset();
    EXPECT_EQ(joysticks.joyGetPosEx(first, info), JOYERR_UNPLUGGED);

    // A stick of the other model does not reuse the freed id: it takes the next one, first + 1,
    // and the freed id stays unplugged.
    VirtualJoystick stick(3, 4, 0x0002);
    ASSERT_TRUE(stick.Plugged()) << SDL_GetError();
    stick.SetAxis(0, 32767);
    EXPECT_EQ(joysticks.joyGetPosEx(first, info), JOYERR_UNPLUGGED);
    ASSERT_EQ(joysticks.joyGetPosEx(first + 1, info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwPos[0], 65535u);

    // A stick of the first model again gets the first id back, read with its own seven axes.
    VirtualJoystick back(7, 0, 0x0001);
    ASSERT_TRUE(back.Plugged()) << SDL_GetError();
    back.SetAxis(5, -32768);
    ASSERT_EQ(joysticks.joyGetPosEx(first, info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwAxes, 7u);
    EXPECT_EQ(info.dwPos[5], 0u);
}

TEST_F(SdlJoysticksTest, AGamePadsAxesAreNamedAfterItsSticksAndTriggers)
{
    // Six axes and eleven buttons, made with the game controller joystick type.
    VirtualJoystick* pad = Plug(6, 11, uint16_t{0x0003}, SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    if (!pad)
        return;
    SdlJoysticks joysticks;
    JOYCAPSEX caps;
    ASSERT_EQ(joysticks.joyGetDevCapsEx(Id(*pad), caps), JOYERR_NOERROR);
    // An empty first name means SDL mapped no controller to the pad, so the names checked below
    // would not be there.
    if (caps.axes[0].szName[0] == '\0')
        GTEST_SKIP() << "this SDL has no game pad mapping for a virtual pad";
    // The expected names, in axis order, are left stick X and Y, right stick X and Y, left trigger
    // and right trigger.
    const char* const names[6] = {"stick gauche X", "stick gauche Y",  "stick droit X",
                                  "stick droit Y",  "gâchette gauche", "gâchette droite"};
    for (size_t a = 0; a < 6; ++a)
        EXPECT_STREQ(caps.axes[a].szName, names[a]) << a;
}

}  // namespace
}  // namespace kelvo
