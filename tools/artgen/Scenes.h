// The six skin pictures, composed from the sky, the camouflage, the
// helicopters, the logo and the emblem.
#pragma once

#include <QImage>

namespace artgen {

enum class Skin { Air, Terre };

QImage Menu_Picture(Skin skin);   // 800 x 500, main menu
QImage Panel_Picture(Skin skin);  // 400 x 400, options dialog and results window
QImage About_Picture(Skin skin);  // 314 x 236, About box

}  // namespace artgen
