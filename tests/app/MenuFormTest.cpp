/*
 * Drives the menu window and the windows it opens (notices, the about box, the help window)
 * through real clicks and keys, with fake joysticks and a kelvo.ini in a temporary folder. The
 * fixture sets the program path before any menu exists, so every test reads and writes its own
 * settings, and LoadedMenu builds, loads and shows a menu in that order, which matters because
 * notices appear only once the menu is on screen. Hand-offs to the desktop are intercepted:
 * LinkCatcher takes mail and file links, FakeOpener replaces the document opener and keeps its
 * failure callback for the test to call, and scripts on a PATH of the test's own play xdg-open.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/AboutForm.h"
#include "app/DocumentOpener.h"
#include "app/MenuForm.h"
#include "app/ProgramInfo.h"
#include "commands/DetectJoysticks.h"
#include "common/Divers.h"
#include "help/window/HelpForm.h"
#include "settings/Settings.h"
#include "support/FakeInput.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {
namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Catches the links the program hands to the desktop instead of opening them.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    // setUrlHandler sends every URL with these two schemes to this object's Open slot instead of
    // the desktop; the destructor removes both handlers, so a later test gets the default
    // behaviour back.
    LinkCatcher()
    {
        QDesktopServices::setUrlHandler("mailto", this, "Open");
        QDesktopServices::setUrlHandler("file", this, "Open");
    }
    ~LinkCatcher() override
    {
        QDesktopServices::unsetUrlHandler("mailto");
        QDesktopServices::unsetUrlHandler("file");
    }
    // Every URL received, in the order it came.
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

class MenuFormTest : public testing::Test {
protected:
    // dir is built before SetUp runs, so the program path points into this test's own folder
    // before any menu loads its settings.
    void SetUp() override { Set_Program_Path(dir / "kelvo"); }
    void TearDown() override
    {
        // About boxes remain top-level windows after a test; deleting them keeps one test's box
        // out of the next test's search through topLevelWidgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<AboutForm*>(w))
                delete w;
    }

    std::unique_ptr<MenuForm> LoadedMenu()
    {
        auto menu = std::make_unique<MenuForm>(divers, input.joysticks);
        // Load comes before show: anything Load has to tell is held until show puts the menu on
        // screen.
        menu->Load();
        menu->show();
        return menu;
    }

    static QStringList LabelTexts(QWidget* window)
    {
        QStringList texts;
        for (QLabel* label : window->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }
    // The colour the label's text is drawn in: the palette entry for its foreground role.
    static QColor TextColour(QLabel* label) { return label->palette().color(label->foregroundRole()); }

    TempDir dir;
    Divers divers;
    FakeInput input;
};

TEST_F(MenuFormTest, FirstStartWritesTheSettingsAndShowsTerre)
{
    auto menu = LoadedMenu();
    // The exact bytes of a first start: CRLF line ends, each section in this order, and the skin
    // written with a space after '='.
    EXPECT_EQ(ReadBytes(dir / "kelvo.ini"),
              "[Kelvo]\r\nStats=ok\r\n"
              "[Commandes]\r\nCommande 1=1\r\nCommande 2=2\r\nCommande 3=2\r\n"
              "[Sensibilit\xE9s]\r\nCommande 1=10\r\nCommande 2=10\r\nCommande 3=10\r\n"
              "[Skin]\r\nType= 2\r\n");
    EXPECT_EQ(divers.skin.SkinType, 2);
    EXPECT_EQ(menu->ComboSkin()->currentText(), "Terre");
    EXPECT_EQ(menu->windowTitle(), "Kelvo");
    EXPECT_EQ(menu->size(), QSize(800, 500));
    EXPECT_EQ(menu->Buttons().Button(1)->Caption(), "Epreuve 1");
    // Pins the layout: button 6 at x 584, y 450, 129 by 25 pixels.
    EXPECT_EQ(menu->Buttons().Button(6)->geometry(), QRect(584, 450, 129, 25));
    EXPECT_TRUE(LabelTexts(menu.get()).contains(QString::fromStdString(Menu_Version_Text())));
}

TEST_F(MenuFormTest, SavedAirSkinIsShownAndEveryChangeIsWrittenAtOnce)
{
    WriteBytes(dir / "kelvo.ini", "[Kelvo]\r\nStats=ok\r\n[Skin]\r\nType= 1\r\n");
    auto menu = LoadedMenu();
    EXPECT_EQ(divers.skin.SkinType, 1);
    EXPECT_EQ(menu->ComboSkin()->currentText(), "Air");
    // The version label is looked up as a direct child with no object name; the test only requires
    // that one exists.
    auto* version = menu->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(version, nullptr);

    // Index 1 is Terre: SkinType becomes 2 and the file is rewritten at once, keeping the "Type=
    // 2" form.
    menu->ComboSkin()->setCurrentIndex(1);
    EXPECT_EQ(divers.skin.SkinType, 2);
    EXPECT_EQ(Read_Ini("Skin", "Type"), "2");
    EXPECT_NE(ReadBytes(dir / "kelvo.ini").find("Type= 2\r\n"), std::string::npos);
    // The command sections were never part of this file and are not added.
    EXPECT_EQ(ReadBytes(dir / "kelvo.ini").find("Commandes"), std::string::npos);
    // With Terre every label is white; after switching back to Air every label becomes 0x808080
    // grey.
    for (QLabel* label : menu->findChildren<QLabel*>())
        EXPECT_EQ(TextColour(label), QColor(Qt::white)) << label->text().toStdString();

    menu->ComboSkin()->setCurrentIndex(0);
    EXPECT_EQ(Read_Ini("Skin", "Type"), "1");
    for (QLabel* label : menu->findChildren<QLabel*>())
        EXPECT_EQ(TextColour(label), QColor(0x80, 0x80, 0x80)) << label->text().toStdString();
}

TEST_F(MenuFormTest, TestButtonsSetTheTestAndTheGainsThenHideTheMenu)
{
    auto menu = LoadedMenu();
    // The spy counts TestRequested signals, so each click must emit exactly one.
    QSignalSpy started(menu.get(), &MenuForm::TestRequested);
    QTest::mouseClick(menu->Buttons().Button(2), Qt::LeftButton);
    // Button 2 sets the test number and the gains of commands 1 and 2 (275 and 10) before the menu
    // hides.
    EXPECT_EQ(divers.NumEpreuve, 2);
    EXPECT_FLOAT_EQ(divers.commands.CommandGain[1], 275);
    EXPECT_FLOAT_EQ(divers.commands.CommandGain[2], 10);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(started.count(), 1);
    // The pressed look stays until the pointer meets the bare window.
    EXPECT_EQ(menu->Buttons().Look(2), ButtonLook::Pressed);

    // Shown again, as when a test ends, so button 1 is clicked on a visible menu.
    menu->show();
    QTest::mouseClick(menu->Buttons().Button(1), Qt::LeftButton);
    EXPECT_EQ(divers.NumEpreuve, 1);
    EXPECT_EQ(started.count(), 2);
}

TEST_F(MenuFormTest, EntrainementAndProgressionHeadTheColumnAndTheSixOthersKeepTheirPlaces)
{
    auto menu = LoadedMenu();
    const struct {
        int button;
        const char* caption;
        int top;
    } buttons[] = {{1, "Epreuve 1", 274}, {2, "Epreuve 2", 306}, {3, "Options", 346},     {4, "Aide", 378},
                   {5, "A propos", 410},  {6, "Quitter", 450},   {7, "Progression", 234}, {8, "Entraînement", 202}};
    // All eight buttons share x 584 and size 129 by 25; only their tops differ, with Progression
    // at 234 and Entraînement at 202 above the two tests.
    for (const auto& b : buttons) {
        EXPECT_EQ(menu->Buttons().Button(b.button)->Caption(), b.caption);
        EXPECT_EQ(menu->Buttons().Button(b.button)->geometry(), QRect(584, b.top, 129, 25)) << b.caption;
    }
    // A rule sets it apart from the two tests, in the colour of the others.
    const QImage picture = menu->grab().toImage();
    // x 648 lies inside the column (584 to 713). y 266 falls between Progression's bottom (234 +
    // 25 = 259) and Epreuve 1's top (274); y 338 falls between Epreuve 2's bottom (331) and
    // Options (346).
    EXPECT_EQ(picture.pixelColor(648, 266), QColor(0xFF, 0xC0, 0x80));
    EXPECT_EQ(picture.pixelColor(648, 338), QColor(0xFF, 0xC0, 0x80));

    QSignalSpy progress(menu.get(), &MenuForm::ProgressRequested);
    QTest::mouseClick(menu->Buttons().Button(7), Qt::LeftButton);
    EXPECT_EQ(progress.count(), 1);
    EXPECT_FALSE(menu->isVisible());
}

// Told once, over the menu, in a box that lets the program go on.
TEST_F(MenuFormTest, ANoticeIsShownOnceWhenTheMenuComesOnScreen)
{
    auto menu = std::make_unique<MenuForm>(divers, input.joysticks);
    menu->Load();
    // Called before show, so the notice is only held: Notice() stays null until the menu is on
    // screen.
    menu->Show_Notice("L'historique a été mis de côté.");
    EXPECT_EQ(menu->Notice(), nullptr) << "nothing before the menu is on screen";
    menu->show();
    ASSERT_NE(menu->Notice(), nullptr);
    EXPECT_TRUE(menu->Notice()->isVisible());
    EXPECT_EQ(menu->Notice()->text(), "L'historique a été mis de côté.");
    // Window-modal with the menu as parent: it blocks the menu but not the program's other
    // windows.
    EXPECT_EQ(menu->Notice()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(menu->Notice()->parentWidget(), menu.get());

    QPointer<QMessageBox> box = menu->Notice();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    // Clicking Ok closes the box and queues its deletion; sending DeferredDelete runs it now, so
    // the QPointer turns null without an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
    menu->hide();
    // A second showing of the menu does not bring the notice back.
    menu->show();
    EXPECT_EQ(menu->Notice(), nullptr) << "told once";

    // Nothing to tell: no box.
    auto quiet = LoadedMenu();
    // An empty text gives no box at all.
    quiet->Show_Notice("");
    EXPECT_EQ(quiet->Notice(), nullptr);
}

// A skin change that cannot be saved is shown all the same, and the user is
// told why, once in the session; the file keeps what it held.
TEST_F(MenuFormTest, ASkinThatCannotBeSavedIsShownAndToldOnce)
{
    const std::string saved = "[Kelvo]\r\nStats=ok\r\n[Skin]\r\nType= 1\r\n";
    const struct {
        const char* name;
        // The returned shared_ptr keeps the fault in force; when it goes out of scope its deleter
        // undoes the fault.
        std::function<std::shared_ptr<void>()> fault;  // in force while the result lives
        const char* why;
    } cases[] = {
        {"full disk", [] { return std::make_shared<testing_support::FileSizeLimit>(16); }, "le disque est plein"},
        {"temporary name taken by a folder",
         [this] {
             // A folder with a child stands where the temporary file would go. The null shared_ptr
             // still calls its custom deleter when released, which removes that folder and ends
             // the fault.
             std::filesystem::create_directories(dir / "kelvo.ini.tmp" / "x");
             return std::shared_ptr<void>(nullptr,
                                          [this](void*) { std::filesystem::remove_all(dir / "kelvo.ini.tmp"); });
         },
         "le nom de son fichier temporaire est déjà pris"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "kelvo.ini", saved);
        auto menu = LoadedMenu();
        ASSERT_EQ(menu->Notice(), nullptr);
        {
            // The fault lasts only to the end of this block.
            const auto fault = c.fault();
            menu->ComboSkin()->setCurrentIndex(1);
            EXPECT_EQ(divers.skin.SkinType, 2) << "the change is in force";
            ASSERT_NE(menu->Notice(), nullptr);
            EXPECT_TRUE(menu->Notice()->isVisible());
            EXPECT_EQ(menu->Notice()->text().toStdString(),
                      "Les réglages n'ont pas pu être enregistrés dans « " + (dir / "kelvo.ini").string() +
                          " » : " + c.why + ". Les changements restent en vigueur jusqu'à la fermeture de Kelvo.");
            // The failed save leaves kelvo.ini exactly as it was.
            EXPECT_EQ(ReadBytes(dir / "kelvo.ini"), saved);

            QPointer<QMessageBox> box = menu->Notice();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // A second change while the fault is still in force is applied but raises no second
            // notice, and the file still holds the original bytes.
            menu->ComboSkin()->setCurrentIndex(0);
            EXPECT_EQ(divers.skin.SkinType, 1);
            EXPECT_EQ(menu->Notice(), nullptr) << "told once in the session";
            EXPECT_EQ(ReadBytes(dir / "kelvo.ini"), saved);
        }
        // The fault gone, the next change is saved.
        menu->ComboSkin()->setCurrentIndex(1);
        // Outside the block the fault is gone, so the same kind of change reaches the file again.
        EXPECT_EQ(Read_Ini("Skin", "Type"), "2");
    }
}

// The settings name a joystick that is plugged in only once the program runs,
// perhaps during a test: the menu's tables get its status and ranges without
// the options dialog.
TEST_F(MenuFormTest, AJoystickPluggedInLaterIsProbedWhileTheMenuWaits)
{
    // Only command 3 is named, with device 4; the other settings take their defaults.
    WriteBytes(dir / "kelvo.ini", "[Kelvo]\r\nStats=ok\r\n[Commandes]\r\nCommande 3= 4\r\n");
    auto menu = LoadedMenu();
    const CommandConfig& config = divers.commands;
    // Before the plug, device 4 is marked unplugged and JoyXMax[1] holds 10.
    EXPECT_EQ(config.JoystickStatus[4][0], JoyUnplugged);
    EXPECT_EQ(config.JoyXMax[1], 10);
    menu->hide();  // as during a test

    input.joysticks.Plug(1, 6, 7);
    // The menu probes on a timer even while hidden; the wait allows three of its periods,
    // JoystickWatchMs each.
    ASSERT_TRUE(QTest::qWaitFor([&] { return config.JoystickStatus[4][0] == JoyWorking; }, 3 * JoystickWatchMs));
    EXPECT_EQ(config.JoyXMax[1], 65535);
    EXPECT_EQ(config.JoyAxisCount[1], 7);
}

TEST_F(MenuFormTest, RightClickPressesButDoesNotRunTheCommand)
{
    auto menu = LoadedMenu();
    QSignalSpy started(menu.get(), &MenuForm::TestRequested);
    // A right click gives the pressed look but emits no signal.
    QTest::mouseClick(menu->Buttons().Button(1), Qt::RightButton);
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(menu->Buttons().Look(1), ButtonLook::Pressed);
}

TEST_F(MenuFormTest, OptionsAreHandedOn)
{
    auto menu = LoadedMenu();
    QSignalSpy options(menu.get(), &MenuForm::OptionsRequested);
    QTest::mouseClick(menu->Buttons().Button(3), Qt::LeftButton);
    EXPECT_EQ(options.count(), 1);
}

// Stands in for the desktop: notes the documents it is given, and fails when told.
struct FakeOpener {
    QStringList opened;
    std::function<void()> fail;
    DocumentOpener Opener()
    {
        // The lambda captures this, so the FakeOpener must outlive the menu's use of the opener.
        return [this](const QString& path, std::function<void()> failed) {
            opened << path;
            fail = std::move(failed);
        };
    }
};

TEST_F(MenuFormTest, AideHandsTheDocumentToTheDesktopAndReadsItItselfWhenTheDesktopCannot)
{
    FakeOpener desktop;
    auto menu = LoadedMenu();
    menu->Set_Document_Opener(desktop.Opener());
    menu->Set_Help_Document(KELVO_HELP_DOCUMENT);
    SkinnedButton* aide = menu->Buttons().Button(4);

    QTest::mouseClick(aide, Qt::LeftButton);
    EXPECT_EQ(desktop.opened, QStringList{KELVO_HELP_DOCUMENT});
    EXPECT_EQ(menu->Help_Window(), nullptr) << "the desktop opens it";
    // Unlike the test buttons, Aide returns to its rest look after the click.
    EXPECT_EQ(menu->Buttons().Look(4), ButtonLook::Rest) << "the button does not stay pressed";

    // The desktop could not: the help window reads the same document.
    ASSERT_TRUE(desktop.fail);
    // Calling the kept callback makes the menu fall back on its own help window, reading the same
    // document.
    desktop.fail();
    QPointer<HelpForm> help = menu->Help_Window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->Page()->toPlainText().contains("Ce guide vous explique"));
    EXPECT_EQ(menu->Notice(), nullptr);

    // "Aide" again brings that window forward, without asking the desktop.
    QTest::mouseClick(aide, Qt::LeftButton);
    EXPECT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(menu->Help_Window(), help.data());
    help->close();
    // The help window deletes itself on close; sending DeferredDelete makes that happen now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help.isNull());
}

TEST_F(MenuFormTest, AHelpDocumentMissingOrUnreadableIsSaidInFrench)
{
    FakeOpener desktop;
    // A file that exists but holds twelve binary bytes rather than a document the help window can
    // read.
    WriteBytes(dir / "illisible.doc", std::string("\xD0\xCF\x11\xE0 binaire", 12));
    const struct {
        const char* name;
        int handedToTheDesktop;
    } cases[] = {{"absent.doc", 0}, {"illisible.doc", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.opened.clear();
        desktop.fail = nullptr;
        auto menu = LoadedMenu();
        menu->Set_Document_Opener(desktop.Opener());
        menu->Set_Help_Document(QString::fromStdString((dir / c.name).string()));
        QTest::mouseClick(menu->Buttons().Button(4), Qt::LeftButton);
        ASSERT_EQ(desktop.opened.size(), c.handedToTheDesktop);
        if (desktop.fail)
            desktop.fail();
        EXPECT_EQ(menu->Help_Window(), nullptr);
        ASSERT_NE(menu->Notice(), nullptr);
        EXPECT_EQ(menu->Notice()->text(),
                  "L'aide ne peut pas s'ouvrir\u00a0: le document «\u00a0OVAN - Test du simulateur.doc\u00a0» est "
                  "introuvable ou illisible. Réinstaller Kelvo le remettra en place.");
        // Deleting the notice lets the next case start without a box.
        delete menu->Notice();
    }
}

// A document far larger than the guide is not read at all: a box says so
// instead of a window that would take long to fill.
TEST_F(MenuFormTest, AHelpDocumentTooLargeToReadIsSaidInFrench)
{
    FakeOpener desktop;
    // The content is MaxHelpFileSize bytes of filler plus the header and closing group, so it is
    // over the limit.
    WriteBytes(dir / "enorme.doc", "{\\rtf1 " + std::string(MaxHelpFileSize, 'x') + "\\par}");
    auto menu = LoadedMenu();
    menu->Set_Document_Opener(desktop.Opener());
    menu->Set_Help_Document(QString::fromStdString((dir / "enorme.doc").string()));
    QTest::mouseClick(menu->Buttons().Button(4), Qt::LeftButton);
    ASSERT_TRUE(desktop.fail);
    desktop.fail();
    EXPECT_EQ(menu->Help_Window(), nullptr);
    ASSERT_NE(menu->Notice(), nullptr);
    EXPECT_EQ(menu->Notice()->text(),
              "L'aide ne peut pas s'ouvrir\u00a0: le document «\u00a0OVAN - Test du simulateur.doc\u00a0» dépasse "
              "1\u00a0Mo, bien plus que le guide de Kelvo. Réinstaller Kelvo le remettra en place.");
    delete menu->Notice();
}

// The desktop's opener, xdg-open, played by scripts on a PATH of the test's own.
TEST_F(MenuFormTest, TheDesktopsOpenerFailsWhenXdgOpenIsMissingOrEndsInError)
{
    const QByteArray path = qgetenv("PATH");
    // qScopeGuard puts PATH back when the test leaves, even through an ASSERT that returns early.
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    const QString document = QString::fromStdString((dir / "guide du candidat.doc").string());
    const struct {
        const char* script;  // nothing: no xdg-open at all
        bool fails;
    } cases[] = {{nullptr, true}, {"exit 3", true}, {"exit 0", false}, {"kill -9 $$", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script ? c.script : "no xdg-open");
        TempDir bin;
        if (c.script) {
            WriteBytes(bin / "xdg-open",
                       std::string("#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/asked\"\n") + c.script + "\n");
            // owner_all gives the owner read, write and execute, so the script can be run.
            std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        }
        // PATH holds only the case's own folder, so with no script there is no xdg-open to find at
        // all.
        qputenv("PATH", QByteArray::fromStdString(bin.Path().string()));
        QObject owner;
        int failures = 0;
        // Desktop_Opener(&owner) builds an opener whose processes are children of owner; the
        // lambda counts how often failure is reported.
        Desktop_Opener (&owner)(document, [&] { ++failures; });
        if (c.script) {
            // The process ends and is let go.
            QTRY_VERIFY_WITH_TIMEOUT(owner.findChildren<QProcess*>().isEmpty(), 10000);
            // The path is handed over as a file URL, with its spaces percent-encoded as %20.
            EXPECT_EQ(ReadBytes(bin / "asked"), "file://" + (dir / "guide%20du%20candidat.doc").string());
        }
        // A missing opener, a nonzero exit and a killed process each report failure exactly once;
        // exit 0 reports none.
        EXPECT_EQ(failures, c.fails ? 1 : 0);
    }
}

TEST_F(MenuFormTest, AboutBoxIsModalFollowsTheSkinAndKeepsOpenOnTheMailLink)
{
    LinkCatcher links;
    auto menu = LoadedMenu();
    // Index 0 is Air, so the about box must open with that skin in force.
    menu->ComboSkin()->setCurrentIndex(0);
    QTest::mouseClick(menu->Buttons().Button(5), Qt::LeftButton);
    AboutForm* about = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<AboutForm*>(w))
            about = a;
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), "A propos de Kelvo");
    EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(about->size(), QSize(314, 236));
    EXPECT_EQ(about->Buttons().Button(1)->Caption(), "Ok");
    EXPECT_TRUE(LabelTexts(about).contains(QString::fromStdString(About_Version_Text())));

    // Pressed on the link but released off it: the user changed their mind.
    QLabel* mail = about->MailLabel();
    QTest::mousePress(mail, Qt::LeftButton);
    // The release lands 20 pixels right of the label, so no link is opened.
    QTest::mouseRelease(mail, Qt::LeftButton, {}, QPoint(mail->width() + 20, mail->height() / 2));
    EXPECT_TRUE(links.opened.empty());

    QTest::mouseClick(mail, Qt::LeftButton);
    ASSERT_EQ(links.opened.size(), 1);
    EXPECT_EQ(links.opened[0].scheme(), "mailto");
    EXPECT_EQ(links.opened[0].path(), ContactAddress);
    EXPECT_EQ(links.opened[0].query(QUrl::FullyDecoded), "SUBJECT=Simulateur Kelvo");
    // The full link: the mailto scheme, the contact address, and the subject as a query.
    EXPECT_EQ(Mail_Link(), QString("mailto:") + ContactAddress + "?SUBJECT=Simulateur Kelvo");
    EXPECT_TRUE(about->isVisible());

    QPointer<AboutForm> alive(about);
    QTest::mouseClick(about->Buttons().Button(1), Qt::LeftButton);
    // qWait(0) lets the pending close run; sending DeferredDelete then completes the deletion.
    QTest::qWait(0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// Returns the first visible about box among the top-level windows, or null when none is shown.
AboutForm* Open_About_Box()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<AboutForm*>(w); a && a->isVisible())
            return a;
    return nullptr;
}

TEST_F(MenuFormTest, TabShowsTheFocusOnTheButtonsAndSpaceOrEnterPressesIt)
{
    auto menu = LoadedMenu();
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    SkinnedButton* aPropos = menu->Buttons().Button(5);
    const QImage unfocused = aPropos->grab().toImage();

    // Tab goes round the buttons until "A propos" has the focus.
    for (int i = 0; i < 12 && QApplication::focusWidget() != aPropos; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : menu.get(), Qt::Key_Tab);
    // The loop gives up after 12 Tabs, so a focus that never reaches "A propos" fails here instead
    // of looping forever.
    ASSERT_EQ(QApplication::focusWidget(), aPropos);
    // Comparing the grabbed pictures proves the focus is drawn, not just set.
    EXPECT_NE(aPropos->grab().toImage(), unfocused) << "the focus shows";

    const struct {
        Qt::Key press;
        Qt::Key close;
    } cases[] = {{Qt::Key_Space, Qt::Key_Escape}, {Qt::Key_Return, Qt::Key_Return}, {Qt::Key_Enter, Qt::Key_Enter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        QTest::keyClick(aPropos, c.press);
        QPointer<AboutForm> about = Open_About_Box();
        ASSERT_NE(about, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(about));
        // Escape as the close box; Enter and Return as its default button, "Ok".
        QTest::keyClick(about, c.close);
        EXPECT_TRUE(QTest::qWaitFor([&] { return about.isNull(); }));
        // Focus goes back to "A propos" for the next key, since the closed box took it away.
        aPropos->setFocus();
    }
    // The mouse gives no focus: the buttons look as before.
    aPropos->clearFocus();
    // clearFocus comes first, so a focus found afterwards could only come from the right click.
    QTest::mouseClick(menu->Buttons().Button(3), Qt::RightButton);
    EXPECT_FALSE(menu->Buttons().Button(3)->hasFocus());
}

TEST_F(MenuFormTest, AHeldSpaceOrAModifiedKeyPressesNothing)
{
    auto menu = LoadedMenu();
    QSignalSpy options(menu.get(), &MenuForm::OptionsRequested);
    SkinnedButton* button = menu->Buttons().Button(3);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space, Qt::ControlModifier);
    // The last argument marks the event as auto-repeat, as a held Space would send.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QCoreApplication::sendEvent(button, &repeat);
    QTest::keyClick(button, Qt::Key_A);
    // None of the three presses counts: Ctrl+Space, the repeat and the letter A; only the plain
    // Space after them emits once.
    EXPECT_EQ(options.count(), 0);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(options.count(), 1);
}

}  // namespace
}  // namespace kelvo

#include "MenuFormTest.moc"
