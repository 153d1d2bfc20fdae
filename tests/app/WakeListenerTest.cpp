#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "app/SingleInstance.h"
#include "app/WakeListener.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

// A second start, seen from the running copy: its listener hears it.
TEST(WakeListener, ASecondStartWakesTheRunningCopy)
{
    testing_support::TempDir dir;
    const std::string lock = (dir / "kelvo.lock").string();
    ASSERT_TRUE(Claim_Single_Instance({lock}));
    ASSERT_EQ(Lock_File_In_Use(), lock);
    // What a killed copy left at the address is replaced.
    testing_support::WriteBytes(Wake_Address(lock), "");

    {
        WakeListener running(Wake_Address(Lock_File_In_Use()));
        ASSERT_TRUE(running.Listening());
        EXPECT_EQ(fs::status(Wake_Address(lock)).permissions() & fs::perms::group_all, fs::perms::none);
        QSignalSpy woken(&running, &WakeListener::Woken);

        EXPECT_FALSE(Claim_Single_Instance({lock}));
        Wake_Running_Copy();
        EXPECT_TRUE(woken.wait(5000));
        Wake_Running_Copy();
        EXPECT_TRUE(QTest::qWaitFor([&] { return woken.count() >= 2; }, 5000));
    }
    EXPECT_FALSE(fs::exists(Wake_Address(lock))) << "the address goes with the running copy";

    // Nothing listens: the second start still ends at once, quietly.
    EXPECT_FALSE(Claim_Single_Instance({lock}));
    Wake_Running_Copy();
}

TEST(WakeListener, AnAddressThatCannotBeUsedListensNowhere)
{
    testing_support::TempDir dir;
    for (const std::string& address :
         {std::string(), (dir / "no folder" / "x.wake").string(), (dir / std::string(120, 'a')).string()})
        EXPECT_FALSE(WakeListener(address).Listening()) << address;
}

}  // namespace
}  // namespace kelvo
