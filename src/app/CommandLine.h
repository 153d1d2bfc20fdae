// The two questions the program answers from its command line, before any
// window, lock or setting: "--help" and "--version".
#pragma once

#include <optional>
#include <string>

namespace kelvo {

// What to print, ending in a line break, when the arguments ask for the help
// ("--help", "-h") or the version ("--version", "-v"); the first such argument
// wins. Nothing when the program is to start as usual: every other argument is
// left to the toolkit, which takes its own (-platform, -display, ...).
std::optional<std::string> Command_Line_Answer(int argc, const char* const* argv);

}  // namespace kelvo
