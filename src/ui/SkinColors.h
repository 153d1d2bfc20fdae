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

}  // namespace kelvo
