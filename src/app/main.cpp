#include <QApplication>
#include <cstdio>

#include "app/Appearance.h"
#include "app/Artwork.h"
#include "app/CommandLine.h"
#include "app/MenuForm.h"
#include "app/Navigation.h"
#include "app/ProgramInfo.h"
#include "app/SingleInstance.h"
#include "platform/PlatformServices.h"
#include "platform/PointerWarp.h"
#include "settings/Settings.h"

int main(int argc, char** argv)
{
    // "--help" and "--version" are answered without a display, and without
    // the lock or the settings of a copy that may be running.
    if (const auto answer = kelvo::Command_Line_Answer(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }

    // A second copy ends at once: no window, the settings untouched.
    if (!kelvo::Claim_Single_Instance())
        return 0;

    // The pointer can only be moved by the program under X11 (XWayland on a
    // Wayland desktop); the choice is made before the application exists.
    kelvo::Prefer_X11_For_Pointer_Warp();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelvo");
    QApplication::setApplicationVersion(QString::fromStdString(kelvo::Program_Version()));
    // Ties the windows to the installed desktop entry, and so to its icon.
    QApplication::setDesktopFileName(QString::fromStdString(kelvo::Desktop_Id()));
    QApplication::setWindowIcon(kelvo::WindowIcon());
    kelvo::Set_Up_Appearance(app);
    kelvo::Set_Program_Path(QCoreApplication::applicationFilePath().toStdString());

    kelvo::PlatformServices services;
    kelvo::MenuForm menu(services.Input());
    kelvo::Wire_Windows(menu, services);
    menu.Load();
    menu.show();
    return QApplication::exec();
}
