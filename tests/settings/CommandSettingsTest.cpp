#include <gtest/gtest.h>

#include <cmath>

#include "common/Divers.h"
#include "settings/CommandSettings.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;

TEST(CommandSettings, TheDialogOpensOnTheLiveConfigurationAsItsListsAndBarsShowIt)
{
    const struct {
        int16_t device;
        float sensitivity;
        int16_t deviceChoice;
        float sensitivityChoice;
    } cases[] = {
        {3, 12.6f, 3, 13},       {DeviceMouse, 12.5f, DeviceMouse, 12},  // halves to the even step
        {9, 10, DeviceNone, 10}, {-1, 0.2f, DeviceNone, 1},
        {6, 25, 6, 20},          {DeviceKeyboard, std::nanf(""), DeviceKeyboard, 10},
    };
    for (const auto& c : cases) {
        CommandConfig config;
        config.CommandDevice[2] = c.device;
        config.CommandSensitivity[2] = c.sensitivity;
        const CommandChoices choices = Choices_Of(config);
        EXPECT_EQ(choices.DeviceChoice[2], c.deviceChoice) << c.device << " " << c.sensitivity;
        EXPECT_EQ(choices.SensitivityChoice[2], c.sensitivityChoice) << c.device << " " << c.sensitivity;
    }
}

TEST(CommandSettings, OkMakesTheChoicesLiveAndSavesThemOnlyWhenAsked)
{
    TempDir dir;
    Set_Program_Path(dir / "kelvo");
    for (const bool save : {false, true}) {
        CommandConfig config;
        config.JoystickStatus[DeviceJoystick1][0] = JoyUnplugged;   // listed: "Controleur 1"
        config.JoystickStatus[DeviceJoystick1 + 1][0] = JoyAbsent;  // listed: "-vide-"
        config.CommandGain = {0, 1, 2, 3};
        CommandChoices choices = Default_Choices();
        EXPECT_EQ(choices.DeviceChoice, (std::array<int16_t, 4>{0, DeviceMouse, DeviceKeyboard, DeviceKeyboard}));
        choices.DeviceChoice = {0, DeviceJoystick1, DeviceJoystick1 + 1, DeviceNone};
        choices.SensitivityChoice = {0, 15, 10, 1};

        Apply_Choices(choices, config, save);
        EXPECT_EQ(config.CommandDevice, (std::array<int16_t, 4>{0, DeviceJoystick1, DeviceNone, DeviceNone}));
        EXPECT_EQ(choices.DeviceChoice[2], DeviceNone) << "the empty entry is no device in the dialog too";
        EXPECT_EQ(config.CommandSensitivity, (std::array<float, 4>{0, 15, 10, 1}));
        EXPECT_EQ(config.CommandGain, (std::array<float, 4>{0, 1, 2, 3})) << "the gains wait for the next test";
        if (!save) {
            EXPECT_FALSE(std::filesystem::exists(dir / "kelvo.ini"));
            continue;
        }
        EXPECT_EQ(ReadBytes(dir / "kelvo.ini"),
                  "[Commandes]\r\nCommande 1= 3\r\nCommande 2= 0\r\nCommande 3= 0\r\n"
                  "[Sensibilit\xE9s]\r\nCommande 1= 15\r\nCommande 2= 10\r\nCommande 3= 1\r\n");
    }
}

}  // namespace
}  // namespace kelvo
