// The program's version and the system it runs on, as its windows and its
// command line show them. The version and the release date come from the build;
// the month beside the version on the menu and the About box is part of their
// designed texts.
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

// The answer to "--version": the version, this build's release date as
// "Kelvo 1.3 (16/12/2026)", and a line break.
std::string Version_Line();

}  // namespace kelvo
