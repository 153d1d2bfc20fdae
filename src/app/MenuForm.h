// The main menu: the program's first window and its hub.
#pragma once

#include <QMessageBox>
#include <QPointer>

#include "app/DocumentOpener.h"
#include "common/Divers.h"
#include "platform/InputServices.h"
#include "ui/Artwork.h"
#include "ui/SkinnedWindow.h"

class QComboBox;
class QLabel;
class QTimer;

namespace kelvo {

class HelpForm;

class MenuForm : public SkinnedWindow {
    Q_OBJECT
public:
    // The menu over the program's state `divers`; `joysticks` are probed at
    // the start-up, and again whenever one is plugged in or pulled out.
    MenuForm(Divers& divers, Joysticks& joysticks);

    // The start-up: skin colours, settings, saved skin, joysticks. Runs once.
    // What the settings have to tell (a file refused or set aside) waits for
    // the menu to come on screen (Show_Notice).
    void Load();

    const SkinPictures& Pictures() const { return pictures_; }
    QComboBox* ComboSkin() const { return comboSkin_; }

    // Path of the help document: beside the executable, or installed with the
    // program's data.
    static QString Help_Document_Path();

    // "Aide" hands the help document to `opener`, the desktop's by default.
    // When it cannot open it, the help window reads it; when that cannot
    // either, a notice says so.
    void Set_Document_Opener(DocumentOpener opener) { openDocument_ = std::move(opener); }
    // The document "Aide" shows: Help_Document_Path() unless set.
    void Set_Help_Document(const QString& path) { helpDocument_ = path; }
    HelpForm* Help_Window() const;

    // Something the user is to be told once, in a box over the menu that does
    // not stop the program: at once when the menu is on screen, else when it
    // first comes on screen, after whatever else waits to be told. "" tells
    // nothing.
    void Show_Notice(const QString& text);
    // A settings write failed (Settings_Write_Failure): told the first time
    // in the session only.
    void Tell_Settings_Not_Saved();
    QMessageBox* Notice() const { return notice_; }

signals:
    // "Epreuve 1" / "Epreuve 2": NumEpreuve is set, the gains are computed and
    // the menu is hidden; the test window is to be shown.
    void TestRequested();
    // "Options": the options dialog is to be shown, modal over the menu.
    void OptionsRequested();
    // "Progression": the menu is hidden; the progress window is to be shown.
    void ProgressRequested();
    // "Entraînement": the gains are computed; the practice dialog is to be
    // shown, modal over the menu.
    void PracticeRequested();

protected:
    void Paint_Over(QPainter& painter) override;
    void showEvent(QShowEvent* event) override;

private:
    void Skin_Change(int entry);
    void Run_Command(int button);
    void Open_Help();
    void Open_Help_Window();
    void Open_About();
    void Open_Notice();

    Divers& divers_;
    Joysticks& joysticks_;
    uint32_t joystickChanges_ = 0;
    QTimer* joystickTimer_ = nullptr;
    SkinPictures pictures_;
    QComboBox* comboSkin_;
    QLabel* comboLabel_;
    QLabel* versionLabel_;
    QString pendingNotice_;
    bool settingsFailureTold_ = false;
    QPointer<QMessageBox> notice_;
    DocumentOpener openDocument_;
    QString helpDocument_ = Help_Document_Path();
    QPointer<HelpForm> help_;
};

}  // namespace kelvo
