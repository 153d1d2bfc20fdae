#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>

#include "app/SingleInstance.h"
#include "support/TempDir.h"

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

}  // namespace
}  // namespace kelvo
