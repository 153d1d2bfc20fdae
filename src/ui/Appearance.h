// Fonts and language of the whole program.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

class QApplication;

namespace kelvo {

// Registers the Tahoma family shipped with the system (when it is there),
// lets "MS Sans Serif" fall back to it and Arial to its metric-compatible
// family, and loads Qt's French texts for the standard buttons.
void Set_Up_Appearance(QApplication& app);

// A font as the layouts give it: family, size in points at 96 dots per inch
// (so that the layouts fit on any screen), bold and underline.
QFont Layout_Font(const QString& family, double points, bool bold = false, bool underline = false);

// A colour written 0x00BBGGRR (red in the low byte), as the layouts give them.
inline QColor Bgr(uint32_t c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace kelvo
