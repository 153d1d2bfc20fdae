// The colours of the two skins, "Air" (1) and "Terre" (2).
#pragma once

#include <cstdint>

#include "common/Divers.h"
#include "ui/ButtonBoard.h"

namespace kelvo {

// Fills SkinColors from the two colour texts, nine colours per skin in slot
// order: rest text, fill, border; hover text, fill, border; pressed text,
// fill, border. Colours are 0x00BBGGRR.
void Build_Skin_Colors(Skin& skin);

// 1 or 2: the skin whose colours and pictures are shown ("Terre" for any
// value but 1).
inline int Skin_Picture(const Skin& skin)
{
    return skin.SkinType == 1 ? 1 : 2;
}

// The first of the three slots of a look: 1 rest, 4 hover, 7 pressed.
int First_Slot(ButtonLook look);

// Colour of "Skin :" and of the version text on the menu.
uint32_t Menu_Label_Colour(int16_t skin);

// Colour of the labels Kelvo's own windows put on the foot of their picture
// (a page number, a count, the search's words): dark blue on the light foot
// of "Air", white on the camouflage of "Terre", at least 4.5:1 from it.
uint32_t Foot_Label_Colour(int16_t skin);

// Which colours a skinned button takes: those of the skin's table (the buttons
// of the menu, the options, the results and the About box), or Kelvo's own
// readable ones (every other button, on those windows too).
enum class ButtonColours { Skin, Readable };

// Kelvo's own buttons: the skin's three looks on deeper faces, under white
// captions that stand out from them at least 4.5:1 (7:1 at rest), so that
// they read on the light foot of the "Air" picture as on the camouflage of
// "Terre". `picture` 1 or 2, `slot` 1 to 9 as in SkinColors.
uint32_t Readable_Button_Colour(int picture, int slot);

}  // namespace kelvo
