/*
 * Tests Load_Settings and the helpers around it: which settings file is chosen, what a first start
 * writes, how saved values are read and brought into range, and what becomes of oversized,
 * read-only or planted files. Set_Program_Path fixes the folder the file is looked for in and is
 * set before each load. When that folder cannot or must not be used, the file goes to a "kelvo"
 * folder under XDG_CONFIG_HOME, which the tests set and unset around each load. Load_Settings
 * fills a CommandConfig and a Skin and returns a notice for the user, empty when there is nothing
 * to tell. Read_Ini and Write_Ini then act on the file the last load chose.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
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

// Each test runs with the program placed in a fresh temporary folder, so the settings file is
// expected at ini.
class StartupSettingsTest : public testing::Test {
protected:
    // SetUp runs after the members are built, so dir already exists when the program path points
    // into it.
    void SetUp() override { Set_Program_Path(dir / "kelvo"); }
    // The notice is kept so that tests can check it after each load.
    void Load() { notice = Load_Settings(config, skin); }

    CommandConfig config;
    Skin skin;
    std::string notice;  // what the last Load had to tell
    // Declared before ini, whose initializer uses it.
    TempDir dir;
    std::filesystem::path ini = dir / "kelvo.ini";
};

TEST_F(StartupSettingsTest, FileIsNamedAfterTheExecutable)
{
    // The file takes the executable's name with ".ini" added, in the same folder.
    EXPECT_EQ(Settings_File_Path(), ini);
}

TEST_F(StartupSettingsTest, FirstStartWritesTheDefaults)
{
    // No file exists yet, so the load creates it with FirstRunFile's bytes.
    Load();
    EXPECT_EQ(ReadBytes(ini), FirstRunFile);
    // Indexes 1 to 3 are the three commands; slot 0 is not checked.
    EXPECT_EQ(config.CommandDevice[1], DeviceMouse);
    EXPECT_EQ(config.CommandDevice[2], DeviceKeyboard);
    EXPECT_EQ(config.CommandDevice[3], DeviceKeyboard);
    EXPECT_EQ(config.CommandSensitivity[2], 10);
    EXPECT_EQ(skin.SkinType, 2);
}

TEST_F(StartupSettingsTest, AnythingButOkResetsEverySetting)
{
    // Each value gets an "x" appended, giving "OKx", "ok x", "x" and "yesx". None of them reads as
    // "ok", so every case resets.
    for (const char* stats : {"OK", "ok ", "", "yes"}) {
        WriteBytes(ini, std::string("[Kelvo]\r\nStats=") + stats + "x\r\n[Skin]\r\nType= 1\r\n");
        Load();
        // The "Type= 1" in the file is ignored, and the reset gives the default SkinType 2.
        EXPECT_EQ(skin.SkinType, 2) << stats;
        // The reset writes Stats=ok again, so a later start keeps the file.
        EXPECT_EQ(Read_Ini("Kelvo", "Stats"), "ok");
    }
}

TEST_F(StartupSettingsTest, ReadsSavedValuesInBothForms)
{
    // Values with and without a leading space both parse.
    WriteBytes(ini,
               "[Kelvo]\r\nStats=ok\r\n"
               "[Commandes]\r\nCommande 1= 3\r\nCommande 2=0\r\nCommande 3= 1\r\n"
               "[Sensibilit\xE9s]\r\nCommande 1= 20\r\nCommande 2=1\r\nCommande 3= 7\r\n"
               "[Skin]\r\nType= 1\r\n");
    const std::string before = ReadBytes(ini);
    Load();
    EXPECT_EQ(config.CommandDevice[1], 3);
    // Device 0 reads as DeviceNone and 1 as DeviceMouse, while 3 is kept as given.
    EXPECT_EQ(config.CommandDevice[2], DeviceNone);
    EXPECT_EQ(config.CommandDevice[3], DeviceMouse);
    EXPECT_EQ(config.CommandSensitivity[1], 20);
    EXPECT_EQ(config.CommandSensitivity[2], 1);
    EXPECT_EQ(config.CommandSensitivity[3], 7);
    EXPECT_EQ(skin.SkinType, 1);
    // Valid values are read without the file being rewritten.
    EXPECT_EQ(ReadBytes(ini), before);
}

// Sensitivities written with a decimal comma, as a French locale writes them,
// read back whatever the locale the program runs under.
TEST_F(StartupSettingsTest, ReadsDecimalCommasAndPointsUnderAnyLocale)
{
    for (const char* locale : {"C", testing_support::FrenchLocale}) {
        // Parsing must not depend on the locale in force, so the same file is loaded under C and
        // under the French locale.
        testing_support::ScopedLocale scoped(locale);
        ASSERT_TRUE(scoped.Active()) << locale << " is missing: run scripts/install-deps.sh";
        WriteBytes(ini,
                   "[Kelvo]\r\nStats=ok\r\n"
                   "[Commandes]\r\nCommande 1= 3\r\nCommande 2= 2\r\nCommande 3= 1\r\n"
                   "[Sensibilit\xE9s]\r\nCommande 1= 7,00000\r\nCommande 2= 12.5\r\nCommande 3= 12,5\r\n"
                   "[Skin]\r\nType= 1\r\n");
        Load();
        // "7,00000" reads as 7, and "12.5" and "12,5" both read as 12.5.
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
    // 9, -1 and "abc" are not known devices, so all three become DeviceNone.
    EXPECT_EQ(config.CommandDevice[1], DeviceNone);
    EXPECT_EQ(config.CommandDevice[2], DeviceNone);
    EXPECT_EQ(config.CommandDevice[3], DeviceNone);
    // Sensitivities are brought into 1..20: 21 gives 20, 0 gives 1, and an empty value takes the
    // default 10.
    EXPECT_EQ(config.CommandSensitivity[1], 20);
    EXPECT_EQ(config.CommandSensitivity[2], 1);
    EXPECT_EQ(config.CommandSensitivity[3], 10);
    // Type=3 is out of range and falls back to 2.
    EXPECT_EQ(skin.SkinType, 2);
    // With devices set, the clamped sensitivities must give a positive gain for every command.
    config.CommandDevice = {0, DeviceMouse, 3, DeviceKeyboard};
    Compute_Gains(config);
    for (int i = 1; i <= 3; ++i)
        EXPECT_GT(config.CommandGain[i], 0) << i;
}

TEST_F(StartupSettingsTest, UnwritableProgramFolderKeepsSettingsInTheUserFolder)
{
    // A folder that cannot be written, even by root: its path runs through a file.
    WriteBytes(dir / "installed", "");
    // The parent path runs through the regular file "installed", so no folder can ever exist
    // there.
    Set_Program_Path(dir / "installed" / "kelvo");
    TempDir home;
    // The fallback folder is XDG_CONFIG_HOME plus "kelvo". The variable is unset right after the
    // load so that other tests see the usual lookup.
    setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
    Load();
    unsetenv("XDG_CONFIG_HOME");
    // The defaults land in the user folder, as on any first start.
    EXPECT_EQ(ReadBytes(home / "kelvo/kelvo.ini"), FirstRunFile);
}

TEST_F(StartupSettingsTest, ASystemInstallKeepsSettingsInTheUserFolderEvenForRoot)
{
    // Writable here (the tests may run as root), but laid out as installed.
    fs::create_directories(dir / "usr/bin");
    fs::create_directories(dir / "usr/share/kelvo");
    // A binary in usr/bin next to usr/share/kelvo counts as installed, so the user folder is used
    // even though usr/bin could be written.
    Set_Program_Path(dir / "usr/bin/kelvo");
    TempDir home;
    setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
    Load();
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ReadBytes(home / "kelvo/kelvo.ini"), FirstRunFile);
    // Nothing was created beside the executable, not even a temporary file.
    EXPECT_TRUE(fs::is_empty(dir / "usr/bin"));
}

// Lists a folder's file names in sorted order, so that folder contents can be compared as a whole.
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
    // The set-aside name is the file's name followed by a date and a six-digit time.
    const std::regex asideName(R"(kelvo\.ini\.\d{4}-\d\d-\d\d-\d{6})");
    for (const size_t size : {MaxProfileFileSize, MaxProfileFileSize + 1}) {
        SCOPED_TRACE(size);
        // Empties the folder so that the first size leaves nothing behind for the second to count.
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            fs::remove(entry.path());
        // saved ends in ';', so the 'x' filler forms a comment line closed by "\r\n". The total is
        // saved's length, plus size minus saved's length minus 2, plus 2, which is exactly size.
        const std::string bytes = saved + std::string(size - saved.size() - 2, 'x') + "\r\n";
        WriteBytes(ini, bytes);
        Load();
        // A file of exactly MaxProfileFileSize is read as usual and kept as it is, and no notice
        // is given.
        if (size <= MaxProfileFileSize) {
            EXPECT_EQ(skin.SkinType, 1);
            EXPECT_EQ(ReadBytes(ini), bytes);
            EXPECT_EQ(notice, "");
            continue;
        }
        EXPECT_EQ(skin.SkinType, 2);
        EXPECT_EQ(ReadBytes(ini), FirstRunFile);
        const std::set<std::string> names = Names_In(dir.Path());
        // The folder holds the fresh ini and the file set aside, and nothing else.
        ASSERT_EQ(names.size(), 2u);
        // Of the two names in the set, the set-aside file is whichever one is not "kelvo.ini".
        const std::string aside = *names.begin() == "kelvo.ini" ? *names.rbegin() : *names.begin();
        EXPECT_TRUE(std::regex_match(aside, asideName)) << aside;
        // The set-aside file keeps every byte of the oversized one.
        EXPECT_EQ(ReadBytes(dir / aside), bytes);
        EXPECT_EQ(notice, "Le fichier de réglages «\u00a0" + ini.string() +
                              "\u00a0» dépasse 64\u00a0Ko\u00a0: ce n'est pas un fichier de Kelvo. Il a été mis de "
                              "côté sous le nom «\u00a0" +
                              aside + "\u00a0» et les réglages par défaut sont utilisés.");

        // Once: the next start reads the new file.
        Write_Ini("Skin", "Type", " 1");
        // The fresh file is within the limit, so this load reads it, gives no notice and sets
        // nothing else aside.
        Load();
        EXPECT_EQ(notice, "");
        EXPECT_EQ(skin.SkinType, 1);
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
        // A start of the program: a state of its own, read from the settings.
        auto start = [](int16_t type) {
            // Each start builds a fresh config and skin, so only what the files hold carries over
            // from one start to the next.
            CommandConfig started;
            Skin startedSkin;
            Load_Settings(started, startedSkin);
            EXPECT_EQ(started.CommandDevice, (std::array<int16_t, 4>{0, DeviceNone, 3, DeviceMouse}));
            EXPECT_EQ(started.CommandSensitivity, (std::array<float, 4>{0, 5, 15, 20}));
            EXPECT_EQ(startedSkin.SkinType, type);
        };
        start(1);
        // Once the folder is read and search only, the file in it can still be read but can no
        // longer be replaced there.
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
        start(1);  // nothing written since: the old file is still read
        // The change cannot go to the program folder, so it goes to home/kelvo/kelvo.ini. The next
        // start reads that file over the unchanged one.
        Write_Ini("Skin", "Type", " 2");
        start(2);
        std::string carried = saved;
        // "Type= 1" is 7 bytes long and is replaced in place by "Type= 2".
        carried.replace(carried.find("Type= 1"), 7, "Type= 2");
        // The user-folder copy carries every saved line, not only the one that was written.
        EXPECT_EQ(ReadBytes(home / "kelvo" / "kelvo.ini"), carried);
        EXPECT_EQ(ReadBytes(ini), saved);
    });
}

// A settings file made read-only is respected: its settings are read, a
// change holds for the session only, and the failure says why.
TEST_F(StartupSettingsTest, AReadOnlyFileIsReadAndNeverReplaced)
{
    const std::string saved = "[Kelvo]\r\nStats=ok\r\n[Skin]\r\nType= 1\r\n";
    WriteBytes(ini, saved);
    ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
    Load();
    EXPECT_EQ(skin.SkinType, 1);
    EXPECT_EQ(notice, "");
    // Write_Ini returns "0" when the file cannot be written.
    EXPECT_EQ(Write_Ini("Skin", "Type", " 2"), "0");
    EXPECT_EQ(Settings_Write_Failure(), "Les réglages n'ont pas pu être enregistrés dans « " + ini.string() +
                                            " »\u00a0: le fichier est en lecture seule. Les changements restent en "
                                            "vigueur jusqu'à la fermeture de Kelvo.");
    // Neither the bytes nor the mode change, so the file was not swapped for a writable copy.
    EXPECT_EQ(ReadBytes(ini), saved);
    EXPECT_EQ(fs::status(ini).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// The probe of a program folder every account may write: another account
// puts something at "kelvo.ini" (a link to the user's .bashrc, a FIFO...),
// and the user only starts the program. Nothing of the user's is written or
// removed, nothing waits, what was planted stays as it is, and the settings
// go to the user's own folder, which one notice names.
TEST(SharedProgramFolder, AnythingButTheAccountsOwnSettingsFileIsLeftAndTheUserFolderUsed)
{
    // Only root can give a file to another account, so the case that needs that is skipped
    // otherwise.
    const bool root = ::geteuid() == 0;
    struct Scene {
        TempDir dir;
        fs::path program = dir / "programme";
        fs::path config = dir / "config";
        fs::path bashrc = dir / "home" / ".bashrc";
        fs::path nowhere = dir / "home" / "autostart" / "x.desktop";
        fs::path ini = program / "kelvo.ini";
    };
    const struct {
        const char* what;
        std::function<void(const Scene&)> plant;
        bool byOther;  // by another account when the test runs as root
        // 01777 is a sticky shared folder and 0700 the account's own folder; for 0700 the notice
        // leaves out the clause about other accounts.
        mode_t folderMode;
        const char* why;
    } cases[] = {
        {"link", [](const Scene& s) { ASSERT_EQ(::symlink(s.bashrc.c_str(), s.ini.c_str()), 0); }, true, 0777,
         "c'est un lien vers un autre fichier"},
        {"dangling link", [](const Scene& s) { ASSERT_EQ(::symlink(s.nowhere.c_str(), s.ini.c_str()), 0); }, true, 0777,
         "c'est un lien vers un autre fichier"},
        {"FIFO", [](const Scene& s) { ASSERT_EQ(::mkfifo(s.ini.c_str(), 0666), 0); }, true, 0777,
         "ce n'est pas un fichier ordinaire"},
        {"folder", [](const Scene& s) { ASSERT_TRUE(fs::create_directory(s.ini)); }, true, 01777,
         "ce n'est pas un fichier ordinaire"},
        {"another account's file",
         [](const Scene& s) {
             WriteBytes(s.ini, "[Kelvo]\r\nStats=ok\r\n[Skin]\r\nType=1\r\n");
             ASSERT_EQ(::chmod(s.ini.c_str(), 0666), 0);
         },
         true, 0777, "il appartient à un autre compte"},
        {"hard link to the user's file", [](const Scene& s) { ASSERT_EQ(::link(s.bashrc.c_str(), s.ini.c_str()), 0); },
         false, 0777, "il porte aussi un autre nom (lien physique)"},
        // In the account's own folder too, a FIFO would hold the start for ever.
        {"FIFO in the account's own folder", [](const Scene& s) { ASSERT_EQ(::mkfifo(s.ini.c_str(), 0600), 0); }, false,
         0700, "ce n'est pas un fichier ordinaire"},
    };
    for (const auto& c : cases) {
        // This case, picked out by its name, is the one that needs root.
        const bool othersOnly = std::string(c.what) == "another account's file";
        if (othersOnly && !root)
            continue;
        SCOPED_TRACE(c.what);
        Scene s;
        // Other accounts need search permission on the scene's top folder to reach the program
        // folder and plant something in it.
        fs::permissions(s.dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directories(s.nowhere.parent_path());
        WriteBytes(s.bashrc, "alias ls='ls -F'\n");
        // The user's own ".tmp" file sits beside the link's target, and the load must not remove
        // it.
        WriteBytes(s.bashrc.string() + ".tmp", "the user's own .tmp");
        fs::create_directory(s.program);
        ASSERT_EQ(::chmod(s.program.c_str(), c.folderMode), 0);
        if (c.byOther)
            testing_support::As_Other_Account([&] { c.plant(s); });
        else
            c.plant(s);
        // The planted entry's type, to be checked unchanged at the end.
        const auto planted = fs::symlink_status(s.ini).type();

        Set_Program_Path(s.program / "kelvo");
        setenv("XDG_CONFIG_HOME", s.config.c_str(), 1);
        // Two starts: unlike an oversized file, a planted entry is not moved aside, so every start
        // gives the same notice.
        for (int start = 1; start <= 2; ++start) {
            CommandConfig config;
            Skin skin;
            const std::string notice = Load_Settings(config, skin);
            // Even the other account's file, which holds Type=1, is not read.
            EXPECT_EQ(skin.SkinType, 2) << "start " << start;
            // The notice names the file, the reason it is left alone and the user folder now in
            // use.
            EXPECT_EQ(notice, "Le fichier de réglages «\u00a0" + s.ini.string() +
                                  "\u00a0» n'est pas utilisé, et il est laissé tel quel\u00a0: " + c.why +
                                  (c.folderMode == 0700 ? "" : ", dans un dossier où d'autres comptes peuvent écrire") +
                                  ". Les réglages de ce compte sont enregistrés dans le dossier «\u00a0" +
                                  (s.config / "kelvo").string() + "\u00a0».")
                << "start " << start;
        }
        // Settings_Folder reports the user folder chosen by the last load.
        EXPECT_EQ(Settings_Folder(), s.config / "kelvo");
        unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(ReadBytes(s.config / "kelvo" / "kelvo.ini"), FirstRunFile);
        EXPECT_EQ(ReadBytes(s.bashrc), "alias ls='ls -F'\n");
        EXPECT_EQ(ReadBytes(s.bashrc.string() + ".tmp"), "the user's own .tmp");
        EXPECT_FALSE(fs::exists(fs::symlink_status(s.nowhere)));
        // The planted entry keeps its type, so it was neither removed nor replaced.
        EXPECT_EQ(fs::symlink_status(s.ini).type(), planted);
        // No temporary file was left beside the planted entry.
        EXPECT_FALSE(fs::exists(fs::symlink_status(s.ini.string() + ".tmp")));
    }
}

}  // namespace
}  // namespace kelvo
