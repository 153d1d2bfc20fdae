// Settings files edited by hand, damaged or hostile: the program starts with
// sane values and changes nothing in the file but what its start-up writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/MenuForm.h"
#include "common/Divers.h"
#include "common/NumberText.h"
#include "settings/ProfileFile.h"
#include "settings/Settings.h"
#include "support/FakeInput.h"
#include "support/FirstRunFile.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Deterministic noise: each step is a linear congruential update that wraps modulo 2^32 in
// unsigned arithmetic, and the top 8 bits of the state become the byte. The same seed gives the
// same file on every run, so a failing case can be reproduced.
std::string Garbage(size_t size, uint32_t seed)
{
    std::string s(size, '\0');
    for (char& c : s) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return s;
}

// Checks commands 1 to 3 only: a device from 0 to 6 and a sensitivity from 1 to 20, plus a skin of
// 1 or 2.
bool Sane(const Divers& d)
{
    for (size_t i = 1; i <= 3; ++i) {
        if (d.commands.CommandDevice[i] < 0 || d.commands.CommandDevice[i] > 6)
            return false;
        // Written as a negated range test so that a value that compares false both ways, such as
        // the "nan" one case stores, is rejected as well.
        if (!(d.commands.CommandSensitivity[i] >= 1 && d.commands.CommandSensitivity[i] <= 20))
            return false;
    }
    return d.skin.SkinType == 1 || d.skin.SkinType == 2;
}

TEST(HostileSettings, StartWithSaneValuesAndTouchOnlyWhatStartUpWrites)
{
    // The marker section a saved file carries; a file without "Stats=ok" is treated as a first
    // run.
    const std::string ok = "[Kelvo]\r\nStats=ok\r\n";
    enum class Found {
        FirstRun,   // "Stats" is not "ok": every default is written after the bytes found
        Saved,      // read as saved; the skin is written back
        Oversized,  // set aside whole; a new file gets the defaults
    };
    // Each case pairs a file's bytes with how the start-up is expected to treat them; the
    // oversized cases go just past or far past MaxProfileFileSize.
    const struct {
        const char* name;
        std::string file;
        Found found;
    } cases[] = {
        {"binary garbage", Garbage(4096, 1), Found::FirstRun},
        {"several megabytes", Garbage(6 * 1024 * 1024, 2), Found::Oversized},
        {"saved settings past 64 KiB", ok + "[Skin]\r\nType=1\r\n" + std::string(MaxProfileFileSize, ';'),
         Found::Oversized},
        {"NUL bytes", std::string(60000, '\0'), Found::FirstRun},
        {"NULs inside the values", ok + "[Skin]\r\nType=1\0\0\r\n" + std::string("\0\0\0", 3), Found::Saved},
        {"LF-only lines", "[Kelvo]\nStats=ok\n[Commandes]\nCommande 1=3\n[Skin]\nType=1\n", Found::Saved},
        {"duplicate sections and keys",
         ok + "[Skin]\r\nType=1\r\nType=2\r\n[Commandes]\r\nCommande 1=0\r\n[Skin]\r\nType=2\r\n[Commandes]\r\n"
              "Commande 1=2\r\n",
         Found::Saved},
        {"every value out of range",
         ok +
             "[Commandes]\r\nCommande 1=7\r\nCommande 2=-3\r\nCommande 3=1e300\r\n[Sensibilit\xE9s]\r\nCommande 1=0\r\n"
             "Commande 2=-5\r\nCommande 3=nan\r\n[Skin]\r\nType=0\r\n",
         Found::Saved},
        {"values far too long", ok + "[Skin]\r\nType=" + std::string(60000, '1') + "\r\n", Found::Saved},
    };
    // Each case gets its own directory and a fresh Divers. The menu lives in the inner block, so
    // it is destroyed before the file is read back and anything it writes while going away is
    // included.
    for (const auto& c : cases) {
        TempDir dir;
        Divers divers;
        Set_Program_Path(dir / "kelvo");
        WriteBytes(dir / "kelvo.ini", c.file);
        {
            FakeInput input;
            MenuForm menu(divers, input.joysticks);
            menu.Load();
            EXPECT_TRUE(Sane(divers)) << c.name;
            // Index is SkinType - 1: Air (1) sits at index 0 and Terre (2) at index 1, so this
            // fails if the combo and the loaded value disagree.
            EXPECT_EQ(menu.ComboSkin()->currentIndex(), divers.skin.SkinType - 1) << c.name;
        }
        const std::string after = ReadBytes(dir / "kelvo.ini");
        // Holds in every case, including FirstRun, where the marker is written after the damaged
        // bytes.
        EXPECT_EQ(Read_Ini("Kelvo", "Stats"), "ok") << c.name;
        switch (c.found) {
        case Found::FirstRun:
            // The damaged bytes stay where they were; the settings follow them.
            EXPECT_EQ(after.compare(0, c.file.size(), c.file), 0) << c.name;
            // A first run falls back to the default skin, Terre.
            EXPECT_EQ(divers.skin.SkinType, 2) << c.name;
            break;
        case Found::Oversized: {
            EXPECT_EQ(after, testing_support::StartedFile) << c.name;
            // Any entry in the folder other than kelvo.ini counts as the set-aside copy; exactly
            // one must exist and match the original byte for byte, whatever its name.
            std::vector<std::filesystem::path> aside;
            for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
                if (entry.path().filename() != "kelvo.ini")
                    aside.push_back(entry.path());
            ASSERT_EQ(aside.size(), 1u) << c.name;
            EXPECT_TRUE(ReadBytes(aside[0]) == c.file) << c.name << ": not set aside whole";
            break;
        }
        case Found::Saved: {
            // The skin written back is the one write of a normal start.
            TempDir other;
            WriteBytes(other / "kelvo.ini", c.file);
            // Uses the skin as loaded, so in the out-of-range case the value written back is the
            // corrected one rather than the 0 found in the file.
            WriteProfileString(other / "kelvo.ini", "Skin", "Type", Number_To_Text(divers.skin.SkinType));
            EXPECT_EQ(after, ReadBytes(other / "kelvo.ini")) << c.name;
            break;
        }
        }
    }
}

// What the start-up has to tell of a settings file it cannot use comes in one
// notice over the menu, and nothing waits: a FIFO, a file far too large, a
// file made read-only.
TEST(HostileSettings, ASettingsFileThatCannotBeUsedIsToldInOneNotice)
{
    namespace fs = std::filesystem;
    // The skin is stored with a space after '=', the form the program itself writes.
    const std::string saved = "[Kelvo]\r\nStats=ok\r\n[Skin]\r\nType= 1\r\n";
    const struct {
        const char* what;
        // make builds the unusable file at the given path; told gives the start of the notice
        // expected for it, from the settings path and the config folder.
        std::function<void(const fs::path&)> make;
        std::function<std::string(const fs::path& ini, const fs::path& config)> told;
    } cases[] = {
        {"FIFO", [](const fs::path& ini) { ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0); },
         [](const fs::path& ini, const fs::path& config) {
             // Only for the FIFO does the notice name the folder under XDG_CONFIG_HOME where this
             // account's settings are kept instead.
             return "Le fichier de réglages «\u00a0" + ini.string() +
                    "\u00a0» n'est pas utilisé, et il est laissé tel quel\u00a0: ce n'est pas un fichier ordinaire. "
                    "Les réglages de ce compte sont enregistrés dans le dossier «\u00a0" +
                    (config / "kelvo").string() + "\u00a0».";
         }},
        {"over 64 KB", [&](const fs::path& ini) { WriteBytes(ini, saved + std::string(MaxProfileFileSize, ';')); },
         [](const fs::path& ini, const fs::path&) {
             // Only the opening words are given; startsWith below leaves the rest of the notice
             // free.
             return "Le fichier de réglages «\u00a0" + ini.string() + "\u00a0» dépasse 64\u00a0Ko";
         }},
        {"read-only",
         [&](const fs::path& ini) {
             WriteBytes(ini, saved);
             // Mode 0444 makes the file read-only for owner, group and others.
             ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
         },
         [](const fs::path& ini, const fs::path&) {
             return "Les réglages n'ont pas pu être enregistrés dans « " + ini.string() +
                    " »\u00a0: le fichier est en lecture seule.";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        TempDir config;
        // Points XDG_CONFIG_HOME at a folder of the case's own, so the folder named in the FIFO
        // notice is a path the test knows.
        const testing_support::ScopedEnv configHome("XDG_CONFIG_HOME", config.Path().c_str());
        Set_Program_Path(dir / "kelvo");
        c.make(dir / "kelvo.ini");
        Divers divers;
        FakeInput input;
        MenuForm menu(divers, input.joysticks);
        menu.Load();
        menu.show();
        // Counts visible message boxes among top-level windows; exactly one must be up, holding
        // the whole notice.
        int notices = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            notices += qobject_cast<QMessageBox*>(w) && w->isVisible();
        EXPECT_EQ(notices, 1);
        ASSERT_NE(menu.Notice(), nullptr);
        // A prefix match, so text added after the expected sentence does not fail the case.
        EXPECT_TRUE(menu.Notice()->text().startsWith(QString::fromStdString(c.told(dir / "kelvo.ini", config.Path()))))
            << menu.Notice()->text().toStdString();
        EXPECT_TRUE(Sane(divers));
        menu.Notice()->close();
    }
}

}  // namespace
}  // namespace kelvo
