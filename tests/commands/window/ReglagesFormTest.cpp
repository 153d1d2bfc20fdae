// "Réglages": the axes a command reads on its joystick, opened from the
// options dialog, on fake joysticks with six axes and a slider.
#include <QCheckBox>

#include "OptionFormFixture.h"
#include "commands/DetectJoysticks.h"
#include "commands/window/ReglagesForm.h"
#include "commands/window/ReglagesGauges.h"
#include "platform/InputServices.h"
#include "support/TextContrast.h"

namespace kelvo {
namespace {

using testing_support::OptionFormFixture;
using testing_support::ReadBytes;

// Indices into the joystick's axes, which the lists show numbered from one: Rz at 5 appears as
// "Axe 6" and is written as "axe= 6".
constexpr size_t X = 0, Y = 1, Rz = 5;
// Command 3, whose settings have a single quantity, X.
constexpr int Pedals = 3;

class ReglagesFormTest : public OptionFormFixture {
protected:
    void SetUp() override
    {
        OptionFormFixture::SetUp();
        // From the counts the tests expect, this plugs joystick 0 with 5 buttons and 7 axes.
        // Detection must follow so that the config lists it before any dialog opens.
        input.joysticks.Plug(0, 5, 7);
        Detect_Joysticks(input.joysticks, config);
    }

    // The options dialog with the pedals on joystick 0, and their "Réglages".
    ReglagesForm* Open_Pedals()
    {
        // Entry DeviceJoystick1 puts command 3 on joystick 0, which makes its "Réglages" button
        // visible and clickable.
        Open();
        form->Materiel(Pedals)->setCurrentIndex(DeviceJoystick1);
        QTest::mouseClick(form->Buttons().Button(OptionForm::ReglagesButton(Pedals)), Qt::LeftButton);
        // This is null if the click opened nothing.
        return form->Reglages();
    }

    using OptionFormFixture::Click;
    // The using-declaration above keeps the base Click(int) visible, which this overload would
    // otherwise hide.
    void Click(ReglagesForm* r, int button) { QTest::mouseClick(r->Buttons().Button(button), Qt::LeftButton); }

    // Ticks of the dialog's timer over `ms`, the fake clock following.
    void Ticks(ReglagesForm* r, uint32_t ms)
    {
        // Each loop advances the fake clock by one tick before calling Tick, so the dialog's timed
        // logic sees the elapsed time. The number of ticks is ms divided by TickMs, rounded up.
        for (uint32_t t = 0; t < ms; t += ReglagesForm::TickMs) {
            input.clock.Advance(ReglagesForm::TickMs);
            r->Tick();
        }
    }

    // Whether command i's "Réglages" button is shown.
    bool Visible(int i) { return form->Buttons().Button(OptionForm::ReglagesButton(i))->isVisible(); }
};

TEST_F(ReglagesFormTest, TheButtonShowsForAJoystickOnly)
{
    Open();
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(Visible(i)) << "mouse and keyboard have nothing to set";
    form->Materiel(Pedals)->setCurrentIndex(DeviceJoystick1);
    EXPECT_TRUE(Visible(Pedals));
    EXPECT_EQ(form->Buttons().Button(OptionForm::ReglagesButton(Pedals))->Caption(), "Réglages");
    // The second joystick slot has no joystick, so there is nothing to set.
    form->Materiel(Pedals)->setCurrentIndex(DeviceJoystick1 + 1);  // "-vide-"
    EXPECT_FALSE(Visible(Pedals));

    form->Materiel(1)->setCurrentIndex(DeviceJoystick1);
    // During a try-out the button is disabled, and clicking it opens no dialog.
    Click(4);  // the try-out: nothing to open meanwhile
    EXPECT_FALSE(form->Buttons().Button(OptionForm::ReglagesButton(1))->isEnabled());
    QTest::mouseClick(form->Buttons().Button(OptionForm::ReglagesButton(1)), Qt::LeftButton);
    EXPECT_EQ(form->Reglages(), nullptr);
    input.keys.Tap(VK_ESCAPE);
    form->Try_Out_Pass();
    EXPECT_TRUE(form->Buttons().Button(OptionForm::ReglagesButton(1))->isEnabled());
}

TEST_F(ReglagesFormTest, OpensOverTheOptionsOnTheJoystickLive)
{
    std::snprintf(input.joysticks.sticks[0].caps.szPname, 32, "%s", "Palonnier");
    // An axis with a name is listed with that name in brackets after its number.
    input.joysticks.sticks[0].more[2].name = "gâchette gauche";
    ReglagesForm* r = Open_Pedals();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->windowTitle(), "Réglages");
    EXPECT_EQ(r->windowModality(), Qt::ApplicationModal);
    // Its parent is the options dialog, so deleting that dialog takes this one with it.
    EXPECT_EQ(r->parentWidget(), form.data());
    EXPECT_EQ(r->ManetteLBL()->text(), "Controleur 1 : Palonnier");

    // The pedals steer one quantity: one block of settings.
    ASSERT_NE(r->AxeLST(QuantityX), nullptr);
    EXPECT_EQ(r->AxeLST(QuantityY), nullptr);
    QStringList entries;
    for (int e = 0; e < r->AxeLST(QuantityX)->count(); ++e)
        entries << r->AxeLST(QuantityX)->itemText(e);
    EXPECT_EQ(entries, QStringList({"Axe 1", "Axe 2", "Axe 3 (gâchette gauche)", "Axe 4", "Axe 5", "Axe 6", "Axe 7"}));
    // The defaults: first axis, not inverted, no dead zone, and the joystick's own travel. There
    // is one bar row per axis and one lamp per button.
    EXPECT_EQ(r->AxeLST(QuantityX)->currentText(), "Axe 1");
    EXPECT_FALSE(r->InverserCHK(QuantityX)->isChecked());
    EXPECT_EQ(r->ZoneLBL(QuantityX)->text(), " 0 %");
    EXPECT_EQ(r->CourseLBL(QuantityX)->text(), "Course\u00a0: celle de la manette");
    EXPECT_EQ(r->Bars()->Rows(), 7);
    EXPECT_TRUE(r->Bars()->Marked(0));
    EXPECT_EQ(r->Lamps()->Count(), 5);

    input.joysticks.Axis(0, Rz) = 60000;
    // Bits 1 and 4 are set, so lamps 1 and 4 light and lamp 0 stays off. One Tick reads
    // everything, leaving the untouched X at 32767.
    input.joysticks.sticks[0].buttons = 0b10010;
    r->Tick();
    EXPECT_EQ(r->Bars()->Position(Rz), 60000u);
    EXPECT_EQ(r->Bars()->Position(X), 32767u);
    EXPECT_TRUE(r->Lamps()->Lit(1));
    EXPECT_TRUE(r->Lamps()->Lit(4));
    EXPECT_FALSE(r->Lamps()->Lit(0));

    // Its own timer keeps it live.
    input.joysticks.Axis(0, Y) = 1000;
    EXPECT_TRUE(QTest::qWaitFor([&] { return r->Bars()->Position(Y) == 1000u; }, 2000));
}

TEST_F(ReglagesFormTest, OkHandsTheSettingsToTheOptionsAndTheTryOutUsesThemAtOnce)
{
    ReglagesForm* r = Open_Pedals();
    r->AxeLST(QuantityX)->setCurrentIndex(Rz);
    QTest::mouseClick(r->InverserCHK(QuantityX), Qt::LeftButton);
    r->ZoneBAR(QuantityX)->setValue(10);
    EXPECT_EQ(r->ZoneLBL(QuantityX)->text(), " 10 %");
    EXPECT_TRUE(r->Bars()->Marked(Rz));
    // The axis, the inversion and a 10 % dead zone.
    const AxisSetting want{static_cast<int16_t>(Rz), true, 10};
    EXPECT_EQ(r->Axes().Quantity[QuantityX], want);
    Click(r, ReglagesForm::Ok);
    // This flushes the deletion of "Réglages" after Ok.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->Reglages(), nullptr);
    EXPECT_EQ(form->Choices().AxisChoice[Pedals].Quantity[QuantityX], want);
    EXPECT_EQ(config.JoyAxes[Pedals], CommandAxes{}) << "nothing live before Ok";

    // "Tester": the rudder on Rz, pushed left, moves the pedals right.
    Click(4);
    // "Tester" makes the choices live, axes included.
    EXPECT_EQ(config.JoyAxes[Pedals].Quantity[QuantityX], want);
    form->Try_Out_Pass();
    const float start = Ind().Indic3Offset;
    // X no longer drives the pedals once Rz is chosen.
    input.joysticks.Axis(0, X) = 0;
    form->Try_Out_Pass();
    EXPECT_EQ(Ind().Indic3Offset, start);
    input.joysticks.Axis(0, Rz) = 10000;
    form->Try_Out_Pass();
    // Because of the inversion, moving Rz below its rest pushes the offset up.
    EXPECT_GT(Ind().Indic3Offset, start);
    input.keys.Tap(VK_ESCAPE);
    form->Try_Out_Pass();
    // Escape puts the live axes back to their defaults.
    EXPECT_EQ(config.JoyAxes[Pedals], CommandAxes{});

    Click(2);
    Answer(Shown_Question(), QMessageBox::Yes);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(config.JoyAxes[Pedals].Quantity[QuantityX], want);
    const std::string file = ReadBytes(dir / "kelvo.ini");
    EXPECT_NE(file.find("[Axes]\r\n"), std::string::npos) << file;
    // Written under [Axes] with the axis number counted from one.
    EXPECT_NE(file.find("Commande 3 position axe= 6\r\nCommande 3 position inversion= 1\r\n"
                        "Commande 3 position zone morte= 10\r\n"),
              std::string::npos)
        << file;
}

TEST_F(ReglagesFormTest, AnnulerAndTheCloseBoxDropTheSettings)
{
    // After each way of closing, the options dialog is closed as well, so that the next round
    // opens both afresh.
    for (const bool closeBox : {false, true}) {
        ReglagesForm* r = Open_Pedals();
        r->AxeLST(QuantityX)->setCurrentIndex(Rz);
        if (closeBox)
            r->close();
        else
            Click(r, ReglagesForm::Annuler);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form->Reglages(), nullptr) << closeBox;
        EXPECT_EQ(form->Choices().AxisChoice[Pedals], CommandAxes{}) << closeBox;
        form->close();
        ASSERT_TRUE(Gone());
    }
}

// Escape as the close box, Enter as "Ok"; the options dialog under it stays.
TEST_F(ReglagesFormTest, EscapeDropsTheSettingsAndEnterKeepsThem)
{
    ReglagesForm* r = Open_Pedals();
    r->AxeLST(QuantityX)->setCurrentIndex(Rz);
    QTest::keyClick(r, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->Reglages(), nullptr);
    EXPECT_EQ(form->Choices().AxisChoice[Pedals], CommandAxes{});
    // Escape in "Réglages" closes it alone.
    ASSERT_FALSE(Gone());

    QTest::mouseClick(form->Buttons().Button(OptionForm::ReglagesButton(Pedals)), Qt::LeftButton);
    r = form->Reglages();
    ASSERT_NE(r, nullptr);
    r->AxeLST(QuantityX)->setCurrentIndex(Rz);
    // Enter from the keypad counts as Ok, like Return.
    QTest::keyClick(r, Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->Reglages(), nullptr);
    EXPECT_EQ(form->Choices().AxisChoice[Pedals].Quantity[QuantityX].Axis, Rz);
    EXPECT_FALSE(Gone());
}

TEST_F(ReglagesFormTest, DetecterChoosesTheAxisMovedMostWithinThreeSeconds)
{
    ReglagesForm* r = Open_Pedals();
    Click(r, ReglagesForm::DetecterX);
    // While detecting, a countdown is shown and the list, Ok and Calibrer are disabled.
    EXPECT_EQ(r->MessageLBL()->text(), "Bougez la commande voulue...  3 s");
    EXPECT_FALSE(r->AxeLST(QuantityX)->isEnabled());
    EXPECT_FALSE(r->Buttons().Button(ReglagesForm::Ok)->isEnabled());
    EXPECT_FALSE(r->Buttons().Button(ReglagesForm::CalibrerX)->isEnabled());

    // X moves only a little above the 32767 it reads at rest. Rz then sweeps far, and it is chosen
    // even though it ends at 5000.
    input.joysticks.Axis(0, X) = 40000;  // a brake, a little
    Ticks(r, 1200);
    EXPECT_EQ(r->MessageLBL()->text(), "Bougez la commande voulue...  2 s");
    input.joysticks.Axis(0, Rz) = 65535;  // the rudder, all the way
    Ticks(r, 1000);
    input.joysticks.Axis(0, Rz) = 5000;
    Ticks(r, 700);
    // 1200 + 1000 + 700 = 2900 ms is not yet three seconds. One more 100 ms brings it to 3000 and
    // the choice is made.
    EXPECT_EQ(r->AxeLST(QuantityX)->currentIndex(), 0) << "not before the three seconds";
    Ticks(r, 100);
    EXPECT_EQ(r->AxeLST(QuantityX)->currentText(), "Axe 6");
    EXPECT_EQ(r->Axes().Quantity[QuantityX].Axis, static_cast<int16_t>(Rz));
    EXPECT_EQ(r->MessageLBL()->text(), "Axe 6 retenu.");
    EXPECT_TRUE(r->AxeLST(QuantityX)->isEnabled());
    EXPECT_TRUE(r->Buttons().Button(ReglagesForm::Ok)->isEnabled());

    // Nothing moved: the choice stays.
    Click(r, ReglagesForm::DetecterX);
    // With no axis moving during the window, the earlier choice is kept.
    Ticks(r, 3100);
    EXPECT_EQ(r->AxeLST(QuantityX)->currentText(), "Axe 6");
    EXPECT_TRUE(r->MessageLBL()->text().startsWith("Aucune commande n'a assez bougé"));
}

TEST_F(ReglagesFormTest, CalibrerRecordsTheTravelUntilTerminer)
{
    // Set before opening, this puts command 1 on joystick 1; its stick has both an X and a Y
    // block.
    config.CommandDevice[1] = DeviceJoystick1;
    Open();
    QTest::mouseClick(form->Buttons().Button(OptionForm::ReglagesButton(1)), Qt::LeftButton);
    ReglagesForm* r = form->Reglages();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->AxeLST(QuantityY), nullptr) << "the stick steers two quantities";
    EXPECT_EQ(r->AxeLST(QuantityY)->currentText(), "Axe 2");

    SkinnedButton* calibrer = r->Buttons().Button(ReglagesForm::CalibrerY);
    QTest::mouseClick(calibrer, Qt::LeftButton);
    EXPECT_EQ(calibrer->Caption(), "Terminer");
    EXPECT_TRUE(calibrer->isEnabled());
    // During calibration the button reads "Terminer" and the other controls are disabled.
    EXPECT_FALSE(r->Buttons().Button(ReglagesForm::CalibrerX)->isEnabled());
    EXPECT_FALSE(r->AxeLST(QuantityX)->isEnabled());
    // Extremes are kept across all the readings: the minimum is 8000 and the maximum 61000, even
    // though they come from different moments.
    for (const uint32_t y : {32767u, 9000u, 60000u, 8000u, 61000u}) {
        input.joysticks.Axis(0, Y) = y;
        Ticks(r, 200);
    }
    ASSERT_TRUE(r->Bars()->Travel(Y).has_value());
    EXPECT_EQ(r->Bars()->Travel(Y)->min, 8000);

    QTest::mouseClick(calibrer, Qt::LeftButton);
    EXPECT_EQ(calibrer->Caption(), "Calibrer");
    EXPECT_EQ(r->CourseLBL(QuantityY)->text(), "Course\u00a0: 8000 à 61000");
    EXPECT_EQ(r->Axes().Quantity[QuantityY].TravelMin, 8000);
    EXPECT_EQ(r->Axes().Quantity[QuantityY].TravelMax, 61000);
    EXPECT_TRUE(r->AxeLST(QuantityX)->isEnabled());

    // Too short a travel is refused and keeps the one recorded.
    QTest::mouseClick(calibrer, Qt::LeftButton);
    // A reading of only 33000 gives too short a travel: it is refused and the earlier travel
    // stays.
    input.joysticks.Axis(0, Y) = 33000;
    Ticks(r, 200);
    QTest::mouseClick(calibrer, Qt::LeftButton);
    EXPECT_EQ(r->MessageLBL()->text(), "Course trop courte\u00a0: la calibration n'est pas retenue.");
    EXPECT_EQ(r->CourseLBL(QuantityY)->text(), "Course\u00a0: 8000 à 61000");

    // Another axis forgets it; "Par défaut" puts everything back.
    r->AxeLST(QuantityY)->setCurrentIndex(2);
    EXPECT_EQ(r->CourseLBL(QuantityY)->text(), "Course\u00a0: celle de la manette");
    r->InverserCHK(QuantityX)->setChecked(true);
    // "Par défaut" resets every quantity, including the inversion.
    Click(r, ReglagesForm::ParDefaut);
    EXPECT_EQ(r->Axes(), CommandAxes{});
    EXPECT_EQ(r->AxeLST(QuantityY)->currentText(), "Axe 2");
    EXPECT_FALSE(r->InverserCHK(QuantityX)->isChecked());
}

TEST_F(ReglagesFormTest, AJoystickPulledOutShowsNothingAndCannotBeDetectedUntilBack)
{
    ReglagesForm* r = Open_Pedals();
    input.joysticks.Unplug(0);
    r->Tick();
    // While the joystick is unplugged, no positions are shown and Detecter and Calibrer are
    // disabled.
    EXPECT_FALSE(r->Bars()->Position(X).has_value());
    EXPECT_TRUE(r->MessageLBL()->text().startsWith("La manette n'est pas connectée"));
    EXPECT_FALSE(r->Buttons().Button(ReglagesForm::DetecterX)->isEnabled());
    EXPECT_FALSE(r->Buttons().Button(ReglagesForm::CalibrerX)->isEnabled());
    EXPECT_TRUE(r->AxeLST(QuantityX)->isEnabled()) << "the settings can still be made";

    // The read succeeds again, and one Tick restores the bars and buttons.
    input.joysticks.sticks[0].result = JOYERR_NOERROR;
    r->Tick();
    EXPECT_TRUE(r->Bars()->Position(X).has_value());
    EXPECT_TRUE(r->Buttons().Button(ReglagesForm::DetecterX)->isEnabled());
}

TEST_F(ReglagesFormTest, AJoystickNeverSeenGrowsItsAxesAndLampsWhenPluggedInAndDetectionFindsRz)
{
    // The settings name joystick 2, which has not been plugged in since the
    // start: the dialog knows neither its axes nor its buttons.
    constexpr unsigned Id = 1;
    // The second joystick slot, which detection finds empty. The dialog then starts with two axes,
    // no lamps and no name.
    config.CommandDevice[Pedals] = DeviceJoystick1 + Id;
    Detect_Joysticks(input.joysticks, config);
    Open();
    QTest::mouseClick(form->Buttons().Button(OptionForm::ReglagesButton(Pedals)), Qt::LeftButton);
    ReglagesForm* r = form->Reglages();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AxeLST(QuantityX)->count(), 2);
    EXPECT_EQ(r->Bars()->Rows(), 2);
    EXPECT_EQ(r->Lamps()->Count(), 0);
    EXPECT_EQ(r->ManetteLBL()->text(), "Controleur 2");

    // Plugged in: six axes and a slider, eight buttons.
    input.joysticks.Plug(Id, 8, 7);
    input.joysticks.sticks[Id].more[Rz].name = "palonnier";
    std::snprintf(input.joysticks.sticks[Id].caps.szPname, 32, "%s", "Pédales");
    r->Tick();
    EXPECT_EQ(r->AxeLST(QuantityX)->count(), 7);
    EXPECT_EQ(r->AxeLST(QuantityX)->itemText(Rz), "Axe 6 (palonnier)");
    EXPECT_EQ(r->AxeLST(QuantityX)->currentIndex(), 0);
    EXPECT_EQ(r->Bars()->Rows(), 7);
    EXPECT_EQ(r->Bars()->Labels()[Rz], "Axe 6 (palonnier)");
    EXPECT_EQ(r->Lamps()->Count(), 8);
    EXPECT_EQ(r->ManetteLBL()->text(), "Controleur 2 : Pédales");

    Click(r, ReglagesForm::DetecterX);
    input.joysticks.Axis(Id, Rz) = 65535;
    Ticks(r, 1000);
    input.joysticks.Axis(Id, Rz) = 0;
    // 1000 + 2100 ms goes past the three seconds, and Rz, having swept its range, is chosen.
    Ticks(r, 2100);
    EXPECT_EQ(r->AxeLST(QuantityX)->currentIndex(), static_cast<int>(Rz));
    EXPECT_EQ(r->Axes().Quantity[QuantityX].Axis, static_cast<int16_t>(Rz));
    EXPECT_EQ(r->MessageLBL()->text(), "Axe 6 (palonnier) retenu.");
    EXPECT_TRUE(r->Bars()->Marked(Rz));
    EXPECT_EQ(r->Bars()->Position(Rz), 0u);
}

TEST_F(ReglagesFormTest, ADetectedAxisBeyondTheListIsAddedToIt)
{
    // The joystick reads more axes than it reported when the dialog opened:
    // the axis found is still the one chosen.
    ReglagesForm* r = Open_Pedals();
    Click(r, ReglagesForm::DetecterX);
    // Now more axes are read than were listed. The detected last axis is appended, and the list
    // and bars grow to MaxJoyAxes.
    input.joysticks.sticks[0].axes = MaxJoyAxes;
    input.joysticks.Axis(0, MaxJoyAxes - 1) = 65535;
    Ticks(r, 1000);
    input.joysticks.Axis(0, MaxJoyAxes - 1) = 0;
    Ticks(r, 2100);
    EXPECT_EQ(r->AxeLST(QuantityX)->count(), MaxJoyAxes);
    EXPECT_EQ(r->AxeLST(QuantityX)->currentIndex(), MaxJoyAxes - 1);
    EXPECT_EQ(r->Axes().Quantity[QuantityX].Axis, MaxJoyAxes - 1);
    EXPECT_EQ(r->Bars()->Rows(), MaxJoyAxes);
    EXPECT_EQ(r->MessageLBL()->text(), QString("Axe %1 retenu.").arg(MaxJoyAxes));
}

TEST_F(ReglagesFormTest, AJoystickPluggedInWhileTheOptionsAreOpenIsListedAtOnce)
{
    Open();
    EXPECT_EQ(form->Materiel(2)->itemText(DeviceJoystick1 + 2), "-vide-");
    input.joysticks.Plug(2, 6, 7);
    // Called directly here, this refreshes all three lists at once. Slot 2 appears as "Controleur
    // 3".
    form->Watch_Joysticks();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(form->Materiel(i)->itemText(DeviceJoystick1 + 2), "Controleur 3") << i;
    form->Materiel(2)->setCurrentIndex(DeviceJoystick1 + 2);
    EXPECT_EQ(form->ComLBL(2)->text(), "Controleur à 6 boutons\nEtat : OK");
    EXPECT_TRUE(Visible(2));
    EXPECT_EQ(config.JoyAxisCount[2], 7);

    // Pulled out again, by the dialog's own timer.
    input.joysticks.Unplug(2);
    // The options dialog's own timer notices the unplug within three watch periods, and the entry
    // keeps its name.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->ComLBL(2)->text().endsWith("non connecté"); }, 3 * JoystickWatchMs));
    EXPECT_EQ(form->Materiel(2)->currentText(), "Controleur 3");
}

TEST_F(ReglagesFormTest, ParDefautOfTheOptionsPutsTheAxesBackToo)
{
    config.JoyAxes[Pedals].Quantity[QuantityX] = {static_cast<int16_t>(Rz), true, 5};
    Open();
    EXPECT_EQ(form->Choices().AxisChoice[Pedals], config.JoyAxes[Pedals]);
    // "Par défaut" of the options also resets the axes. "Annuler" then leaves the live axes as
    // they were.
    Click(1);
    EXPECT_EQ(form->Choices().AxisChoice[Pedals], CommandAxes{});
    Click(3);
    EXPECT_EQ(config.JoyAxes[Pedals].Quantity[QuantityX].Axis, static_cast<int16_t>(Rz)) << "Annuler drops it";
}

// Every text of "Réglages" and its buttons stands out 4.5:1 from what lies
// behind it in both skins.
TEST_F(ReglagesFormTest, EveryTextReadsWellInBothSkins)
{
    for (const int16_t skinType : {1, 2}) {
        SCOPED_TRACE(skinType);
        divers.skin.SkinType = skinType;
        ReglagesForm* r = Open_Pedals();
        ASSERT_NE(r, nullptr);
        // The window must be exposed before its drawn texts can be measured.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(r));
        // An empty join means no text falls below the ratio.
        EXPECT_EQ(::testing_support::Texts_Below(r).join("; ").toStdString(), "");
        // Deleting the options dialog also deletes its "Réglages", so the next skin starts fresh.
        delete form.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace kelvo
