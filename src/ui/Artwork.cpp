/*
 * Builds the program's cursors, window icon and skin pictures from embedded resources, falling
 * back to the system's pointing hand when the hand picture is missing.
 */
#include "ui/Artwork.h"

namespace kelvo {

QCursor HandCursor()
{
    const QPixmap hand(":/cursors/hand.png");
    // The hotspot sits at pixel (10, 5) of the picture.
    return hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 10, 5);
}

QCursor BlankCursor()
{
    return QCursor(Qt::BlankCursor);
}

QIcon WindowIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/kelvo_%1.png").arg(size), QSize(size, size));
    return icon;
}

SkinPictures SkinPictures::Load()
{
    SkinPictures p;
    // Slot 0 stays unloaded, so the pictures are indexed by skin number, 1 or 2.
    const char* names[3] = {nullptr, "air", "terre"};
    for (int skin = 1; skin <= 2; ++skin) {
        p.SkinImg[skin].load(QString(":/skins/menu_%1.jpg").arg(names[skin]));
        p.SkinImg2[skin].load(QString(":/skins/panel_%1.jpg").arg(names[skin]));
        p.SkinImg3[skin].load(QString(":/skins/about_%1.jpg").arg(names[skin]));
    }
    return p;
}

}  // namespace kelvo
