#include "OptionFormFixture.h"
#include "commands/window/OptionScreen.h"
#include "common/DrawIndicators.h"
#include "platform/InputServices.h"

namespace kelvo {
namespace {

using testing_support::OptionFormFixture;

class OptionFormTryOutTest : public OptionFormFixture {
protected:
    void Expect_Editing(bool editing)
    {
        EXPECT_EQ(form->TryingOut(), !editing);
        EXPECT_EQ(form->TestLBL()->isVisible(), !editing);
        EXPECT_EQ(form->Buttons().Button(4)->isVisible(), editing);
        for (int b = 1; b <= 3; ++b)
            EXPECT_EQ(form->Buttons().Button(b)->isEnabled(), editing) << "button " << b;
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(form->Materiel(i)->isEnabled(), editing) << "list " << i;
            EXPECT_EQ(form->SensBAR(i)->isEnabled(), editing) << "bar " << i;
        }
    }

    void Expect_Live_Default()
    {
        EXPECT_EQ(config.CommandDevice[1], DeviceMouse);
        EXPECT_EQ(config.CommandDevice[2], DeviceKeyboard);
        EXPECT_EQ(config.CommandDevice[3], DeviceKeyboard);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(config.CommandSensitivity[i], 10) << i;
    }
};

TEST_F(OptionFormTryOutTest, IndicatorsFollowTheTriedDevicesAndAnIdleCommandStaysStill)
{
    input.keys.cursor = {40, 700};
    Open();
    form->Materiel(3)->setCurrentIndex(0);  // "Aucun"
    form->SensBAR(2)->setValue(20);
    Click(4);

    Expect_Editing(false);
    EXPECT_EQ(input.keys.cursor.X, 512);
    EXPECT_EQ(input.keys.cursor.Y, 384);
    EXPECT_EQ(input.keys.warps, 1);
    EXPECT_EQ(form->TryOut().Sampling().LastMouse.X, 512);
    EXPECT_EQ(form->TryOut().Sampling().LastMouse.Y, 384);
    EXPECT_EQ(config.CommandDevice[3], DeviceNone);  // the choices are live meanwhile
    EXPECT_EQ(config.CommandSensitivity[2], 20);
    EXPECT_FLOAT_EQ(config.CommandGain[1], 275);
    EXPECT_FLOAT_EQ(config.CommandGain[2], 20);

    // The mouse goes 275 px right and up; A raises indicator 2 and the keys
    // of command 3 are held, which nothing samples.
    input.keys.cursor = {512 + 275, 384 - 275};
    input.keys.Hold('A');
    input.keys.Hold(VK_NUMPAD0 + 5);
    input.keys.Hold('R');
    form->Try_Out_Pass();
    EXPECT_FLOAT_EQ(Ind().Indic1Tilt, 0.01f);
    EXPECT_FLOAT_EQ(Ind().Indic1Height, 1);
    EXPECT_GT(Ind().Indic2Height, 0);
    input.clock.Advance(40);  // 40 ms of A at 20 / 1000 per quarter millisecond
    form->Try_Out_Pass();
    EXPECT_NEAR(Ind().Indic2Height, 0.02 + 3.2, 1e-4);
    EXPECT_EQ(Ind().Indic3Offset, 0);

    // The small screen shows them, indicator 2 going up for a positive height.
    const IndicatorLines& lines = form->Ecran()->Lines();
    const IndicatorLines expected = Draw_Indicators(Ind(), OptionsScreenIndicators);
    EXPECT_EQ(lines.Indic1.Y1, expected.Indic1.Y1);
    EXPECT_EQ(lines.Indic1.Y2, expected.Indic1.Y2);
    EXPECT_EQ(lines.Indic2[1].Y1, 336 - 2 - 9);
    EXPECT_EQ(lines.Indic3[1].X1, 408);

    // Reaching the edge of the screen sends the cursor back to the centre.
    input.keys.cursor = {1023, 300};
    form->Try_Out_Pass();
    EXPECT_EQ(input.keys.cursor.X, 512);
    EXPECT_EQ(input.keys.cursor.Y, 384);
    EXPECT_EQ(Ind().Indic3Offset, 0);
}

TEST_F(OptionFormTryOutTest, EscapeEndsItAndPutsTheLiveConfigurationBack)
{
    Open();
    form->Materiel(2)->setCurrentIndex(1);
    form->SensBAR(3)->setValue(5);
    input.keys.Tap(VK_ESCAPE);    // an earlier press does not end the try-out
    input.keys.Stale(VK_ESCAPE);  // nor one whose release reached no window
    Click(4);
    form->Try_Out_Pass();
    ASSERT_TRUE(form->TryingOut());
    EXPECT_EQ(config.CommandDevice[2], DeviceMouse);
    EXPECT_EQ(config.CommandSensitivity[3], 5);

    input.keys.Tap(VK_ESCAPE);
    form->Try_Out_Pass();
    Expect_Editing(true);
    Expect_Live_Default();
    // The dialog keeps the tried choices.
    EXPECT_EQ(form->Materiel(2)->currentText(), "Souris");
    EXPECT_EQ(form->SensLBL(3)->text(), " 5");
    EXPECT_EQ(form->Choices().DeviceChoice[2], DeviceMouse);
    EXPECT_EQ(form->Choices().SensitivityChoice[3], 5);
    // Tried gains stay until the next test start recomputes them.
    EXPECT_FLOAT_EQ(config.CommandGain[2], 275);

    // A second try-out starts from where the indicators were left.
    Click(4);
    input.keys.cursor = {512, 384 - 275};
    form->Try_Out_Pass();
    EXPECT_TRUE(form->TryingOut());
    EXPECT_FLOAT_EQ(Ind().Indic2Height, 1);
    input.keys.Hold(VK_ESCAPE);
    form->Try_Out_Pass();
    EXPECT_FALSE(form->TryingOut());
}

TEST_F(OptionFormTryOutTest, TheTimerDrivesItUntilEscape)
{
    Open();
    Click(4);
    input.keys.cursor = {512, 384 - 550};
    ASSERT_TRUE(QTest::qWaitFor([this] { return Ind().Indic1Height > 1.9f; }, 2000));
    EXPECT_EQ(form->Ecran()->Lines().Indic1.Y1, Draw_Indicators(Ind(), OptionsScreenIndicators).Indic1.Y1);

    input.keys.Tap(VK_ESCAPE);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->TryingOut(); }, 2000));
    Expect_Editing(true);
    Expect_Live_Default();
    // Nothing samples once it has ended, not even a pass already on its way.
    const float after = Ind().Indic1Height;
    input.keys.cursor = {512, 100};
    form->Try_Out_Pass();
    EXPECT_EQ(Ind().Indic1Height, after);
}

TEST_F(OptionFormTryOutTest, ClosingTheWindowEndsItAndPutsTheConfigurationBack)
{
    Open();
    form->Materiel(1)->setCurrentIndex(0);
    form->Materiel(3)->setCurrentIndex(1);
    form->SensBAR(1)->setValue(2);
    Click(4);
    // A pass has run.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->TryOut().Sampling().SampleClockValid; }, 2000));
    EXPECT_EQ(config.CommandDevice[1], DeviceNone);

    form->close();
    EXPECT_TRUE(Gone());
    Expect_Live_Default();
}

TEST_F(OptionFormTryOutTest, AnEmptyJoystickEntryIsTriedAsItsJoystick)
{
    Open();
    form->Materiel(2)->setCurrentIndex(4);  // "-vide-": the status table says absent
    ASSERT_EQ(form->Materiel(2)->currentText(), "-vide-");
    Click(4);
    EXPECT_EQ(config.CommandDevice[2], 4);
    input.keys.Tap(VK_ESCAPE);
    form->Try_Out_Pass();
    EXPECT_EQ(config.CommandDevice[2], DeviceKeyboard);
}

}  // namespace
}  // namespace kelvo
