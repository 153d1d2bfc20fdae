// Where everything of the test window sits, in the pixels of the 1024 x 768
// screen the layout was drawn for. On another screen the window scales this
// whole space uniformly and centres it (EcranForm::LayoutTransform).
#pragma once

#include <QPointF>
#include <QRect>
#include <QString>
#include <cstdint>

namespace kelvo {

inline constexpr int LayoutWidth = 1024;
inline constexpr int LayoutHeight = 768;

// Fixed elements of the run.
inline constexpr QRect CadreRect{60, 80, 900, 668};
inline constexpr uint32_t CadreColour = 0x008080;
inline constexpr QRect Rep1Rect{70, 97, 70, 636};                                     // track of indicator 2
inline constexpr QRect Rep2Rect{70, 384, 70, 64};                                     // target window of indicator 2
inline constexpr QPoint Rep3Left{518, 413}, Rep3Apex{548, 383}, Rep3Right{578, 413};  // caret over indicator 3
inline constexpr int OutlineWidth = 2;
inline constexpr int MarkLineWidth = 2;
inline constexpr int IndicatorLineWidth = 3;
inline constexpr uint32_t Indic1Colour = 0xFF0000;
inline constexpr uint32_t Indic2Colour = 0x00FF00;
inline constexpr uint32_t Indic3Colour = 0x0000FF;

// Labels.
inline constexpr QPoint Label1Place{65, 750};
// Label1 sizes itself to its text; this box holds it with room to spare.
inline constexpr QRect Label1Box{65, 750, 320, 18};
inline constexpr QRect ChronoRect{910, 748, 57, 25};
inline constexpr QRect NombreRect{815, 80, 121, 105};

// The memorisation panel DiodeFrame(0) and what it holds, panel-relative.
inline constexpr QRect PanelRect{404, 264, 215, 239};
inline constexpr QRect PanelInstructionRect{12, 8, 191, 55};
inline constexpr QRect PanelOutlineRect{6, 6, 205, 230};

// The answer keypad Clavier and what it holds, keypad-relative.
inline constexpr QRect ClavierRect{393, 219, 238, 329};
inline constexpr QRect ClavierOutlineRect{6, 4, 225, 320};
inline constexpr QRect InstrucRect{14, 36, 209, 25};
inline constexpr QRect ClavierEcranRect{30, 68, 177, 41};
inline constexpr uint32_t ClavierEcranColour = 0xE0E0E0;
inline constexpr uint32_t QuitterTextColour = 0x404040;

// Texts shown by the window.
inline const QString Label1Text = QStringLiteral("Appuyez sur ECHAP pour quitter");
inline const QString PanelInstructionText = QStringLiteral("Vous avez 5 secondes pour mémoriser la forme suivante");
// A practice run without the pattern: the panel only says the run is coming.
inline const QString PanelPracticeText = QStringLiteral("L'entraînement commence dans 5 secondes");
inline const QString QuitterTooltip = QStringLiteral("Revenir au menu");

// Key `key` (0..12) in window layout pixels.
QRect Key_Rect(int key);
// The key under a layout point, or -1.
int Key_At(QPointF point);
// The caption of a key: the digit, "<", "Ok" or "Quitter".
QString Key_Caption(int key);

}  // namespace kelvo
