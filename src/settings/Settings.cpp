#include "settings/Settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "common/NumberText.h"
#include "settings/OwnFile.h"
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

// Why a write of `file` failed, from the errno it left: the settings file is
// written through a temporary file of a fixed name, which a folder may hold.
std::string Why_Not_Written(int error)
{
    if (error == EEXIST || error == EISDIR || error == ENOTEMPTY)
        return "le nom de son fichier temporaire est déjà pris";
    return Write_Failure_Cause(error);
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

namespace {

// What stands at the settings file's name in the executable's folder. In a
// folder other accounts can write, anything but this account's own regular
// file, under its one name, may have been put there by another account:
// a link, a FIFO, a file of theirs. In the account's own folder a link is
// the user's doing and is followed; only what is no regular file is refused.
FileUse BesideUse()
{
    const fs::path file = Program_Folder() / FileName();
    if (Folder_Shared(Program_Folder()))
        return Check_Own_File(file);
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return FileUse::Missing;
    return S_ISREG(st.st_mode) ? FileUse::Usable : FileUse::NotRegular;
}

bool Refused(FileUse use)
{
    return use != FileUse::Usable && use != FileUse::Missing;
}

bool ProgramFolderWritable()
{
    const fs::path folder = Program_Folder();
    std::error_code ec;
    return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0 && !InstalledLayout(folder);
}

}  // namespace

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
    if (ProgramFolderWritable() && !Refused(BesideUse()))
        return folder;
    const fs::path user = User_Config_Folder();
    return user.empty() ? folder : user;
}

fs::path Settings_File_Path()
{
    const fs::path file = Settings_Folder() / FileName();
    const fs::path beside = Program_Folder() / FileName();
    if (!Name_Taken(file) && Name_Taken(beside) && !Refused(BesideUse()))
        return beside;
    return file;
}

std::string Refused_Settings_Notice()
{
    const FileUse use = BesideUse();
    if (!Refused(use))
        return {};
    const fs::path user = User_Config_Folder();
    // A file in a folder that cannot be written is only read until the
    // user's own file exists; then it no longer matters.
    if (!ProgramFolderWritable() && !user.empty() && Name_Taken(user / FileName()))
        return {};
    std::string why;
    switch (use) {
    case FileUse::Link:
        why = "c'est un lien vers un autre fichier";
        break;
    case FileUse::NotRegular:
        why = "ce n'est pas un fichier ordinaire";
        break;
    case FileUse::OtherOwner:
        why = "il appartient à un autre compte";
        break;
    case FileUse::HardLinked:
        why = "il porte aussi un autre nom (lien physique)";
        break;
    default:
        why = "il ne peut pas être examiné";
        break;
    }
    if (Folder_Shared(Program_Folder()))
        why += ", dans un dossier où d'autres comptes peuvent écrire";
    std::string text = "Le fichier de réglages «\u00a0" + (Program_Folder() / FileName()).string() +
                       "\u00a0» n'est pas utilisé, et il est laissé tel quel\u00a0: " + why + ". ";
    if (user.empty())
        return text + "Les réglages par défaut sont utilisés et ne pourront pas être enregistrés.";
    return text + "Les réglages de ce compte sont enregistrés dans le dossier «\u00a0" + user.string() + "\u00a0».";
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
    // A file made read-only is respected: the settings hold for the session.
    struct stat st {};
    if (::stat(to.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        return Failed(to, "le fichier est en lecture seule");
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

std::optional<std::string> Set_Aside_Oversized_Settings()
{
    const fs::path file = Settings_File_Path();
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size <= MaxProfileFileSize)
        return std::nullopt;
    // A link is moved aside itself; the file it points to is left alone.
    const fs::path aside = Aside_Path(file);
    fs::rename(file, aside, ec);
    const std::string text = "Le fichier de réglages «\u00a0" + file.string() +
                             "\u00a0» dépasse 64\u00a0Ko\u00a0: ce n'est pas un fichier de Kelvo. ";
    if (ec)
        return text + "Il n'a pas pu être mis de côté\u00a0; les réglages par défaut sont utilisés.";
    return text + "Il a été mis de côté sous le nom «\u00a0" + aside.filename().string() +
           "\u00a0» et les réglages par défaut sont utilisés.";
}

}  // namespace kelvo
