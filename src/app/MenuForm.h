// The main menu: the program's first window and its hub.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "app/Artwork.h"

class QComboBox;
class QLabel;

namespace kelvo {

class SkinnedButtonSet;
struct InputServices;

class MenuForm : public QWidget {
    Q_OBJECT
public:
    explicit MenuForm(InputServices& input);

    // The start-up: skin colours, settings, saved skin, joysticks. Runs once.
    void Load();

    const SkinPictures& Pictures() const { return pictures_; }
    SkinnedButtonSet& Buttons() { return *buttons_; }
    QComboBox* ComboSkin() const { return comboSkin_; }

    // Path of the help document: beside the executable, or installed with the
    // program's data.
    static QString Help_Document_Path();

signals:
    // "Epreuve 1" / "Epreuve 2": NumEpreuve is set, the gains are computed and
    // the menu is hidden; the test window is to be shown.
    void TestRequested();
    // "Options": the options dialog is to be shown, modal over the menu.
    void OptionsRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    void Skin_Change(int entry);
    void Run_Command(int button);
    void Open_Help();
    void Open_About();

    InputServices& input_;
    SkinPictures pictures_;
    QPixmap canvas_;  // what is painted on the window persists here
    SkinnedButtonSet* buttons_;
    QComboBox* comboSkin_;
    QLabel* comboLabel_;
    QLabel* versionLabel_;
};

}  // namespace kelvo
