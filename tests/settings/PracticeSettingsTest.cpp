/*
 * Checks the practice section of the ini. Save_Free_Plan, Save_Level_Passed and Save_Level_Try
 * write the free-run plan, the best result of passed levels and the last attempt of levels not
 * passed, and Read_Practice_Settings gives them back as a PracticeMemory, from which Next_Level
 * picks the lowest level not passed. The fixture's SetUp points the program path at a TempDir, and
 * each test writes StartedFile there first so lines outside the section can be checked.
 */
#include <gtest/gtest.h>

#include "settings/PracticeSettings.h"
#include "settings/Settings.h"
#include "support/FirstRunFile.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

using testing_support::ReadBytes;
using testing_support::StartedFile;
using testing_support::TempDir;
using testing_support::WriteBytes;

class PracticeSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Set_Program_Path(dir / "kelvo"); }
    std::filesystem::path File() const { return dir / "kelvo.ini"; }
    TempDir dir;
};

TEST_F(PracticeSettingsTest, AFileWithoutTheSectionReadsAsNoPracticeAndStaysAsItWas)
{
    WriteBytes(File(), StartedFile);
    const PracticeMemory memory = Read_Practice_Settings();
    // With no section the memory holds the default plan and no levels, and reading writes nothing
    // back.
    EXPECT_EQ(memory, (PracticeMemory{.passed = {}, .lastFree = Default_Free_Plan(), .lastTry = {}}));
    EXPECT_EQ(Next_Level(memory), 1);
    EXPECT_EQ(ReadBytes(File()), StartedFile);
}

TEST_F(PracticeSettingsTest, TheFreeRunAndTheLevelsComeBackAsSavedAndTheOtherLinesStay)
{
    WriteBytes(File(), StartedFile);
    RunPlan plan = Default_Free_Plan();
    // The file below stores the six tasks as one digit each, durationMs in whole seconds (180000
    // as 180) and the adaptive pace as 1.
    plan.tasks = {true, false, true, false, false, true};
    plan.durationMs = 180'000;
    plan.stepMs = 1500;
    plan.amplitude = 125;
    plan.pace = PaceRule::Adaptive;
    ASSERT_TRUE(Save_Free_Plan(plan));
    ASSERT_TRUE(Save_Level_Passed(1, LevelBest{0.213f, 3.4, {}}));
    // Level results are written with no leading zero and the third field only when set, as
    // ".213;3.4" and ".3;5;642".
    ASSERT_TRUE(Save_Level_Passed(5, LevelBest{0.3f, 5, 642}));

    const PracticeMemory memory = Read_Practice_Settings();
    EXPECT_EQ(memory.lastFree, plan);
    EXPECT_EQ(memory.passed[1], (LevelBest{0.213f, 3.4, {}}));
    EXPECT_EQ(memory.passed[5], (LevelBest{0.3f, 5, 642}));
    EXPECT_FALSE(memory.passed[2]);
    EXPECT_EQ(Next_Level(memory), 2);

    // The section goes at the end; every line before it is as it was.
    const std::string bytes = ReadBytes(File());
    EXPECT_EQ(bytes.substr(0, std::string(StartedFile).size()), StartedFile);
    EXPECT_EQ(bytes.substr(std::string(StartedFile).size()),
              "[Entra\xEEnement]\r\nT\xE2"
              "ches=101001\r\nDur\xE9"
              "e=180\r\n\xC9tape=1500\r\nAmplitude=125\r\nRythme adaptatif=1\r\n"
              "Niveau 1=.213;3.4\r\nNiveau 5=.3;5;642\r\n");
}

TEST_F(PracticeSettingsTest, ValuesOutOfRangeReadAsTheDefaults)
{
    // Each value falls back on its own: no task chosen, a 900 s duration, amplitude 20 and "oui"
    // are refused while the step of 2500 is kept. A level line that is a word, has one field or
    // has a negative third field is dropped.
    WriteBytes(File(), std::string(StartedFile) +
                           "[Entra\xEEnement]\r\nT\xE2"
                           "ches=000000\r\nDur\xE9"
                           "e=900\r\n\xC9tape=2500\r\nAmplitude=20\r\nRythme adaptatif=oui\r\n"
                           "Niveau 1=beaucoup\r\nNiveau 2=.2\r\nNiveau 3=.2;4;-5\r\nNiveau 4=.25;4.5\r\n");
    const PracticeMemory memory = Read_Practice_Settings();
    RunPlan expected = Default_Free_Plan();
    expected.stepMs = 2500;  // the one value in range; 60 s of 2.5-s steps
    EXPECT_EQ(memory.lastFree, expected);
    EXPECT_FALSE(memory.passed[1]);
    EXPECT_FALSE(memory.passed[2]);
    EXPECT_FALSE(memory.passed[3]);
    EXPECT_EQ(memory.passed[4], (LevelBest{0.25f, 4.5, {}}));
}

TEST_F(PracticeSettingsTest, APlanThatCannotRunReadsAsTheDefault)
{
    // 1 min in 1.5-s steps is 40 steps; 50 s is no whole number of them.
    WriteBytes(File(), std::string(StartedFile) +
                           "[Entra\xEEnement]\r\nDur\xE9"
                           "e=50\r\n\xC9tape=1500\r\n");
    // Both values are in range but do not fit together, so the whole plan reads as the default,
    // not just the duration.
    EXPECT_EQ(Read_Practice_Settings().lastFree, Default_Free_Plan());
}

// The last attempt of a level not passed yet has a line of its own beside
// the levels', so a file that says a level is passed means what it meant; once
// the level is passed, its best stands and the attempt is not read.
TEST_F(PracticeSettingsTest, TheLastAttemptOfALevelNotPassedComesBackBesideThePassedOnes)
{
    WriteBytes(File(), StartedFile);
    ASSERT_TRUE(Save_Level_Passed(1, LevelBest{0.213f, 3.4, {}}));
    // A try on a level already passed writes no line, as the file below shows.
    ASSERT_TRUE(Save_Level_Try(1, LevelBest{0.5f, 9, {}}));
    ASSERT_TRUE(Save_Level_Try(2, LevelBest{1.0f, 21.3, {}}));
    ASSERT_TRUE(Save_Level_Try(5, LevelBest{0.45f, 6.2, 912}));
    // A second try on level 2 replaces its line, which stays before the line for level 5.
    ASSERT_TRUE(Save_Level_Try(2, LevelBest{0.75f, 12.5, {}}));

    const PracticeMemory memory = Read_Practice_Settings();
    EXPECT_EQ(memory.passed[1], (LevelBest{0.213f, 3.4, {}}));
    EXPECT_FALSE(memory.lastTry[1]) << "passed: the best stands";
    EXPECT_FALSE(memory.passed[2]);
    EXPECT_EQ(memory.lastTry[2], (LevelBest{0.75f, 12.5, {}})) << "the last one";
    EXPECT_EQ(memory.lastTry[5], (LevelBest{0.45f, 6.2, 912}));
    EXPECT_FALSE(memory.lastTry[3]);
    EXPECT_EQ(Next_Level(memory), 2) << "an attempt passes nothing";
    EXPECT_EQ(ReadBytes(File()).substr(std::string(StartedFile).size()),
              "[Entra\xEEnement]\r\nNiveau 1=.213;3.4\r\nDernier essai 1=.5;9\r\nDernier essai 2=.75;12.5\r\n"
              "Dernier essai 5=.45;6.2;912\r\n");
}

}  // namespace
}  // namespace kelvo
