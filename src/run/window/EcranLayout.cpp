/*
 * Turns keypad key numbers into layout rectangles and captions, and a layout point back into a
 * key; keypad-relative places are shifted by ClavierRect's corner.
 */
#include "run/window/EcranLayout.h"

#include "run/Keypad.h"

namespace kelvo {

namespace {

constexpr int KeyWidth = 49;
constexpr int KeyHeight = 41;
constexpr int KeyColumns[3] = {30, 94, 158};
constexpr int KeyRows[4] = {124, 172, 220, 268};
constexpr QRect QuitterRect{166, 12, 57, 17};

}  // namespace

QRect Key_Rect(int key)
{
    QRect r;
    if (key == KeyQuit) {
        r = QuitterRect;
    } else if (key >= 1 && key <= 9) {
        // 7 8 9 on the top row down to 1 2 3.
        const int row = 2 - (key - 1) / 3;
        // Example: key 7 gives row 2 − 2 = 0 and column 0, so (30, 124), which becomes (423, 343)
        // after the shift.
        r = QRect(KeyColumns[(key - 1) % 3], KeyRows[row], KeyWidth, KeyHeight);
    } else if (key == 0 || key == KeyBackspace || key == KeyOk) {
        const int column = key == 0 ? 0 : key - 9;
        r = QRect(KeyColumns[column], KeyRows[3], KeyWidth, KeyHeight);
    } else {
        // Any other key gets an empty rectangle, returned without the shift.
        return {};
    }
    return r.translated(ClavierRect.topLeft());
}

int Key_At(QPointF point)
{
    // The key rectangles do not overlap, so the first match is the only one; a point outside all
    // of them gives -1.
    for (int key = 0; key < KeypadKeyCount; ++key)
        if (QRectF(Key_Rect(key)).contains(point))
            return key;
    return -1;
}

QString Key_Caption(int key)
{
    switch (key) {
    case KeyBackspace:
        return QStringLiteral("<");
    case KeyOk:
        return QStringLiteral("Ok");
    case KeyQuit:
        return QStringLiteral("Quitter");
    default:
        return QString::number(key);
    }
}

}  // namespace kelvo
