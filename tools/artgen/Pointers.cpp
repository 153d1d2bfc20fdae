/*
 * Turns a character picture into a 32 x 32 pointer image pixel by pixel, and makes a fully empty
 * image of the same size.
 */
#include "Pointers.h"

#include <array>

namespace artgen {
namespace {

// X outline, o fill, . transparent. The fingertip pixel under the outline is (10, 5).
constexpr std::array<const char*, 32> kHand = {
    "................................", "................................", "................................",
    "................................", ".........XXXX...................", "........XooooX..................",
    "........XooooX..................", "........XooooX..................", "........XooooX..................",
    "........XooooX..................", "........XooooXXXX...............", "........XooooXoooXXXX...........",
    "........XooooXoooXoooXXX........", "........XooooXoooXoooXooX.......", "........XooooXoooXoooXoooX......",
    "...XXXX.XooooooooooooooooX......", "..XooooXXooooooooooooooooX......", "..XoooooXooooooooooooooooX......",
    "..XoooooooooooooooooooooX.......", "...XooooooooooooooooooooX.......", "...XooooooooooooooooooooX.......",
    "....XoooooooooooooooooooX.......", ".....XooooooooooooooooooX.......", "......XooooooooooooooooX........",
    ".......XoooooooooooooooX........", ".......XoooooooooooooooX........", ".......XXXXXXXXXXXXXXXXX........",
    ".......XoooooooooooooooX........", ".......XXXXXXXXXXXXXXXXX........", "................................",
    "................................", "................................",
};

}  // namespace

QImage Hand_Pointer()
{
    // Format_ARGB32 is not premultiplied, so the qRgba values go in exactly as written.
    QImage hand(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Each row string must hold at least 32 characters. Any character other than X or o
            // becomes a fully transparent pixel.
            const char c = kHand[static_cast<std::size_t>(y)][x];
            hand.setPixel(x, y,
                          c == 'X'   ? qRgba(0, 0, 0, 255)
                          : c == 'o' ? qRgba(255, 255, 255, 255)
                                     : qRgba(0, 0, 0, 0));
        }
    return hand;
}

QImage Blank_Pointer()
{
    QImage blank(32, 32, QImage::Format_ARGB32);
    // A new QImage's pixel data is uninitialised, so this fill is what makes the pointer
    // invisible.
    blank.fill(Qt::transparent);
    return blank;
}

}  // namespace artgen
