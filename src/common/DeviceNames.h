// The names of the devices a command is worked with, as the device lists and
// the history write them.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

// "Aucun", "Souris", "Clavier", then "Controleur 1" to "Controleur 4" for
// codes 3 to 6; "-vide-" for a number that is no device code.
std::string Device_Name(int16_t code);

}  // namespace kelvo
