// Running part of a test as an ordinary user, for whom file modes count.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace kelvo::testing_support {

// Runs `scenario` in a child process, as the user nobody when the test runs
// as root (root writes into read-only folders), and expects it to pass.
// `folders` are handed to that user first.
inline void Run_Unprivileged(const std::vector<std::filesystem::path>& folders, const std::function<void()>& scenario)
{
    constexpr uid_t nobody = 65534;
    const bool root = ::geteuid() == 0;
    for (const auto& folder : folders) {
        if (root) {
            ASSERT_EQ(::chown(folder.c_str(), nobody, nobody), 0) << folder;
        }
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(2);
        scenario();
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged part failed, status " << status;
}

// Runs `deed` as an account other than the test's when the test runs as root
// (the user nobody), else in the test's own account: what another account
// can do in a folder that everyone may write.
inline void As_Other_Account(const std::function<void()>& deed)
{
    if (::geteuid() == 0)
        Run_Unprivileged({}, deed);
    else
        deed();
}

}  // namespace kelvo::testing_support
