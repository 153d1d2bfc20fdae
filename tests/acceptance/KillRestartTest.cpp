// The real program killed outright (SIGKILL: no clean-up of any kind) comes
// back at the next start: its single-copy lock does not outlive it and its
// settings file is whole, whenever the kill comes. Runs on the X server of
// $DISPLAY.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <set>
#include <string>

#include "KelvoProcess.h"
#include "settings/ProfileFile.h"
#include "support/FirstRunFile.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

using testing_support::FirstRunFile;
using testing_support::ReadBytes;
using testing_support::StartedFile;
using testing_support::TempDir;
namespace fs = std::filesystem;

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

// The names in `folder` that start with `prefix`.
std::set<std::string> Names_Starting(const fs::path& folder, const std::string& prefix)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            names.insert(entry.path().filename().string());
    return names;
}

TEST_F(KillRestartTest, AFirstStartKilledAtAnyWriteLeavesNoSettingsOrWholeOnes)
{
    const auto menuShown = [&] { return screen.Shown("Kelvo") > 0; };

    // Killed as its n-th write of the settings is about to be put in place,
    // until it starts up without being caught.
    int kills = 0;
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("killed at write " + std::to_string(n));
        TempDir folder;
        const fs::path copy = Install_Program(KELVO_PROGRAM, folder.Path());
        const fs::path ini = folder / "kelvo.ini";
        bool killed = false;
        {
            KelvoProcess traced(copy, folder.Path(), KelvoProcess::Trace::Renames);
            killed = traced.Kill_At_Rename("kelvo.ini", n, menuShown, StartMs);
        }
        for (int wait = 0; wait < 500 && screen.Shown("Kelvo") > 0; ++wait)
            usleep(10'000);  // its menu, if it got that far, is gone
        if (killed) {
            ++kills;
            if (fs::exists(ini)) {
                const std::string bytes = ReadBytes(ini);
                EXPECT_TRUE(bytes == FirstRunFile || bytes == StartedFile) << bytes;
            }
            EXPECT_LE(Names_Starting(folder.Path(), "kelvo.ini.").size(), 1u) << "stray temporary files";
        }

        // The next start finds its settings whole and leaves nothing beside them.
        KelvoProcess next(copy, folder.Path());
        ASSERT_TRUE(screen.Wait_For("Kelvo", StartMs)) << "no menu at the next start";
        next.Kill(SIGKILL);
        EXPECT_EQ(ReadBytes(ini), StartedFile);
        EXPECT_EQ(Names_Starting(folder.Path(), "kelvo.ini."), std::set<std::string>{}) << "a temporary file stayed";
        if (!killed)
            break;
    }
    EXPECT_GE(kills, 2) << "the first start was never caught writing";
}

}  // namespace
}  // namespace kelvo
