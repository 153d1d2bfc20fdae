// The device names and the two ways between a joystick's code and its id.
#include <gtest/gtest.h>

#include "common/DeviceNames.h"
#include "common/Divers.h"

namespace kelvo {
namespace {

TEST(DeviceNames, EveryCodeOfTheListsAndNoOther)
{
    const struct {
        int16_t code;
        const char* name;
    } cases[] = {
        {0, "Aucun"},        {1, "Souris"},       {2, "Clavier"}, {3, "Controleur 1"}, {4, "Controleur 2"},
        {5, "Controleur 3"}, {6, "Controleur 4"}, {7, "-vide-"},  {-1, "-vide-"},      {255, "-vide-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Device_Name(c.code), c.name) << c.code;
}

TEST(DeviceCodes, AJoysticksCodeAndItsIdGoBothWays)
{
    const struct {
        unsigned id;
        DeviceCode code;
    } cases[] = {{0, DeviceJoystick1}, {1, DeviceCode{4}}, {2, DeviceCode{5}}, {3, DeviceJoystick4}};
    for (const auto& c : cases) {
        EXPECT_EQ(Joystick_Device(c.id), c.code) << c.id;
        EXPECT_EQ(Joystick_Id(c.code), c.id) << c.id;
    }
    // Any other code still indexes the joystick tables.
    EXPECT_EQ(Joystick_Id(DeviceMouse), 0u);
    EXPECT_EQ(Joystick_Id(7), 3u);
}

}  // namespace
}  // namespace kelvo
