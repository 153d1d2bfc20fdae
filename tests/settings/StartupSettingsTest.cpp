#include <gtest/gtest.h>
#include <unistd.h>

#include "common/Divers.h"
#include "settings/Settings.h"
#include "settings/StartupSettings.h"
#include "support/ScopedLocale.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

class StartupSettingsTest : public testing::Test {
protected:
    void SetUp() override { Set_Program_Path(dir / "kelvo"); }
    void Load() { Load_Settings(config, skin); }

    CommandConfig config;
    Skin skin;
    TempDir dir;
    std::filesystem::path ini = dir / "kelvo.ini";
};

constexpr const char* FirstRunFile =
    "[Kelvo]\r\nStats=ok\r\n"
    "[Commandes]\r\nCommande 1=1\r\nCommande 2=2\r\nCommande 3=2\r\n"
    "[Sensibilit\xE9s]\r\nCommande 1=10\r\nCommande 2=10\r\nCommande 3=10\r\n"
    "[Skin]\r\nType=2\r\n";

TEST_F(StartupSettingsTest, FileIsNamedAfterTheExecutable)
{
    EXPECT_EQ(Settings_File_Path(), ini);
}

TEST_F(StartupSettingsTest, FirstStartWritesTheDefaults)
{
    Load();
    EXPECT_EQ(ReadBytes(ini), FirstRunFile);
    EXPECT_EQ(config.CommandDevice[1], DeviceMouse);
    EXPECT_EQ(config.CommandDevice[2], DeviceKeyboard);
    EXPECT_EQ(config.CommandDevice[3], DeviceKeyboard);
    EXPECT_EQ(config.CommandSensitivity[2], 10);
    EXPECT_EQ(skin.SkinType, 2);
}

TEST_F(StartupSettingsTest, AnythingButOkResetsEverySetting)
{
    for (const char* stats : {"OK", "ok ", "", "yes"}) {
        WriteBytes(ini, std::string("[Kelvo]\r\nStats=") + stats + "x\r\n[Skin]\r\nType= 1\r\n");
        Load();
        EXPECT_EQ(skin.SkinType, 2) << stats;
        EXPECT_EQ(Read_Ini("Kelvo", "Stats"), "ok");
    }
}

TEST_F(StartupSettingsTest, ReadsSavedValuesInBothForms)
{
    WriteBytes(ini,
               "[Kelvo]\r\nStats=ok\r\n"
               "[Commandes]\r\nCommande 1= 3\r\nCommande 2=0\r\nCommande 3= 1\r\n"
               "[Sensibilit\xE9s]\r\nCommande 1= 20\r\nCommande 2=1\r\nCommande 3= 7\r\n"
               "[Skin]\r\nType= 1\r\n");
    const std::string before = ReadBytes(ini);
    Load();
    EXPECT_EQ(config.CommandDevice[1], 3);
    EXPECT_EQ(config.CommandDevice[2], DeviceNone);
    EXPECT_EQ(config.CommandDevice[3], DeviceMouse);
    EXPECT_EQ(config.CommandSensitivity[1], 20);
    EXPECT_EQ(config.CommandSensitivity[2], 1);
    EXPECT_EQ(config.CommandSensitivity[3], 7);
    EXPECT_EQ(skin.SkinType, 1);
    EXPECT_EQ(ReadBytes(ini), before);
}

// Sensitivities written with a decimal comma, as a French locale writes them,
// read back whatever the locale the program runs under.
TEST_F(StartupSettingsTest, ReadsDecimalCommasAndPointsUnderAnyLocale)
{
    for (const char* locale : {"C", testing_support::FrenchLocale}) {
        testing_support::ScopedLocale scoped(locale);
        ASSERT_TRUE(scoped.Active()) << locale << " is missing: run scripts/install-deps.sh";
        WriteBytes(ini,
                   "[Kelvo]\r\nStats=ok\r\n"
                   "[Commandes]\r\nCommande 1= 3\r\nCommande 2= 2\r\nCommande 3= 1\r\n"
                   "[Sensibilit\xE9s]\r\nCommande 1= 7,00000\r\nCommande 2= 12.5\r\nCommande 3= 12,5\r\n"
                   "[Skin]\r\nType= 1\r\n");
        Load();
        EXPECT_EQ(config.CommandSensitivity[1], 7) << locale;
        EXPECT_EQ(config.CommandSensitivity[2], 12.5f) << locale;
        EXPECT_EQ(config.CommandSensitivity[3], 12.5f) << locale;
        EXPECT_EQ(config.CommandDevice[1], 3) << locale;
    }
}

TEST_F(StartupSettingsTest, OutOfRangeValuesAreBroughtIntoRange)
{
    WriteBytes(ini,
               "[Kelvo]\r\nStats=ok\r\n"
               "[Commandes]\r\nCommande 1=9\r\nCommande 2=-1\r\nCommande 3=abc\r\n"
               "[Sensibilit\xE9s]\r\nCommande 1=21\r\nCommande 2=0\r\nCommande 3=\r\n"
               "[Skin]\r\nType=3\r\n");
    Load();
    EXPECT_EQ(config.CommandDevice[1], DeviceNone);
    EXPECT_EQ(config.CommandDevice[2], DeviceNone);
    EXPECT_EQ(config.CommandDevice[3], DeviceNone);
    EXPECT_EQ(config.CommandSensitivity[1], 20);
    EXPECT_EQ(config.CommandSensitivity[2], 1);
    EXPECT_EQ(config.CommandSensitivity[3], 10);
    EXPECT_EQ(skin.SkinType, 2);
    config.CommandDevice = {0, DeviceMouse, 3, DeviceKeyboard};
    Compute_Gains(config);
    for (int i = 1; i <= 3; ++i)
        EXPECT_GT(config.CommandGain[i], 0) << i;
}

TEST_F(StartupSettingsTest, UnwritableProgramFolderKeepsSettingsInTheUserFolder)
{
    // A folder that cannot be written, even by root: its path runs through a file.
    WriteBytes(dir / "installed", "");
    Set_Program_Path(dir / "installed" / "kelvo");
    TempDir home;
    setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
    Load();
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ReadBytes(home / "kelvo/kelvo.ini"), FirstRunFile);
}

}  // namespace
}  // namespace kelvo
