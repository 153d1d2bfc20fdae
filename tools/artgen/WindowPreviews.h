// Previews of the windows over their pictures: the buttons, labels and texts
// placed where the windows put them, to check that everything reads.
#pragma once

#include <QImage>

#include "Scenes.h"

namespace artgen {

QImage Menu_Preview(const QImage& menu, Skin skin);
QImage Options_Preview(const QImage& panel, Skin skin);
QImage Results_Preview(const QImage& panel, Skin skin);
QImage About_Preview(const QImage& about, Skin skin);

}  // namespace artgen
