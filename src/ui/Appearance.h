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

// The layouts' colours, written as Bgr takes them.
namespace palette {
inline constexpr uint32_t White = 0xFFFFFF;
inline constexpr uint32_t LightGrey = 0xC0C0C0;
inline constexpr uint32_t Grey = 0x808080;
inline constexpr uint32_t Yellow = 0x00FFFF;
inline constexpr uint32_t Orange = 0x80C0FF;
inline constexpr uint32_t Red = 0x0000FF;
inline constexpr uint32_t Green = 0x00FF00;
inline constexpr uint32_t Blue = 0xFF0000;
}  // namespace palette

}  // namespace kelvo
