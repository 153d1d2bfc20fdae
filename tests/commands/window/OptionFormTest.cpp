/*
 * Tests of the options dialog opened over the fixture's menu. They check that it opens showing the
 * live command configuration, that its lists and bars change only the dialog's own choices, and
 * how each way of leaving it behaves: Ok, Annuler, Par défaut, the close box, Escape and Enter. Ok
 * goes through a separate save question, and its three answers decide whether the choices go live,
 * whether kelvo.ini in the scratch folder is written, and whether the dialog stays. Results are
 * read through the fixture's config reference and the exact bytes of the file.
 */
#include <QSignalSpy>

#include "OptionFormFixture.h"
#include "commands/window/OptionScreen.h"
#include "support/ScopedLocale.h"

namespace kelvo {
namespace {

using testing_support::OptionFormFixture;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

using OptionFormTest = OptionFormFixture;

// A settings file with CRLF lines, values without a leading space, and a Kelvo and a Skin section
// the dialog does not own. Tests that write over it check that those sections keep their bytes and
// place. Tests that must not write check that the file is unchanged byte for byte.
const std::string FirstRunFile =
    "[Kelvo]\r\nStats=ok\r\n"
    "[Commandes]\r\nCommande 1=1\r\nCommande 2=2\r\nCommande 3=2\r\n"
    "[Sensibilit\xE9s]\r\nCommande 1=10\r\nCommande 2=10\r\nCommande 3=10\r\n"
    "[Skin]\r\nType= 2\r\n";

// The fixture marks mouse and keyboard as working and sets the devices to mouse, keyboard,
// keyboard, all at sensitivity 10, so each of the three rows must show exactly that.
TEST_F(OptionFormTest, OpensOnTheLiveConfigurationWithEveryText)
{
    Open();
    EXPECT_EQ(form->windowTitle(), "Options");
    EXPECT_TRUE(form->windowFlags() & Qt::Tool);
    EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
    // The dialog is held at its fixed client size instead of one taken from its layout.
    EXPECT_EQ(form->size(), QSize(OptionForm::ClientWidth, OptionForm::ClientHeight));

    // Commands are numbered 1 to 3 and slot 0 is left unused, as in the config arrays set up by
    // the fixture.
    const char* const shown[4] = {nullptr, "Souris", "Clavier", "Clavier"};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form->Materiel(i)->currentText(), shown[i]);
        EXPECT_EQ(form->SensBAR(i)->value(), 10);
        // Sensitivity labels carry one leading space before the number.
        EXPECT_EQ(form->SensLBL(i)->text(), " 10");
        // The status is two lines: a description of the controller (a single space for mouse or
        // keyboard), then the state.
        EXPECT_EQ(form->ComLBL(i)->text(), " \nEtat : OK");
        EXPECT_EQ(form->Choices().DeviceChoice[i], config.CommandDevice[i]);
        EXPECT_EQ(form->Choices().SensitivityChoice[i], 10);
    }
    QStringList entries;
    for (int e = 0; e < form->Materiel(1)->count(); ++e)
        entries << form->Materiel(1)->itemText(e);
    // Seven entries: none, mouse, keyboard and four joystick slots, with slots lacking a joystick
    // shown as "-vide-". The list index is therefore the device number, which is why DeviceChoice
    // is compared to CommandDevice directly.
    EXPECT_EQ(entries, QStringList({"Aucun", "Souris", "Clavier", "-vide-", "-vide-", "-vide-", "-vide-"}));

    // Three help lines per command, nine in all, each block describing the device that command
    // currently has. Command 2 and command 3 are both on the keyboard but use different keys.
    EXPECT_EQ(
        Lines(form->Touches()->toPlainText()),
        QStringList({"Commande 1 :", "   - déplacer la souris dans toutes les directions", "   - FIRE = click gauche",
                     "Commande 2 :", "   - utiliser les touches A et Q", "   - FIRE = touche W",
                     "Commande 3 :", "   - touches R T Y U D F G H J C V B N ESPACE = dir. gauche",
                     "   - touches [.] ENTREE [0 à 9] = dir. droite (NUM-lock activé)"}));
    EXPECT_TRUE(form->Touches()->isReadOnly());

    // The try-out hint stays hidden until "Tester" starts a try-out.
    EXPECT_FALSE(form->TestLBL()->isVisible());
    EXPECT_EQ(form->TestLBL()->text(),
              "Appuyez sur ECHAP pour stopper\n(Ne faites pas attention au curseur de la souris)");
    EXPECT_TRUE(form->Buttons().Button(4)->isVisible());
    const char* const captions[5] = {nullptr, "Par défaut", "Ok", "Annuler", "Tester"};
    for (int b = 1; b <= 4; ++b)
        EXPECT_EQ(form->Buttons().Button(b)->Caption(), captions[b]);
    // Zero means no button is under the pointer.
    EXPECT_EQ(form->Buttons().HoverButton(), 0);

    // Every opening starts from indicators at rest, drawn on the small screen.
    EXPECT_EQ(Ind().Indic1Tilt, 0);
    EXPECT_EQ(Ind().Indic2Height, 0);
    // These are the resting positions drawn on the small screen; any change to its geometry
    // changes them.
    const IndicatorLines& lines = form->Ecran()->Lines();
    EXPECT_EQ(lines.Indic1.X1, 188);
    EXPECT_EQ(lines.Indic1.Y1, 336);
    EXPECT_EQ(lines.Indic1.X2, 788);
    EXPECT_EQ(lines.Indic2[1].Y1, 334);
    EXPECT_EQ(lines.Indic3[3].X2, 488);
    EXPECT_EQ(lines.Indic3[3].Y2, 366);
}

// In each joystick status pair, element 0 is the state and element 1 is the button count. Slot 3
// working with 4 buttons gives "Controleur à 4 boutons\nEtat : OK". An unplugged slot keeps its
// name, while an absent one shows "-vide-".
TEST_F(OptionFormTest, StatusAndHelpFollowEveryKindOfDevice)
{
    config.JoystickStatus[3][0] = JoyWorking;
    config.JoystickStatus[3][1] = 4;
    config.JoystickStatus[4][0] = JoyUnplugged;
    config.JoystickStatus[4][1] = 2;
    config.JoystickStatus[5][0] = JoyNoDriver;
    config.JoystickStatus[5][1] = 6;
    config.JoystickStatus[6][0] = JoyAbsent;
    Open();

    const struct {
        int entry;
        const char* text;
        const char* status;
        const char* help1;
    } cases[] = {
        {0, "Aucun", " \n ", "aucune"},
        {1, "Souris", " \nEtat : OK", "déplacer la souris dans toutes les directions"},
        {2, "Clavier", " \nEtat : OK", "utiliser les touches directionnelles"},
        {3, "Controleur 1", "Controleur à 4 boutons\nEtat : OK", "utiliser les directions"},
        {4, "Controleur 2", "Controleur à 2 boutons\nEtat : non connecté", "utiliser les directions"},
        {5, "Controleur 3", "Controleur à 6 boutons\nEtat : drivers manquants", "utiliser les directions"},
        {6, "-vide-", " \n ", "aucune"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Changing the index alone runs the dialog's handler: the choice, the status and the whole
        // help text update with no button pressed.
        form->Materiel(1)->setCurrentIndex(c.entry);
        EXPECT_EQ(form->Materiel(1)->currentText(), c.text);
        EXPECT_EQ(form->Choices().DeviceChoice[1], c.entry);
        EXPECT_EQ(form->ComLBL(1)->text(), c.status);
        const QStringList help = Lines(form->Touches()->toPlainText());
        // This guards the read of help[1] below.
        ASSERT_GE(help.size(), 2);
        EXPECT_EQ(help[1], QString("   - ") + c.help1);
        // All three commands are described whichever list changed.
        EXPECT_EQ(help.last(), "   - touches [.] ENTREE [0 à 9] = dir. droite (NUM-lock activé)");
    }

    // Command 3's help for a joystick names the left and right directions only.
    form->Materiel(3)->setCurrentIndex(4);
    EXPECT_EQ(Lines(form->Touches()->toPlainText()).last(), "   - utiliser les directions gauche et droite");
    // The mouse on command 2 fires with the right button, whereas on command 1 it fires with the
    // left.
    form->Materiel(2)->setCurrentIndex(1);
    EXPECT_TRUE(Lines(form->Touches()->toPlainText()).contains("   - FIRE = click droit"));
}

TEST_F(OptionFormTest, BarsSetTheSensitivityChoice)
{
    Open();
    form->SensBAR(2)->setValue(17);
    EXPECT_EQ(form->SensLBL(2)->text(), " 17");
    EXPECT_EQ(form->Choices().SensitivityChoice[2], 17);
    // From 17, a page step gives 19. The next one gives 20 instead of 21, because the bar stops at
    // its maximum.
    form->SensBAR(2)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(form->Choices().SensitivityChoice[2], 19);
    form->SensBAR(2)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(form->SensLBL(2)->text(), " 20");
    EXPECT_EQ(config.CommandSensitivity[2], 10);  // nothing live until "Ok"
}

TEST_F(OptionFormTest, OkYesAppliesAndWritesTheSixKeys)
{
    WriteBytes(dir / "kelvo.ini", FirstRunFile);
    // Controller 1 is marked unplugged, yet choosing it and pressing Oui still applies it (device
    // 3 below).
    config.JoystickStatus[3][0] = JoyUnplugged;
    Open();
    form->Materiel(1)->setCurrentIndex(3);  // "Controleur 1", kept though not connected
    form->SensBAR(1)->setValue(15);
    // Applied through Oui, the empty entry is stored and written as DeviceNone ("Commande 2= 0").
    form->Materiel(2)->setCurrentIndex(6);  // "-vide-"
    form->Materiel(3)->setCurrentIndex(0);
    form->SensBAR(3)->setValue(1);
    // The click returns while the question is still open, so the test can find the question and
    // answer it.
    Click(2);

    // This finds the question as a visible top-level window, without going through the dialog.
    QMessageBox* box = Shown_Question();
    ASSERT_NE(box, nullptr);
    // The dialog keeps a pointer to its open question. It is cleared once the question is
    // answered, as the Cancel test shows.
    EXPECT_EQ(box, form->Question());
    EXPECT_EQ(box->windowTitle(), "Kelvo");
    EXPECT_EQ(box->text(), "Voulez-vous enregistrer la nouvelle configuration?");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    // Qt's French texts for the three standard buttons.
    EXPECT_EQ(box->button(QMessageBox::Yes)->text().remove('&'), "Oui");
    EXPECT_EQ(box->button(QMessageBox::No)->text().remove('&'), "Non");
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text().remove('&'), "Annuler");
    EXPECT_EQ(config.CommandDevice[1], DeviceMouse);  // nothing applied while asking

    // Answer also flushes deferred deletes, so that the dialog's own deletion runs and Gone can
    // see the QPointer cleared.
    Answer(box, QMessageBox::Yes);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(config.CommandDevice[1], 3);
    EXPECT_EQ(config.CommandDevice[2], DeviceNone);
    EXPECT_EQ(config.CommandDevice[3], DeviceNone);
    EXPECT_EQ(config.CommandSensitivity[1], 15);
    EXPECT_EQ(config.CommandSensitivity[3], 1);
    // Rewritten keys get a space after '=' and stay in place. Keys the dialog did not change
    // (command 2's sensitivity) and the unrelated sections are written back as they were.
    EXPECT_EQ(ReadBytes(dir / "kelvo.ini"),
              "[Kelvo]\r\nStats=ok\r\n"
              "[Commandes]\r\nCommande 1= 3\r\nCommande 2= 0\r\nCommande 3= 0\r\n"
              "[Sensibilit\xE9s]\r\nCommande 1= 15\r\nCommande 2= 10\r\nCommande 3= 1\r\n"
              "[Skin]\r\nType= 2\r\n");
}

// "Oui" whose write fails: the choices are in force all the same and the menu
// is asked to tell the user; the file keeps what it held.
TEST_F(OptionFormTest, OkYesThatCannotBeWrittenAppliesAndSaysSo)
{
    WriteBytes(dir / "kelvo.ini", FirstRunFile);
    // A non-empty folder takes the name of the write's temporary file, so the save fails before
    // kelvo.ini is touched.
    std::filesystem::create_directories(dir / "kelvo.ini.tmp" / "x");
    Open();
    // The spy must exist before Ok, since the signal is sent while the dialog closes.
    QSignalSpy told(form.data(), &OptionForm::SettingsNotSaved);
    form->SensBAR(1)->setValue(15);
    Click(2);
    Answer(Shown_Question(), QMessageBox::Yes);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(config.CommandSensitivity[1], 15);
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(ReadBytes(dir / "kelvo.ini"), FirstRunFile);
    // The failure text names the temporary file's name as already taken.
    EXPECT_NE(Settings_Write_Failure().find("le nom de son fichier temporaire est déjà pris"), std::string::npos);
}

TEST_F(OptionFormTest, OkYesOnAFreshFolderWritesTheKeysInTheirOrder)
{
    // With no kelvo.ini present, the write creates one holding only the two sections the dialog
    // owns.
    Open();
    Click(2);
    Answer(Shown_Question(), QMessageBox::Yes);
    EXPECT_TRUE(Gone());
    // Device then sensitivity, command by command: the sections appear in
    // the order of their first key.
    EXPECT_EQ(ReadBytes(dir / "kelvo.ini"),
              "[Commandes]\r\nCommande 1= 1\r\nCommande 2= 2\r\nCommande 3= 2\r\n"
              "[Sensibilit\xE9s]\r\nCommande 1= 10\r\nCommande 2= 10\r\nCommande 3= 10\r\n");
}

// Qt hands a French desktop's LC_NUMERIC to the C library: the file must still
// get points, and whole numbers no decimals at all.
TEST_F(OptionFormTest, OkYesUnderAFrenchLocaleWritesTheSameBytes)
{
    testing_support::ScopedLocale french(testing_support::FrenchLocale);
    // Without that locale the byte comparison below would prove nothing, so the test stops with a
    // hint instead.
    ASSERT_TRUE(french.Active()) << testing_support::FrenchLocale << " is missing: run scripts/install-deps.sh";
    Open();
    form->SensBAR(2)->setValue(15);
    // The label shows no locale-dependent formatting either.
    EXPECT_EQ(form->SensLBL(2)->text(), " 15");
    Click(2);
    Answer(Shown_Question(), QMessageBox::Yes);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(ReadBytes(dir / "kelvo.ini"),
              "[Commandes]\r\nCommande 1= 1\r\nCommande 2= 2\r\nCommande 3= 2\r\n"
              "[Sensibilit\xE9s]\r\nCommande 1= 10\r\nCommande 2= 15\r\nCommande 3= 10\r\n");
}

TEST_F(OptionFormTest, OkNoAppliesInMemoryOnly)
{
    WriteBytes(dir / "kelvo.ini", FirstRunFile);
    Open();
    // Entry 1 is the mouse and entry 6 is an empty slot. Under No they become DeviceMouse and
    // DeviceNone in memory, while the file is left unchanged.
    form->Materiel(2)->setCurrentIndex(1);
    form->Materiel(3)->setCurrentIndex(6);
    form->SensBAR(2)->setValue(4);
    Click(2);
    Answer(Shown_Question(), QMessageBox::No);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(config.CommandDevice[2], DeviceMouse);
    EXPECT_EQ(config.CommandDevice[3], DeviceNone);
    EXPECT_EQ(config.CommandSensitivity[2], 4);
    EXPECT_EQ(ReadBytes(dir / "kelvo.ini"), FirstRunFile);
}

TEST_F(OptionFormTest, OkCancelKeepsTheDialogAndItsChoices)
{
    WriteBytes(dir / "kelvo.ini", FirstRunFile);
    Open();
    form->Materiel(1)->setCurrentIndex(2);
    form->SensBAR(1)->setValue(3);
    Click(2);
    Answer(Shown_Question(), QMessageBox::Cancel);
    EXPECT_FALSE(Gone());
    EXPECT_TRUE(form->isVisible());
    // The pointer is cleared, so a second Ok builds a fresh question.
    EXPECT_EQ(form->Question(), nullptr);
    EXPECT_EQ(Shown_Question(), nullptr);
    EXPECT_EQ(form->Materiel(1)->currentText(), "Clavier");
    EXPECT_EQ(form->SensLBL(1)->text(), " 3");
    EXPECT_EQ(config.CommandDevice[1], DeviceMouse);
    EXPECT_EQ(config.CommandSensitivity[1], 10);
    EXPECT_EQ(ReadBytes(dir / "kelvo.ini"), FirstRunFile);

    // The question can be asked again, and Escape in it is Cancel too.
    Click(2);
    QMessageBox* again = Shown_Question();
    ASSERT_NE(again, nullptr);
    QTest::keyClick(again, Qt::Key_Escape);
    // This flushes the deletion of the dismissed question before checking that none is shown.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Gone());
    EXPECT_EQ(Shown_Question(), nullptr);
    EXPECT_EQ(config.CommandDevice[1], DeviceMouse);
}

TEST_F(OptionFormTest, ParDefautThenAnnulerChangesNothing)
{
    // The live values differ from the defaults, so that "Par défaut" and "Annuler" can be told
    // apart.
    config.CommandDevice = {0, DeviceNone, DeviceMouse, DeviceMouse};
    config.CommandSensitivity = {0, 5, 20, 1};
    Open();
    EXPECT_EQ(form->Materiel(1)->currentText(), "Aucun");
    EXPECT_EQ(form->SensLBL(3)->text(), " 1");

    // Button 1, "Par défaut", resets only the dialog: mouse, keyboard, keyboard at 10, with no
    // question asked.
    Click(1);
    const char* const shown[4] = {nullptr, "Souris", "Clavier", "Clavier"};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form->Materiel(i)->currentText(), shown[i]);
        EXPECT_EQ(form->SensLBL(i)->text(), " 10");
        EXPECT_EQ(form->ComLBL(i)->text(), " \nEtat : OK");
        EXPECT_EQ(form->Choices().SensitivityChoice[i], 10);
    }
    EXPECT_EQ(form->Choices().DeviceChoice[1], DeviceMouse);
    EXPECT_EQ(form->Choices().DeviceChoice[3], DeviceKeyboard);
    EXPECT_EQ(Lines(form->Touches()->toPlainText()).size(), 9);
    EXPECT_EQ(Shown_Question(), nullptr);

    // Button 3, "Annuler", closes without applying. The live values set before opening (5 and 20)
    // remain, and no file is created.
    Click(3);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(config.CommandDevice[1], DeviceNone);
    EXPECT_EQ(config.CommandDevice[2], DeviceMouse);
    EXPECT_EQ(config.CommandSensitivity[1], 5);
    EXPECT_EQ(config.CommandSensitivity[2], 20);
    EXPECT_FALSE(std::filesystem::exists(dir / "kelvo.ini"));
}

TEST_F(OptionFormTest, CloseBoxDropsTheChoices)
{
    Open();
    form->Materiel(1)->setCurrentIndex(0);
    // Closing deletes the dialog, as Gone shows, and drops its choice of "Aucun".
    form->close();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(config.CommandDevice[1], DeviceMouse);
    EXPECT_FALSE(std::filesystem::exists(dir / "kelvo.ini"));
}

TEST_F(OptionFormTest, EscapeIsTheCloseBoxAndEnterIsOk)
{
    Open();
    form->Materiel(1)->setCurrentIndex(0);
    // Return acts as Ok. Answered No, it makes "Aucun" live for command 1.
    QTest::keyClick(form, Qt::Key_Return);
    Answer(Shown_Question(), QMessageBox::No);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(config.CommandDevice[1], DeviceNone);

    Open();
    form->Materiel(1)->setCurrentIndex(1);
    // During the try-out Escape is the try-out's: the dialog stays.
    Click(4);
    ASSERT_TRUE(form->TryingOut());
    // During the try-out, Qt key events neither close the dialog nor ask the question. The try-out
    // ends only on Escape seen by the fake input at the next pass.
    QTest::keyClick(form, Qt::Key_Escape);
    QTest::keyClick(form, Qt::Key_Return);
    EXPECT_FALSE(Gone());
    EXPECT_EQ(Shown_Question(), nullptr);
    input.keys.Tap(VK_ESCAPE);
    form->Try_Out_Pass();
    ASSERT_FALSE(form->TryingOut());

    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(Gone());
    // DeviceNone here is the value applied by the first round. The second round's choice of the
    // mouse is dropped.
    EXPECT_EQ(config.CommandDevice[1], DeviceNone) << "Escape drops the choices as the close box does";
    EXPECT_FALSE(std::filesystem::exists(dir / "kelvo.ini"));
}

TEST_F(OptionFormTest, SettingsTheListsCannotShowOpenAsTheNearestChoice)
{
    // Device 9 lies beyond the seven entries, so the dialog opens on "Aucun". A sensitivity of
    // 12.6 rounds to the nearest step, 13, not 12.
    config.CommandDevice[2] = 9;
    config.CommandSensitivity[3] = 12.6f;
    Open();
    EXPECT_EQ(form->Materiel(2)->currentText(), "Aucun");
    EXPECT_EQ(form->Choices().DeviceChoice[2], DeviceNone);
    EXPECT_EQ(form->SensLBL(3)->text(), " 13");
    EXPECT_EQ(form->Choices().SensitivityChoice[3], 13);
}

}  // namespace
}  // namespace kelvo
