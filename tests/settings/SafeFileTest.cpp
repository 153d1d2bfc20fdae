// Writing files in folders that other accounts may write: what another
// account put at a name is never followed nor written through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "settings/ProfileFile.h"
#include "settings/SafeFile.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testing_support::As_Other_Account;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// A home of the user's, with files another account would like to change, and
// a folder every account may write, as a program's folder or /tmp can be.
struct SharedScene {
    explicit SharedScene(mode_t sharedMode)
    {
        // Others must reach the shared folder; the home stays the user's.
        fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directories(home / "autostart");
        WriteBytes(home / "notes.txt", "the user's notes");
        WriteBytes(home / "notes.txt.tmp", "the user's own .tmp");
        fs::create_directory(shared);
        ::chmod(shared.c_str(), sharedMode);
    }
    TempDir dir;
    fs::path home = dir / "home";
    fs::path shared = dir / "partage";
    fs::path victim = home / "notes.txt";
    fs::path nowhere = home / "autostart" / "x.desktop";  // a dangling link's target
};

using Plant = std::function<void(const SharedScene&, const fs::path&)>;

struct Planted {
    const char* what;
    Plant plant;
    bool byOther;    // planted by another account when the test runs as root
    bool needsRoot;  // only root can give a file to another account
};

const Planted PlantedThings[] = {
    {"link to the user's file",
     [](const SharedScene& s, const fs::path& f) { ASSERT_EQ(::symlink(s.victim.c_str(), f.c_str()), 0); }, true,
     false},
    {"dangling link",
     [](const SharedScene& s, const fs::path& f) { ASSERT_EQ(::symlink(s.nowhere.c_str(), f.c_str()), 0); }, true,
     false},
    {"FIFO", [](const SharedScene&, const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0666), 0); }, true, false},
    {"hard link to the user's file",
     [](const SharedScene& s, const fs::path& f) { ASSERT_EQ(::link(s.victim.c_str(), f.c_str()), 0); }, false, false},
    {"another account's file",
     [](const SharedScene&, const fs::path& f) {
         WriteBytes(f, "theirs");
         ASSERT_EQ(::chmod(f.c_str(), 0666), 0);
     },
     true, true},
};

void Plant_At(const Planted& p, const SharedScene& scene, const fs::path& file)
{
    if (p.byOther)
        As_Other_Account([&] { p.plant(scene, file); });
    else
        p.plant(scene, file);
}

bool Regular(const fs::path& file)
{
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The probe: another account links "rapport.csv" to the user's notes, or to a
// file not there yet; the user exports to "rapport.csv". The export writes
// the name chosen and nothing else: the notes keep their bytes, no file
// appears where the link led.
TEST(Export, OnlyTheNameChosenIsWrittenWhateverStandsThere)
{
    const bool root = ::geteuid() == 0;
    // A test run by root may replace another account's entry even in a
    // folder with the sticky bit; another user is refused there (EPERM).
    for (const mode_t mode : {mode_t{0777}, mode_t{01777}}) {
        for (const Planted& p : PlantedThings) {
            if (p.needsRoot && !root)
                continue;
            SCOPED_TRACE(std::string(p.what) + (mode == 01777 ? " in a 1777 folder" : " in a 0777 folder"));
            SharedScene scene(mode);
            const fs::path chosen = scene.shared / "rapport.csv";
            Plant_At(p, scene, chosen);
            ASSERT_TRUE(Export_File(chosen, "ligne,1\r\n")) << Write_Failure_Cause(errno);
            EXPECT_TRUE(Regular(chosen));
            EXPECT_EQ(ReadBytes(chosen), "ligne,1\r\n");
            EXPECT_EQ(ReadBytes(scene.victim), "the user's notes");
            EXPECT_FALSE(fs::exists(fs::symlink_status(scene.nowhere)));
            EXPECT_EQ(std::distance(fs::directory_iterator(scene.shared), {}), 1) << "a temporary file was left";
        }
    }
}

TEST(Export, AFileOfTheUsersKeepsItsModeAndAFolderIsToldWithItsCause)
{
    TempDir dir;
    const fs::path mine = dir / "rapport.csv";
    WriteBytes(mine, "old");
    ASSERT_EQ(::chmod(mine.c_str(), 0600), 0);
    ASSERT_TRUE(Export_File(mine, "new"));
    EXPECT_EQ(ReadBytes(mine), "new");
    EXPECT_EQ(fs::status(mine).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    fs::create_directory(dir / "dossier.csv");
    EXPECT_FALSE(Export_File(dir / "dossier.csv", "new"));
    EXPECT_EQ(Write_Failure_Cause(errno), "un dossier porte déjà ce nom");
    EXPECT_FALSE(Export_File(dir / "absent" / "r.csv", "new"));
    EXPECT_EQ(Write_Failure_Cause(errno), "le dossier n'existe pas");
    EXPECT_EQ(Write_Failure_Cause(ENOSPC), "le disque est plein");
}

// The probe: another account links "kelvo.ini" in the program's folder to the
// user's .bashrc. A settings write there must neither write the .bashrc nor
// remove the .bashrc.tmp beside it; whatever was planted stays as it is.
TEST(ReplaceFile, InASharedFolderOnlyTheAccountsOwnFileIsReplaced)
{
    const bool root = ::geteuid() == 0;
    const Planted folder{"folder", [](const SharedScene&, const fs::path& f) { ASSERT_TRUE(fs::create_directory(f)); },
                         true, false};
    std::vector<Planted> cases(std::begin(PlantedThings), std::end(PlantedThings));
    cases.push_back(folder);
    for (const Planted& p : cases) {
        if (p.needsRoot && !root)
            continue;
        SCOPED_TRACE(p.what);
        SharedScene scene(0777);
        const fs::path ini = scene.shared / "kelvo.ini";
        Plant_At(p, scene, ini);
        const auto before = fs::symlink_status(ini).type();
        errno = 0;
        EXPECT_FALSE(ReplaceFile(ini, "[Kelvo]\r\nStats=ok\r\n"));
        EXPECT_EQ(errno, EPERM);
        EXPECT_EQ(ReadBytes(scene.victim), "the user's notes");
        EXPECT_EQ(ReadBytes(scene.victim.string() + ".tmp"), "the user's own .tmp");
        EXPECT_FALSE(fs::exists(fs::symlink_status(scene.nowhere)));
        EXPECT_EQ(fs::symlink_status(ini).type(), before);
        EXPECT_FALSE(fs::exists(fs::symlink_status(ini.string() + ".tmp")));
        // Nor is it read: a FIFO would otherwise hold the read for ever.
        EXPECT_FALSE(ReadFileHead(ini, MaxProfileFileSize));
    }

    // The account's own file there is read and replaced as anywhere.
    SharedScene scene(0777);
    const fs::path ini = scene.shared / "kelvo.ini";
    EXPECT_TRUE(ReplaceFile(ini, "one"));
    EXPECT_TRUE(ReplaceFile(ini, "two"));
    EXPECT_EQ(ReadFileHead(ini, 10)->bytes, "two");
}

// In the account's own folder a link is the user's doing and still followed
// (WritesThroughALinkToItsTarget); what is no regular file is not read, and
// a FIFO with no writer does not hold the read.
TEST(ReadFileHead, AFifoOrAFolderIsNotReadAndNothingWaits)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(ReadFileHead(dir / "fifo", 100));
    ASSERT_TRUE(fs::create_directory(dir / "folder"));
    EXPECT_FALSE(ReadFileHead(dir / "folder", 100));
    EXPECT_EQ(ReadProfileString(dir / "fifo", "Kelvo", "Stats"), "");
    EXPECT_TRUE(ReadFileHead(dir / "absent", 100)->bytes.empty());
}

}  // namespace
}  // namespace kelvo
