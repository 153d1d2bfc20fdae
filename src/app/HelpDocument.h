// Where the help document is: beside the program in a build or a portable
// copy, with the program's data once installed.
#pragma once

#include <filesystem>

namespace kelvo {

inline constexpr const char* HelpDocumentName = "OVAN - Test du simulateur.doc";

// The help document for a program in `programFolder`: the one beside it when
// there is one, else the installed one (share/kelvo next to bin/) when there
// is one, else the path beside the program, which does not exist.
std::filesystem::path Find_Help_Document(const std::filesystem::path& programFolder);

}  // namespace kelvo
