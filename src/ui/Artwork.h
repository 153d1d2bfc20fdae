// The program's own pictures, embedded as resources.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace kelvo {

// The pointing hand over every button, list, scroll bar and link.
QCursor HandCursor();
// The invisible pointer of the test window.
QCursor BlankCursor();
// The icon of the program's windows.
QIcon WindowIcon();

// The six skin pictures, indexed by skin (1 "Air", 2 "Terre"). The menu holds
// them; the other windows borrow them for their backgrounds.
struct SkinPictures {
    QPixmap SkinImg[3];   // 800 x 500, the menu
    QPixmap SkinImg2[3];  // 400 x 400, the options, Réglages, results and progress windows, the report banner
    QPixmap SkinImg3[3];  // 314 x 236, the About box

    static SkinPictures Load();
};

}  // namespace kelvo
