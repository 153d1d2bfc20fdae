#include "settings/Settings.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "common/NumberText.h"
#include "settings/SafeFile.h"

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

}  // namespace

fs::path Program_Folder()
{
    const fs::path folder = ProgramPath().parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

namespace {

// A system install: the program in a bin/ folder with its data in
// ../share/kelvo. Even root must not write its settings there.
bool InstalledLayout(const fs::path& folder)
{
    std::error_code ec;
    return folder.filename() == "bin" && fs::is_directory(folder.parent_path() / "share" / "kelvo", ec);
}

fs::path FileName()
{
    return ProgramPath().stem().string() + ".ini";
}

std::string& LastFailure()
{
    static std::string text;
    return text;
}

// Why a write of `file` failed, from the errno it left.
std::string Why_Not_Written(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "le disque est plein";
    case EACCES:
    case EPERM:
    case EROFS:
        return "ce compte ne peut pas écrire dans ce dossier";
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY:
        return "le nom de son fichier temporaire est déjà pris";
    default:
        return "l'écriture du fichier a échoué";
    }
}

bool Failed(const fs::path& file, const std::string& why)
{
    LastFailure() = "Les réglages n'ont pas pu être enregistrés dans « " + file.string() + " » : " + why +
                    ". Les changements restent en vigueur jusqu'à la fermeture de Kelvo.";
    return false;
}

}  // namespace

fs::path User_Config_Folder()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "kelvo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "kelvo";
    return {};
}

std::optional<int32_t> Whole_In(const std::string& text, int32_t lo, int32_t hi)
{
    const auto number = Text_To_Number(text);
    if (!number)
        return std::nullopt;
    const double v = std::nearbyint(*number);
    if (!(v >= lo && v <= hi))
        return std::nullopt;
    return static_cast<int32_t>(v);
}

void Set_Program_Path(const fs::path& executable)
{
    ProgramPath() = executable;
}

fs::path Settings_Folder()
{
    const fs::path folder = Program_Folder();
    std::error_code ec;
    if (fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0 && !InstalledLayout(folder))
        return folder;
    const fs::path user = User_Config_Folder();
    return user.empty() ? folder : user;
}

fs::path Settings_File_Path()
{
    const fs::path file = Settings_Folder() / FileName();
    const fs::path beside = Program_Folder() / FileName();
    if (!Name_Taken(file) && Name_Taken(beside))
        return beside;
    return file;
}

std::string Read_Ini(std::string_view section, std::string_view key)
{
    return ReadProfileString(Settings_File_Path(), section, key);
}

std::string Write_Ini(std::string_view section, std::string_view key, std::string_view value)
{
    const ProfileEntry entry{section, key, value};
    return Write_Ini_Entries({&entry, 1}) ? "1" : "0";
}

bool Write_Ini_Entries(std::span<const ProfileEntry> entries)
{
    const fs::path from = Settings_File_Path();
    const fs::path to = Settings_Folder() / FileName();
    auto bytes = ReadProfileFile(from);
    if (!bytes) {
        if (from == to)  // never replace a file that could not be read whole
            return Failed(to, "le fichier en place ne peut pas être lu");
        // The file left in the read-only folder cannot be carried over; the
        // new one starts afresh and the old one stays where it is.
        bytes.emplace();
    }
    SetProfileStrings(*bytes, entries);
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    if (!ReplaceFile(to, *bytes))
        return Failed(to, Why_Not_Written(errno));
    LastFailure().clear();
    return true;
}

const std::string& Settings_Write_Failure()
{
    return LastFailure();
}

bool Set_Aside_Oversized_Settings()
{
    const fs::path file = Settings_File_Path();
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size <= MaxProfileFileSize)
        return false;
    // A link is moved aside itself; the file it points to is left alone.
    fs::rename(file, Aside_Path(file), ec);
    return true;
}

}  // namespace kelvo
