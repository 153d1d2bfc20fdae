#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

#include "app/SingleInstance.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

TEST(SingleInstanceTest, SecondClaimFailsAndALostHolderFreesTheLock)
{
    testing_support::TempDir dir;
    const std::string lock = (dir / "kelvo.lock").string();
    ASSERT_TRUE(Claim_Single_Instance(lock));
    EXPECT_FALSE(Claim_Single_Instance(lock));

    // A copy that dies, however it dies, leaves the lock free for the next.
    testing_support::TempDir other;
    const std::string lock2 = (other / "kelvo.lock").string();
    const pid_t child = fork();
    if (child == 0) {
        Claim_Single_Instance(lock2);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(Claim_Single_Instance(lock2));
}

}  // namespace
}  // namespace kelvo
