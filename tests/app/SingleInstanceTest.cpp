#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "app/SingleInstance.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace kelvo {
namespace {

TEST(SingleInstanceTest, SecondClaimFailsAndALostHolderFreesTheLock)
{
    testing_support::TempDir dir;
    const std::string lock = (dir / "kelvo.lock").string();
    ASSERT_TRUE(Claim_Single_Instance({lock}));
    EXPECT_FALSE(Claim_Single_Instance({lock}));

    // A copy that dies, however it dies, leaves the lock free for the next.
    testing_support::TempDir other;
    const std::string lock2 = (other / "kelvo.lock").string();
    const pid_t child = fork();
    if (child == 0) {
        Claim_Single_Instance({lock2});
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(Claim_Single_Instance({lock2}));
}

TEST(SingleInstanceTest, AMissingLockFolderIsMadeAndAnUnusableOneGivesWayToTheNext)
{
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    testing_support::WriteBytes(dir / "file", "");
    const std::string fallback = (dir / "fallback.lock").string();

    // A runtime folder that is set but not made yet: made, private, and used,
    // so that a copy started once it exists meets the first.
    const std::string runtime = (dir / "runtime" / "kelvo.lock").string();
    ASSERT_TRUE(Claim_Single_Instance({runtime, fallback}));
    EXPECT_EQ(fs::status(dir / "runtime").permissions(), fs::perms::owner_all);
    EXPECT_FALSE(Claim_Single_Instance({runtime, fallback}));
    EXPECT_FALSE(fs::exists(fallback));

    // One that cannot be made (its path runs through a file) gives way to the next.
    const std::string unusable = (dir / "file" / "kelvo.lock").string();
    ASSERT_TRUE(Claim_Single_Instance({unusable, fallback}));
    EXPECT_FALSE(Claim_Single_Instance({unusable, fallback}));
}

TEST(SingleInstanceTest, WithoutARuntimeFolderTheLockIsInAPrivateFolderOfTheAccounts)
{
    const testing_support::ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    const testing_support::ScopedEnv cache("XDG_CACHE_HOME", "/home/a/.cache");
    const std::string uid = std::to_string(::geteuid());
    EXPECT_EQ(Default_Lock_Files(),
              (std::vector<std::string>{"/tmp/kelvo-" + uid + "/kelvo.lock", "/home/a/.cache/kelvo/kelvo.lock"}));
    EXPECT_EQ(Wake_Address("/tmp/kelvo-" + uid + "/kelvo.lock"), "/tmp/kelvo-" + uid + "/kelvo.lock.wake");
}

// The probe: another account makes the lock's place in /tmp before the user
// starts the program, and holds a lock there. The user's copy neither ends
// at once (a lock it cannot take) nor runs unlocked (a link it will not
// open): it passes over what it did not make, to the next private folder.
TEST(SingleInstanceTest, ALockPlacePlantedByAnotherAccountIsPassedOver)
{
    namespace fs = std::filesystem;
    const bool root = ::geteuid() == 0;
    struct Scene {
        testing_support::TempDir dir;
        fs::path tmp = dir / "tmp";
        fs::path folder = tmp / "kelvo-1000";
        fs::path lock = folder / "kelvo.lock";
        fs::path elsewhere = tmp / "elsewhere";
    };
    const struct {
        const char* what;
        std::function<void(const Scene&)> plant;
        bool byOther;    // by another account when the test runs as root
        bool needsRoot;  // it must be another account's to be refused
    } cases[] = {
        {"a folder of another account's, its lock open to all",
         [](const Scene& s) {
             ASSERT_EQ(::mkdir(s.folder.c_str(), 0777), 0);
             const int fd = ::open(s.lock.c_str(), O_RDWR | O_CREAT, 0666);
             ASSERT_GE(fd, 0);
             ::fchmod(fd, 0666);
             ::close(fd);
         },
         true, true},
        {"a link to a folder",
         [](const Scene& s) {
             ASSERT_EQ(::mkdir(s.elsewhere.c_str(), 0700), 0);
             ASSERT_EQ(::symlink(s.elsewhere.c_str(), s.folder.c_str()), 0);
         },
         true, false},
        {"a file", [](const Scene& s) { testing_support::WriteBytes(s.folder, ""); }, true, false},
        {"a link as the lock file in the account's folder",
         [](const Scene& s) {
             ASSERT_EQ(::mkdir(s.folder.c_str(), 0700), 0);
             ASSERT_EQ(::symlink((s.dir / "victim").c_str(), s.lock.c_str()), 0);
         },
         false, false},
        {"a FIFO as the lock file in the account's folder",
         [](const Scene& s) {
             ASSERT_EQ(::mkdir(s.folder.c_str(), 0700), 0);
             ASSERT_EQ(::mkfifo(s.lock.c_str(), 0600), 0);
         },
         false, false},
    };
    for (const auto& c : cases) {
        if (c.needsRoot && !root)
            continue;
        SCOPED_TRACE(c.what);
        Scene s;
        fs::permissions(s.dir.Path(), fs::perms::owner_all | fs::perms::others_exec);
        fs::create_directory(s.tmp);
        ::chmod(s.tmp.c_str(), 01777);
        if (c.byOther)
            testing_support::As_Other_Account([&] { c.plant(s); });
        else
            c.plant(s);
        // Whoever planted a lock holds it.
        const int held = ::open(s.lock.c_str(), O_RDONLY | O_NONBLOCK);
        if (held >= 0)
            ::flock(held, LOCK_EX | LOCK_NB);

        const std::string fallback = (s.dir / "cache" / "kelvo" / "kelvo.lock").string();
        EXPECT_TRUE(Claim_Single_Instance({s.lock.string(), fallback}));
        EXPECT_EQ(Lock_File_In_Use(), fallback);
        EXPECT_EQ(No_Lock_Notice(), "");
        EXPECT_EQ(fs::status(s.dir / "cache" / "kelvo").permissions(), fs::perms::owner_all);
        EXPECT_FALSE(fs::exists(s.dir / "victim"));
        EXPECT_FALSE(Claim_Single_Instance({s.lock.string(), fallback})) << "every copy settles on the same lock";
        if (held >= 0)
            ::close(held);
    }

    // No private folder at all: the copy runs, unlocked, and says so.
    testing_support::TempDir dir;
    testing_support::WriteBytes(dir / "file", "");
    const std::string nowhere = (dir / "file" / "kelvo.lock").string();
    EXPECT_TRUE(Claim_Single_Instance({nowhere}));
    EXPECT_EQ(Lock_File_In_Use(), "");
    EXPECT_EQ(No_Lock_Notice(), "Aucun dossier propre à ce compte n'a pu recevoir le verrou de Kelvo («\u00a0" +
                                    (dir / "file").string() +
                                    "\u00a0»)\u00a0: rien n'empêche une deuxième copie de Kelvo de démarrer en "
                                    "même temps que celle-ci et d'écrire dans le même historique.");
}

// A folder of the account's own that others could enter is closed to them,
// then used: every copy meets the same lock whatever the folder's mode was.
TEST(SingleInstanceTest, TheAccountsOwnLockFolderIsClosedToOthers)
{
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    const fs::path folder = dir / "kelvo-1000";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string lock = (folder / "kelvo.lock").string();
    EXPECT_TRUE(Claim_Single_Instance({lock}));
    EXPECT_EQ(Lock_File_In_Use(), lock);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
}

}  // namespace
}  // namespace kelvo
