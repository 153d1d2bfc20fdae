#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/MenuForm.h"
#include "app/Navigation.h"
#include "app/ProgramInfo.h"
#include "app/SingleInstance.h"
#include "app/WakeListener.h"
#include "help/window/PresentationForm.h"
#include "history/HistoryFile.h"
#include "platform/PlatformServices.h"
#include "platform/PointerWarp.h"
#include "settings/Settings.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"

int main(int argc, char** argv)
{
    // "--help", "--version" and an unknown option are answered without a
    // display, and without the lock or the settings of a copy that may be running.
    if (const auto answer = kelvo::Command_Line_Answer(argc, argv)) {
        std::fputs(answer->out.c_str(), stdout);
        std::fputs(answer->err.c_str(), stderr);
        return answer->status;
    }

    // A second copy ends at once: no window, the settings untouched; the
    // running copy brings its window forward.
    if (!kelvo::Claim_Single_Instance()) {
        kelvo::Wake_Running_Copy();
        return 0;
    }

    // The pointer can only be moved by the program under X11 (XWayland on a
    // Wayland desktop); the choice is made before the application exists.
    kelvo::Prefer_X11_For_Pointer_Warp();
    kelvo::DisplayCheck displayCheck;
    QApplication app(argc, argv);
    displayCheck.Display_Reached();
    QApplication::setApplicationName("Kelvo");
    QApplication::setApplicationVersion(QString::fromStdString(kelvo::Program_Version()));
    // Ties the windows to the installed desktop entry, and so to its icon.
    QApplication::setDesktopFileName(QString::fromStdString(kelvo::Desktop_Id()));
    QApplication::setWindowIcon(kelvo::WindowIcon());
    kelvo::Set_Up_Appearance(app);
    kelvo::Set_Program_Path(QCoreApplication::applicationFilePath().toStdString());

    kelvo::PlatformServices services;
    kelvo::Divers divers;
    // The history file beside the settings; one that cannot be used, at
    // start or later, is told over the menu and never stops the program.
    const kelvo::HistoryOpening history = kelvo::Open_Program_History();
    kelvo::MenuForm menu(divers, services.Input().joysticks);
    history.history->On_Notice([&menu](const std::string& text) { menu.Show_Notice(QString::fromStdString(text)); });
    kelvo::Wire_Windows(menu, divers,
                        {services.Input(), services.Midi(), kelvo::Clock_Seeded_Randoms(), *history.history});
    menu.Load();
    menu.Show_Notice(QString::fromStdString(history.notice));
    menu.Show_Notice(QString::fromStdString(kelvo::No_Lock_Notice()));
    menu.show();
    // A second start brings forward the window last used: the menu, a test,
    // the results or any other, even minimised.
    QPointer<QWindow> lastUsed;
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, [&lastUsed](QWindow* w) {
        if (w)
            lastUsed = w;
    });
    kelvo::WakeListener wake(kelvo::Wake_Address(kelvo::Lock_File_In_Use()));
    QObject::connect(&wake, &kelvo::WakeListener::Woken, [&lastUsed, &menu] {
        QWindow* window = lastUsed && lastUsed->isVisible() ? lastUsed.data() : menu.windowHandle();
        if (!window || !window->isVisible())
            return;
        if (window->windowStates() & Qt::WindowMinimized)
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->raise();
        window->requestActivate();
    });
    // A first start, with no run kept yet: the presentation is offered. A
    // test or Progression started from the menu ends it.
    if (kelvo::First_Start(history)) {
        const auto present = [&menu, &divers] {
            QWidget* presentation = kelvo::Open_Presentation(&menu, divers.skin, menu.Pictures());
            for (const auto leaves : {&kelvo::MenuForm::TestRequested, &kelvo::MenuForm::ProgressRequested})
                QObject::connect(&menu, leaves, presentation, &QWidget::close);
        };
        // Once the notice over the menu, if any, is answered: the
        // presentation would cover it, and the notice keeps it from a click.
        if (QMessageBox* notice = menu.Notice())
            QObject::connect(notice, &QDialog::finished, &menu, present);
        else
            present();
    }
    return QApplication::exec();
}
