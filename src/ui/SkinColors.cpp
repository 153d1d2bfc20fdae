#include "ui/SkinColors.h"

#include <algorithm>
#include <string>

namespace kelvo {

void Build_Skin_Colors(Skin& skin)
{
    // The leading blank of the second text gives every colour the same
    // 9-character stride across the joined text.
    const std::string text = std::string(
                                 "&HFBCC8C &HE6A544 &HA87E02 &HFFFFFF &HE8BD77 &H80C0FF &HFBCC8C &HA87E02 &HE6A544") +
                             " &H3DD873 &H37B834 &H159100 &HFFFFFF &H2BCA4A &H80C0FF &H3DD873 &H159100 &H37B834";
    for (int type = 1; type <= 2; ++type) {
        for (int slot = 1; slot <= 9; ++slot) {
            const size_t position = static_cast<size_t>(81 * type + 9 * slot - 89);  // counted from 1
            const std::string field = text.substr(position - 1, 8);                  // "&HBBGGRR"
            skin.SkinColors[type][slot] = static_cast<uint32_t>(std::stoul(field.substr(2), nullptr, 16));
        }
    }
}

int First_Slot(ButtonLook look)
{
    switch (look) {
    case ButtonLook::Rest:
        return 1;
    case ButtonLook::Hover:
        return 4;
    case ButtonLook::Pressed:
        return 7;
    }
    return 1;
}

uint32_t Readable_Button_Colour(int picture, int slot)
{
    // 0x00BBGGRR. At rest a deep face framed by the skin's own face colour;
    // under the mouse a lighter face in the skin's orange frame; pressed the
    // deepest face in the rest face's frame.
    static constexpr uint32_t Colours[2][9] = {
        {0xFFFFFF, 0x9C5A1C, 0xE6A544, 0xFFFFFF, 0xB56D2A, 0x80C0FF, 0xFFFFFF, 0x733D0A, 0x9C5A1C},  // "Air"
        {0xFFFFFF, 0x1E611B, 0x37B834, 0xFFFFFF, 0x2B7F27, 0x80C0FF, 0xFFFFFF, 0x144A12, 0x1E611B},  // "Terre"
    };
    return Colours[picture == 1 ? 0 : 1][std::clamp(slot, 1, 9) - 1];
}

uint32_t Menu_Label_Colour(int16_t skin)
{
    return skin == 1 ? 0x808080u : 0xFFFFFFu;
}

uint32_t Foot_Label_Colour(int16_t skin)
{
    return skin == 1 ? 0x3C1E0Au : 0xFFFFFFu;
}

}  // namespace kelvo
