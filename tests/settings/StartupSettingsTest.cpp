#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <set>

#include "common/Divers.h"
#include "settings/ProfileFile.h"
#include "settings/Settings.h"
#include "settings/StartupSettings.h"
#include "support/FirstRunFile.h"
#include "support/ScopedLocale.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace kelvo {
namespace {

using testing_support::FirstRunFile;
using testing_support::ReadBytes;
using testing_support::Run_Unprivileged;
using testing_support::TempDir;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

class StartupSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Reset_Shared_State();
        Set_Program_Path(dir / "kelvo");
    }
    TempDir dir;
    std::filesystem::path ini = dir / "kelvo.ini";
};

TEST_F(StartupSettingsTest, FileIsNamedAfterTheExecutable)
{
    EXPECT_EQ(Settings_File_Path(), ini);
}

TEST_F(StartupSettingsTest, FirstStartWritesTheDefaults)
{
    Load_Settings();
    EXPECT_EQ(ReadBytes(ini), FirstRunFile);
    EXPECT_EQ(CommandDevice[1], DeviceMouse);
    EXPECT_EQ(CommandDevice[2], DeviceKeyboard);
    EXPECT_EQ(CommandDevice[3], DeviceKeyboard);
    EXPECT_EQ(CommandSensitivity[2], 10);
    EXPECT_EQ(SkinType, 2);
}

TEST_F(StartupSettingsTest, AnythingButOkResetsEverySetting)
{
    for (const char* stats : {"OK", "ok ", "", "yes"}) {
        WriteBytes(ini, std::string("[Kelvo]\r\nStats=") + stats + "x\r\n[Skin]\r\nType= 1\r\n");
        Load_Settings();
        EXPECT_EQ(SkinType, 2) << stats;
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
    Load_Settings();
    EXPECT_EQ(CommandDevice[1], 3);
    EXPECT_EQ(CommandDevice[2], DeviceNone);
    EXPECT_EQ(CommandDevice[3], DeviceMouse);
    EXPECT_EQ(CommandSensitivity[1], 20);
    EXPECT_EQ(CommandSensitivity[2], 1);
    EXPECT_EQ(CommandSensitivity[3], 7);
    EXPECT_EQ(SkinType, 1);
    EXPECT_EQ(ReadBytes(ini), before);
}

// A build that followed the desktop's locale wrote sensitivities with a comma;
// they read back whatever the locale the program now runs under.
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
        Load_Settings();
        EXPECT_EQ(CommandSensitivity[1], 7) << locale;
        EXPECT_EQ(CommandSensitivity[2], 12.5f) << locale;
        EXPECT_EQ(CommandSensitivity[3], 12.5f) << locale;
        EXPECT_EQ(CommandDevice[1], 3) << locale;
    }
}

TEST_F(StartupSettingsTest, OutOfRangeValuesAreBroughtIntoRange)
{
    WriteBytes(ini,
               "[Kelvo]\r\nStats=ok\r\n"
               "[Commandes]\r\nCommande 1=9\r\nCommande 2=-1\r\nCommande 3=abc\r\n"
               "[Sensibilit\xE9s]\r\nCommande 1=21\r\nCommande 2=0\r\nCommande 3=\r\n"
               "[Skin]\r\nType=3\r\n");
    Load_Settings();
    EXPECT_EQ(CommandDevice[1], DeviceNone);
    EXPECT_EQ(CommandDevice[2], DeviceNone);
    EXPECT_EQ(CommandDevice[3], DeviceNone);
    EXPECT_EQ(CommandSensitivity[1], 20);
    EXPECT_EQ(CommandSensitivity[2], 1);
    EXPECT_EQ(CommandSensitivity[3], 10);
    EXPECT_EQ(SkinType, 2);
    CommandDevice = {0, DeviceMouse, 3, DeviceKeyboard};
    Compute_Gains();
    for (int i = 1; i <= 3; ++i)
        EXPECT_GT(CommandGain[i], 0) << i;
}

TEST_F(StartupSettingsTest, UnwritableProgramFolderKeepsSettingsInTheUserFolder)
{
    // A folder that cannot be written, even by root: its path runs through a file.
    WriteBytes(dir / "installed", "");
    Set_Program_Path(dir / "installed" / "kelvo");
    TempDir home;
    setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
    Load_Settings();
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ReadBytes(home / "kelvo/kelvo.ini"), FirstRunFile);
}

TEST_F(StartupSettingsTest, ASystemInstallKeepsSettingsInTheUserFolderEvenForRoot)
{
    // Writable here (the tests may run as root), but laid out as installed.
    fs::create_directories(dir / "usr/bin");
    fs::create_directories(dir / "usr/share/kelvo");
    Set_Program_Path(dir / "usr/bin/kelvo");
    TempDir home;
    setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
    Load_Settings();
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ReadBytes(home / "kelvo/kelvo.ini"), FirstRunFile);
    EXPECT_TRUE(fs::is_empty(dir / "usr/bin"));
}

std::set<std::string> Names_In(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST_F(StartupSettingsTest, OversizedFileIsSetAsideOnceAndTheDefaultsWritten)
{
    const std::string saved = "[Kelvo]\r\nStats=ok\r\n[Skin]\r\nType= 1\r\n;";
    const std::regex asideName(R"(kelvo\.ini\.\d{4}-\d\d-\d\d-\d{6})");
    for (const size_t size : {MaxProfileFileSize, MaxProfileFileSize + 1}) {
        SCOPED_TRACE(size);
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            fs::remove(entry.path());
        const std::string bytes = saved + std::string(size - saved.size() - 2, 'x') + "\r\n";
        WriteBytes(ini, bytes);
        Load_Settings();
        if (size <= MaxProfileFileSize) {
            EXPECT_EQ(SkinType, 1);
            EXPECT_EQ(ReadBytes(ini), bytes);
            continue;
        }
        EXPECT_EQ(SkinType, 2);
        EXPECT_EQ(ReadBytes(ini), FirstRunFile);
        const std::set<std::string> names = Names_In(dir.Path());
        ASSERT_EQ(names.size(), 2u);
        const std::string aside = *names.begin() == "kelvo.ini" ? *names.rbegin() : *names.begin();
        EXPECT_TRUE(std::regex_match(aside, asideName)) << aside;
        EXPECT_EQ(ReadBytes(dir / aside), bytes);

        // Once: the next start reads the new file.
        Write_Ini("Skin", "Type", " 1");
        Load_Settings();
        EXPECT_EQ(SkinType, 1);
        EXPECT_EQ(Names_In(dir.Path()), names);
    }
}

TEST_F(StartupSettingsTest, ProgramFolderMadeReadOnlyKeepsEverySetting)
{
    const std::string saved =
        "[Kelvo]\r\nStats=ok\r\n"
        "[Commandes]\r\nCommande 1= 0\r\nCommande 2= 3\r\nCommande 3= 1\r\n"
        "[Sensibilit\xE9s]\r\nCommande 1= 5\r\nCommande 2= 15\r\nCommande 3= 20\r\n"
        "[Skin]\r\nType= 1\r\n";
    WriteBytes(ini, saved);
    TempDir home;
    Run_Unprivileged({dir.Path(), home.Path()}, [&] {
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        auto start = [](int16_t skin) {
            Reset_Shared_State();
            Load_Settings();
            EXPECT_EQ(CommandDevice, (std::array<int16_t, 4>{0, DeviceNone, 3, DeviceMouse}));
            EXPECT_EQ(CommandSensitivity, (std::array<float, 4>{0, 5, 15, 20}));
            EXPECT_EQ(SkinType, skin);
        };
        start(1);
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
        start(1);  // nothing written since: the old file is still read
        Write_Ini("Skin", "Type", " 2");
        start(2);
        std::string carried = saved;
        carried.replace(carried.find("Type= 1"), 7, "Type= 2");
        EXPECT_EQ(ReadBytes(home / "kelvo" / "kelvo.ini"), carried);
        EXPECT_EQ(ReadBytes(ini), saved);
    });
}

}  // namespace
}  // namespace kelvo
