#include "settings/Settings.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "settings/ProfileFile.h"

namespace fs = std::filesystem;

namespace kelvo {

namespace {

fs::path& ProgramPath()
{
    static fs::path path = [] {
        std::error_code ec;
        fs::path self = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path("kelvo") : self;
    }();
    return path;
}

fs::path UserConfigFolder()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "kelvo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "kelvo";
    return {};
}

}  // namespace

void Set_Program_Path(const fs::path& executable)
{
    ProgramPath() = executable;
}

fs::path Settings_File_Path()
{
    const fs::path& exe = ProgramPath();
    const fs::path name = exe.stem().string() + ".ini";
    fs::path folder = exe.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    if (fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0)
        return folder / name;
    const fs::path user = UserConfigFolder();
    return user.empty() ? folder / name : user / name;
}

std::string Read_Ini(std::string_view section, std::string_view key)
{
    return ReadProfileString(Settings_File_Path(), section, key);
}

std::string Write_Ini(std::string_view section, std::string_view key, std::string_view value)
{
    const fs::path file = Settings_File_Path();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    return WriteProfileString(file, section, key, value) ? "1" : "0";
}

}  // namespace kelvo
