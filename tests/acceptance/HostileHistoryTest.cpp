// The real program started over a history file it cannot use: it comes to its
// menu all the same, tells the user in a box over it, and has set the file
// aside for a new history. Runs on the X server of $DISPLAY.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "support/KelvoProcess.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
namespace fs = std::filesystem;

constexpr int StartMs = 60'000;

// The menu and the box over it, both titled "Kelvo": the box comes after the
// menu is on screen, so the watch polls the tree until both are there.
void Wait_For_Menu_And_Notice(WindowWatch& screen)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartMs);
    while (screen.Shown("Kelvo") < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST(HostileHistory, TheProgramStartsOverADamagedHistoryAndSetsItAside)
{
    WindowWatch screen;
    ASSERT_TRUE(screen.Ready()) << "no X server at $DISPLAY";
    TempDir dir;
    const fs::path program = Install_Program(KELVO_PROGRAM, dir.Path());
    const std::string garbage(20000, '\x5a');
    testing_support::WriteBytes(dir / "kelvo-historique.sqlite", garbage);

    KelvoProcess kelvo(program, dir.Path());
    ASSERT_TRUE(screen.Wait_For("Kelvo", StartMs)) << "no menu over a damaged history";
    Wait_For_Menu_And_Notice(screen);
    EXPECT_EQ(screen.Shown("Kelvo"), 2) << "the user was not told";

    fs::path aside;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().starts_with("kelvo-historique.sqlite.20"))
            aside = entry.path();
    ASSERT_FALSE(aside.empty()) << "the damaged file was not set aside";
    EXPECT_EQ(ReadBytes(aside), garbage);
    EXPECT_TRUE(ReadBytes(dir / "kelvo-historique.sqlite").starts_with(std::string("SQLite format 3\0", 16)))
        << "no new history in its place";
}

// A FIFO in the history's place is never opened: the program comes to its
// menu, says so, and keeps its history in the user's folder.
TEST(HostileHistory, TheProgramStartsOverAFifoInTheHistorysPlace)
{
    WindowWatch screen;
    ASSERT_TRUE(screen.Ready()) << "no X server at $DISPLAY";
    TempDir dir;
    const fs::path program = Install_Program(KELVO_PROGRAM, dir.Path());
    const fs::path fifo = dir / "kelvo-historique.sqlite";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);

    KelvoProcess kelvo(program, dir.Path());
    ASSERT_TRUE(screen.Wait_For("Kelvo", StartMs)) << "no menu over a FIFO";
    Wait_For_Menu_And_Notice(screen);
    EXPECT_EQ(screen.Shown("Kelvo"), 2) << "the user was not told";
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(ReadBytes(dir / "config" / "kelvo" / "kelvo-historique.sqlite")
                    .starts_with(std::string("SQLite format 3\0", 16)))
        << "no history in the user's folder";
}

}  // namespace
}  // namespace kelvo
