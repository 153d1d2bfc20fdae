// The program's version and the system it runs on, as its windows and its
// command line show them. The version and its release month come from the build.
#pragma once

#include <string>

namespace kelvo {

// "1.3".
std::string Program_Version();

// The name of the system the program was built for and runs on: "Linux".
std::string System_Name();

// The name of the program's desktop entry, icon and desktop metadata.
std::string Desktop_Id();

// The menu's corner: "v1.3 - 07/2005".
std::string Menu_Version_Text();

// The About box: the release month, a line break, "Kelvo v1.3 pour Linux".
std::string About_Version_Text();

// The answer to "--version": "Kelvo 1.3 (07/2005)" and a line break.
std::string Version_Line();

}  // namespace kelvo
