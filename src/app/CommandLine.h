// The questions the program answers from its command line, before any window,
// lock or setting: "--help", "--version", and an option it does not know.
#pragma once

#include <optional>
#include <string>

namespace kelvo {

// What to print and how to end instead of starting the program.
struct CommandLineAnswer {
    std::string out;  // for standard output
    std::string err;  // for standard error
    int status = 0;   // the exit status
};

// The answer when the arguments ask for the help ("--help", "-h") or the
// version ("--version", "-v"), the first such argument winning, or hold
// anything but the toolkit's own options (-platform xcb, -display :1, ...):
// a French usage line on standard error and status 2. Nothing when the program
// is to start as usual.
std::optional<CommandLineAnswer> Command_Line_Answer(int argc, const char* const* argv);

}  // namespace kelvo
