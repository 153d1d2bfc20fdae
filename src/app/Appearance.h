// Fonts and language of the whole program.
#pragma once

#include <QFont>
#include <QString>

class QApplication;

namespace kelvo {

// Registers the Tahoma family shipped with the system (when it is there),
// lets "MS Sans Serif" fall back to it and Arial to its metric-compatible
// family, and loads Qt's French texts for the standard buttons.
void Set_Up_Appearance(QApplication& app);

// A font as the layouts give it: family, size in points at 96 dots per inch
// (so that the layouts fit on any screen), bold and underline.
QFont Layout_Font(const QString& family, double points, bool bold = false, bool underline = false);

}  // namespace kelvo
