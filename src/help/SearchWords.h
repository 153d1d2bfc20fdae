// The words the help window's search looks for. Kelvo's texts call each
// thing by one name ("manette" for a joystick), but a reader types the name
// they know: the search looks for every name of the same thing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// `typed` lower-cased, without its accents and without blanks around it:
// "Échap " gives "echap". UTF-8 in and out; characters other than the Latin
// letters with accents stand for themselves.
std::string Folded_Word(std::string_view typed);

// What to look for when `typed` is searched: `typed` itself first, then the
// other names of the same thing ("joystick" gives "joystick", "manette",
// "contrôleur"). A plural finds the singular's names; a word of no group
// gives itself alone. Accents and capitals do not matter.
std::vector<std::string> Search_Words(std::string_view typed);

}  // namespace kelvo
