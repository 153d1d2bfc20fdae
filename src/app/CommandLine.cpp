#include "app/CommandLine.h"

#include <string_view>

#include "app/ProgramInfo.h"

namespace kelvo {

std::optional<std::string> Command_Line_Answer(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return "Utilisation : kelvo [--help | --version]\n"
                   "Entraînement au test de coordination psychomotrice des pilotes ; sans option, ouvre le menu.\n";
        if (arg == "--version" || arg == "-v")
            return Version_Line();
    }
    return std::nullopt;
}

}  // namespace kelvo
