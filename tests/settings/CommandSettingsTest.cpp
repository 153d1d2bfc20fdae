/*
 * Checks how command settings pass between the live CommandConfig, the dialog's CommandChoices and
 * the ini file in a temporary program folder. Choices_Of turns a configuration into list entries
 * and bar steps, Apply_Choices copies choices back into the configuration and saves only when
 * asked, and Load_Settings and Save_Command_Settings read and write the file, axes included. Each
 * test that touches the file first calls Set_Program_Path on a TempDir, so "kelvo.ini" sits beside
 * "kelvo" there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/Divers.h"
#include "settings/CommandSettings.h"
#include "settings/Settings.h"
#include "settings/StartupSettings.h"
#include "support/FirstRunFile.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

TEST(CommandSettings, TheDialogOpensOnTheLiveConfigurationAsItsListsAndBarsShowIt)
{
    // Each case sets slot 2 and gives the entry and step expected: sensitivities round to the
    // nearest whole step (12.6 to 13, 12.5 to 12) and are held between 1 and 20 (0.2 to 1, 25 to
    // 20), a NaN gives 10, and devices 9 and -1 show as DeviceNone while 3 and 6 stay.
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

// The loop runs once without saving, which must leave no file, and once with saving, which must
// write only the device and sensitivity sections for slots 1 to 3; slot 0 is not written.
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
        // Slot 1 names an unplugged joystick and slot 2 an absent one: the unplugged one is kept,
        // while the absent one becomes DeviceNone both in the configuration and in the choices,
        // which Apply_Choices also writes back into.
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
        // Values are written after "=" with a leading space and CRLF line ends, and sensitivities
        // come out as whole numbers.
        EXPECT_EQ(ReadBytes(dir / "kelvo.ini"),
                  "[Commandes]\r\nCommande 1= 3\r\nCommande 2= 0\r\nCommande 3= 0\r\n"
                  "[Sensibilit\xE9s]\r\nCommande 1= 15\r\nCommande 2= 10\r\nCommande 3= 1\r\n");
    }
}

// A file written before the axis settings existed goes through a start (the
// skin written back) and "Ok", "Oui" with the choices unchanged: it ends as
// that program left it, with no section of axes.
TEST(CommandSettings, AFileWithoutAxesIsLeftAsItWasThroughAStartAndASave)
{
    TempDir dir;
    Set_Program_Path(dir / "kelvo");
    WriteBytes(dir / "kelvo.ini", testing_support::StartedFile);
    CommandConfig config;
    Skin skin;
    Load_Settings(config, skin);
    Write_Ini(SkinSection, SkinKey, " 2");
    EXPECT_EQ(config.JoyAxes, (std::array<CommandAxes, 4>{}));
    EXPECT_EQ(ReadBytes(dir / "kelvo.ini"), testing_support::StartedFile);

    // Saving choices taken straight from the loaded configuration puts the two command sections
    // between the existing [Kelvo] and [Skin] sections and adds no [Axes] section to a file that
    // had none.
    CommandChoices choices = Choices_Of(config);
    Apply_Choices(choices, config, true);
    EXPECT_EQ(ReadBytes(dir / "kelvo.ini"),
              "[Kelvo]\r\nStats=ok\r\n"
              "[Commandes]\r\nCommande 1= 1\r\nCommande 2= 2\r\nCommande 3= 2\r\n"
              "[Sensibilit\xE9s]\r\nCommande 1= 10\r\nCommande 2= 10\r\nCommande 3= 10\r\n"
              "[Skin]\r\nType= 2\r\n");
}

TEST(CommandSettings, AxisSettingsAreSavedInOneSectionAndReadBack)
{
    TempDir dir;
    Set_Program_Path(dir / "kelvo");
    WriteBytes(dir / "kelvo.ini", testing_support::StartedFile);
    CommandConfig config;
    Skin skin;
    Load_Settings(config, skin);
    config.CommandDevice = {0, DeviceJoystick1, DeviceJoystick1, DeviceJoystick1 + 1};
    AxisSetting& pedals = config.JoyAxes[3].Quantity[QuantityX];
    // Fields in order are axis, inversion, dead zone, range min and range max. The file shows each
    // axis one higher than stored, so Axis 5 is written "axe= 6", Axis 2 "axe= 3" and the default
    // 0 "axe= 1".
    pedals = {5, true, 12, 1200, 64000};
    config.JoyAxes[2].Quantity[QuantityY].Axis = 2;
    Save_Command_Settings(config);

    const std::string saved = ReadBytes(dir / "kelvo.ini");
    // The [Axes] section follows [Skin] directly, "Commande N" names slot N of JoyAxes, and every
    // field is written even at its default.
    EXPECT_NE(saved.find("[Skin]\r\nType= 2\r\n[Axes]\r\n"
                         "Commande 1 inclinaison axe= 1\r\nCommande 1 inclinaison inversion= 0\r\n"
                         "Commande 1 inclinaison zone morte= 0\r\nCommande 1 inclinaison course min= 0\r\n"
                         "Commande 1 inclinaison course max= 0\r\nCommande 1 hauteur axe= 2\r\n"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("Commande 2 hauteur axe= 3\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Commande 3 position axe= 6\r\nCommande 3 position inversion= 1\r\n"
                         "Commande 3 position zone morte= 12\r\nCommande 3 position course min= 1200\r\n"
                         "Commande 3 position course max= 64000\r\n"),
              std::string::npos)
        << saved;

    CommandConfig started;
    Load_Settings(started, skin);
    EXPECT_EQ(started.JoyAxes, config.JoyAxes);
    EXPECT_EQ(started.CommandDevice, config.CommandDevice);

    // Back to the defaults: the section holds them from now on.
    config.JoyAxes = {};
    Save_Command_Settings(config);
    EXPECT_NE(ReadBytes(dir / "kelvo.ini").find("Commande 3 position axe= 1\r\nCommande 3 position inversion= 0\r\n"),
              std::string::npos);
    // Loading into the same configuration again must replace its earlier axes with the defaults
    // now in the file.
    Load_Settings(started, skin);
    EXPECT_EQ(started.JoyAxes, config.JoyAxes);
}

TEST(CommandSettings, AxisValuesMissingOrOutOfRangeReadAsTheirDefaults)
{
    TempDir dir;
    Set_Program_Path(dir / "kelvo");
    // Quantity X defaults to axis 0 and quantity Y to axis 1, so a refused X value reads as x
    // while Y stays y in every case.
    const AxisSetting x{0}, y{1};
    // A value in the file is one above the stored axis (6 gives 5, 16 gives 15, 5.4 gives 4). An
    // axis of 0 or 17, a word, an inversion other than 0 or 1, a dead zone outside 0 to 20, or a
    // range min without its max, above its max, negative, or paired with a max of 65536 is
    // refused, and the whole X setting then reads as x.
    const struct {
        const char* lines;  // of section "Axes", about the pedals
        AxisSetting want;
    } cases[] = {
        {"", x},
        {"Commande 3 position axe=6\r\n", {5}},
        {"Commande 3 position axe= 16\r\n", {15}},
        {"Commande 3 position axe= 17\r\n", x},
        {"Commande 3 position axe= 0\r\n", x},
        {"Commande 3 position axe=Rz\r\n", x},
        {"Commande 3 position axe= 5.4\r\n", {4}},
        {"Commande 3 position inversion= 1\r\n", {0, true}},
        {"Commande 3 position inversion= 2\r\n", x},
        {"Commande 3 position zone morte= 20\r\n", {0, false, 20}},
        {"Commande 3 position zone morte= 21\r\n", x},
        {"Commande 3 position zone morte= -1\r\n", x},
        {"Commande 3 position course min= 100\r\nCommande 3 position course max= 200\r\n", {0, false, 0, 100, 200}},
        {"Commande 3 position course min= 200\r\nCommande 3 position course max= 100\r\n", x},
        {"Commande 3 position course min= 100\r\n", x},
        {"Commande 3 position course min= -5\r\nCommande 3 position course max= 200\r\n", x},
        {"Commande 3 position course min= 0\r\nCommande 3 position course max= 65536\r\n", x},
        // Keys of quantities that a command does not steer are not read.
        {"Commande 3 hauteur axe= 4\r\n", x},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // The file is rebuilt from StartedFile for each case, so no case carries lines into the
        // next.
        WriteBytes(dir / "kelvo.ini", std::string(testing_support::StartedFile) + "[Axes]\r\n" + c.lines);
        CommandConfig config;
        Skin skin;
        Load_Settings(config, skin);
        EXPECT_EQ(config.JoyAxes[3].Quantity[QuantityX], c.want);
        EXPECT_EQ(config.JoyAxes[3].Quantity[QuantityY], y);
        EXPECT_EQ(config.JoyAxes[1], CommandAxes{});
    }
}

}  // namespace
}  // namespace kelvo
