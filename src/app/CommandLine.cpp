/*
 * Answers help, version or an unknown option before the program starts, in one pass over the
 * arguments. The toolkit's own options are recognised by name after one or two leading dashes.
 * Those that take a value skip the argument after them, so that value is never taken for an
 * unknown option.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/ProgramInfo.h"

namespace kelvo {

namespace {

constexpr std::string_view Usage = "Utilisation\u00a0: kelvo [--help | --version]\n";

// The options the toolkit takes for itself, with one or two leading dashes;
// those of the first list are followed by a value.
constexpr std::array ToolkitOptionsWithValue = {
    std::string_view("platform"),        std::string_view("platformpluginpath"),
    std::string_view("platformtheme"),   std::string_view("plugin"),
    std::string_view("qwindowgeometry"), std::string_view("geometry"),
    std::string_view("qwindowtitle"),    std::string_view("title"),
    std::string_view("qwindowicon"),     std::string_view("icon"),
    std::string_view("display"),         std::string_view("name"),
    std::string_view("style"),           std::string_view("stylesheet"),
    std::string_view("session"),
};
constexpr std::array ToolkitFlags = {
    std::string_view("reverse"), std::string_view("widgetcount"), std::string_view("nograb"),
    std::string_view("dograb"),  std::string_view("sync"),
};

// True when `arg` begins with "--" or "-" and the rest is one of `names`. "--platform" and
// "-platform" both match; a bare "xcb" never does.
template <std::size_t N>
bool IsIn(const std::array<std::string_view, N>& names, std::string_view arg)
{
    if (arg.starts_with("--"))
        arg.remove_prefix(2);
    else if (arg.starts_with("-"))
        arg.remove_prefix(1);
    else
        return false;
    return std::find(names.begin(), names.end(), arg) != names.end();
}

}  // namespace

std::optional<CommandLineAnswer> Command_Line_Answer(int argc, const char* const* argv)
{
    std::optional<std::string_view> unknown;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Help and version win even over an earlier unknown option: "kelvo --bogus -v" prints the
        // version with status 0.
        if (arg == "--help" || arg == "-h")
            return CommandLineAnswer{std::string(Usage) +
                                         "Entraînement au test de coordination psychomotrice des pilotes\u00a0; "
                                         "sans option, ouvre le menu.\n",
                                     "", 0};
        if (arg == "--version" || arg == "-v")
            return CommandLineAnswer{Version_Line(), "", 0};
        // A value option last on the line has no value to skip, so it falls through and counts as
        // unknown: "kelvo -platform" ends with status 2.
        if (IsIn(ToolkitOptionsWithValue, arg) && i + 1 < argc)
            ++i;
        else if (!IsIn(ToolkitFlags, arg) && !unknown)
            unknown = arg;
    }
    // Only the first unknown argument is named. Standard output stays empty and the status is 2.
    if (unknown)
        return CommandLineAnswer{
            "", "kelvo\u00a0: option inconnue «\u00a0" + std::string(*unknown) + "\u00a0»\n" + std::string(Usage), 2};
    return std::nullopt;
}

}  // namespace kelvo
