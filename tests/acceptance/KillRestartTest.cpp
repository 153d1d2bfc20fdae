// The real program killed outright (SIGKILL: no clean-up of any kind) comes
// back at the next start: its single-copy lock does not outlive it and its
// settings file is whole. Runs on the X server of $DISPLAY.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>

#include "settings/ProfileFile.h"
#include "support/KelvoProcess.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

using testing_support::TempDir;

// A first start of an instrumented build can be slow on a loaded machine.
constexpr int StartMs = 60'000;

class KillRestartTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(screen.Ready()) << "no X server at $DISPLAY";
        program = Install_Program(KELVO_PROGRAM, dir.Path());
    }

    std::string Setting(const char* section, const char* key) const
    {
        return ReadProfileString(dir / "kelvo.ini", section, key);
    }

    TempDir dir;
    WindowWatch screen;
    std::filesystem::path program;
};

TEST_F(KillRestartTest, AKilledCopyLeavesNoLockAndWholeSettings)
{
    {
        KelvoProcess first(program, dir.Path());
        ASSERT_TRUE(screen.Wait_For("Kelvo", StartMs)) << "the first start showed no menu";
        const int status = first.Kill(SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    }
    EXPECT_EQ(Setting("Kelvo", "Stats"), "ok");

    // Killed at every moment of its start-up, before and after the settings
    // are written.
    for (int delayMs : {0, 20, 60, 150, 400}) {
        KelvoProcess early(program, dir.Path());
        usleep(static_cast<useconds_t>(delayMs) * 1000);
        early.Kill(SIGKILL);
    }
    EXPECT_EQ(Setting("Kelvo", "Stats"), "ok") << "a kill lost the settings";
    EXPECT_EQ(Setting("Commandes", "Commande 1"), "1");
    EXPECT_EQ(Setting("Skin", "Type"), "2");

    KelvoProcess again(program, dir.Path());
    ASSERT_TRUE(screen.Wait_For("Kelvo", StartMs)) << "no menu at the start after the kill";
    EXPECT_EQ(screen.Shown("Kelvo"), 1);

    // While it runs, another copy still ends at once, showing nothing.
    KelvoProcess extra(program, dir.Path());
    const std::optional<int> status = extra.Wait_Exit(StartMs);
    ASSERT_TRUE(status.has_value()) << "a second copy kept running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    EXPECT_EQ(screen.Shown("Kelvo"), 1) << "two menus on screen";
}

}  // namespace
}  // namespace kelvo
