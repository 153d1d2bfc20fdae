/*
 * Checks the guards around the settings file's path. Check_Own_File sorts what stands at a name
 * into FileUse values, Open_Own_File reports the same value through Use() and is Usable only for
 * this account's own regular file, and Folder_Shared says whether another account could change a
 * folder's names. Cases that hand a file or folder to Nobody need root and are skipped otherwise.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "settings/OwnFile.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using kelvo::Check_Own_File;
using kelvo::FileUse;
using kelvo::Folder_Shared;
using kelvo::Open_Own_File;
using kelvo::testing_support::ReadBytes;
using kelvo::testing_support::TempDir;

namespace {

// Owner given to planted files and folders in the cases that need root.
constexpr uid_t Nobody = 65534;

// ASSERT inside this void helper returns only from the helper, so a failed write is reported while
// the calling case goes on.
void Write(const fs::path& file, const std::string& bytes)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << file;
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

}  // namespace

// What may stand at a settings file's name in a folder another account can
// write, and what is made of it, for reading and for writing alike. The
// victim's file must come out unchanged in every case.
TEST(OwnFile, OnlyThisAccountsRegularFileUnderItsOneNameIsOpened)
{
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        std::function<void(const TempDir&, const fs::path&)> plant;
        FileUse expected;
        bool needsRoot;
    } cases[] = {
        {"own regular file", [](const TempDir&, const fs::path& f) { Write(f, "mine"); }, FileUse::Usable, false},
        {"missing", [](const TempDir&, const fs::path&) {}, FileUse::Missing, false},
        {"link to a file",
         [](const TempDir& d, const fs::path& f) { ASSERT_EQ(::symlink((d / "victim").c_str(), f.c_str()), 0); },
         FileUse::Link, false},
        {"dangling link",
         [](const TempDir& d, const fs::path& f) { ASSERT_EQ(::symlink((d / "nowhere").c_str(), f.c_str()), 0); },
         FileUse::Link, false},
        {"FIFO", [](const TempDir&, const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0666), 0); },
         FileUse::NotRegular, false},
        {"folder", [](const TempDir&, const fs::path& f) { fs::create_directory(f); }, FileUse::NotRegular, false},
        {"hard link to the victim",
         [](const TempDir& d, const fs::path& f) { ASSERT_EQ(::link((d / "victim").c_str(), f.c_str()), 0); },
         FileUse::HardLinked, false},
        {"another account's file",
         [](const TempDir&, const fs::path& f) {
             Write(f, "theirs");
             ASSERT_EQ(::chown(f.c_str(), Nobody, Nobody), 0);
         },
         FileUse::OtherOwner, true},
    };
    for (const auto& c : cases) {
        if (c.needsRoot && !root)
            continue;
        // Read-only and read-write opens must both reach the check's verdict, and neither may
        // change the victim or create the dangling link's target.
        for (const int flags : {O_RDONLY, O_RDWR}) {
            TempDir dir;
            Write(dir / "victim", "victim's own");
            const fs::path file = dir / "kelvo.ini";
            c.plant(dir, file);
            const FileUse seen = Check_Own_File(file);
            const kelvo::OwnFile opened = Open_Own_File(file, flags);
            EXPECT_EQ(seen, c.expected) << c.what;
            EXPECT_EQ(opened.Use(), c.expected) << c.what << " flags " << flags;
            EXPECT_EQ(opened.Usable(), c.expected == FileUse::Usable) << c.what;
            EXPECT_EQ(ReadBytes(dir / "victim"), "victim's own") << c.what;
            EXPECT_FALSE(fs::exists(dir / "nowhere")) << c.what;
        }
    }
}

TEST(OwnFile, AKeptDescriptorBlocksAgainAndCreatesTheMissingFile)
{
    TempDir dir;
    const fs::path file = dir / "kelvo-historique.sqlite";
    const kelvo::OwnFile made = Open_Own_File(file, O_RDWR | O_CREAT, 0600);
    ASSERT_TRUE(made.Usable());
    EXPECT_EQ(::fcntl(made.Fd(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(made.Fd(), F_GETFD) & FD_CLOEXEC, 0);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // umask(umask(0)) reads the current mask and puts it back; with mask 022 the file must be
    // 0600, with 0277 it must be 0400.
    EXPECT_EQ(st.st_mode & 0777, 0600u & ~static_cast<unsigned>(::umask(::umask(0))));
}

TEST(OwnFile, AFolderIsSharedWhenAnotherAccountCanChangeItsNames)
{
    const bool root = ::geteuid() == 0;
    // A write bit for group or others makes a folder shared, the sticky 01777 included; 0755, 0700
    // and 0555 are not shared unless the folder belongs to another account.
    const struct {
        mode_t mode;
        bool givenAway;  // owned by another account
        bool shared;
    } cases[] = {
        {0755, false, false}, {0700, false, false}, {0775, false, true}, {0777, false, true},
        {01777, false, true}, {0555, false, false}, {0755, true, true},
    };
    for (const auto& c : cases) {
        if (c.givenAway && !root)
            continue;
        TempDir dir;
        const fs::path folder = dir / "programme";
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        if (c.givenAway) {
            ASSERT_EQ(::chown(folder.c_str(), Nobody, Nobody), 0);
        }
        EXPECT_EQ(Folder_Shared(folder), c.shared) << std::oct << c.mode << " given away " << c.givenAway;
    }
    // A path that cannot be examined counts as shared.
    EXPECT_TRUE(Folder_Shared("/nonexistent/kelvo"));
}
