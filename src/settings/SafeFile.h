// Reading the start of a small file, and replacing a file's contents in one
// step, so that a crash, a kill or a full disk never leaves it half written.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo {

// The first bytes of a file.
struct FileHead {
    std::string bytes;
    bool cut = false;  // the file holds more than was read
};

// Up to `limit` bytes from the start of `file`, never more. A missing file
// reads as empty; nothing when the file exists but cannot be read (a folder,
// a FIFO or a device, no permission, a loop of links). Opening never waits.
// In a folder other accounts can write (Folder_Shared), only this account's
// regular file under its one name is read, and a link is never followed.
std::optional<FileHead> ReadFileHead(const std::filesystem::path& file, size_t limit);

// Something goes by the name `file`: a file, a folder or a link, even one
// that leads nowhere.
bool Name_Taken(const std::filesystem::path& file);

// The path a chain of symbolic links ends at; `file` itself when it is no link.
std::filesystem::path FollowLinks(std::filesystem::path file);

// `file` followed by the local date and time, "kelvo.ini.2024-03-01-142530",
// and a number when that name is taken too: where a file that cannot be used
// is moved aside.
std::filesystem::path Aside_Path(const std::filesystem::path& file);

// Puts `bytes` in place of the contents of `file`: they are written to a
// temporary file of a fixed name beside it, `<file>.tmp`, which is then renamed
// over it. The next write replaces what a killed one left there.
//
// A symbolic link stays a link: its target is replaced, in the target's folder.
// In a folder other accounts can write, though, a link is never followed, and
// only a missing file or this account's own regular file under its one name
// is replaced: anything else fails with EPERM and is left as it is.
// The new file keeps the mode of the file it replaces; a new file gets 0644
// under the umask. On failure the old file is as it was, no temporary file
// is left and errno tells why.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

// Puts `bytes` in place of the contents of `file` as ReplaceFile does, for a
// file in a folder the user chose: the temporary file is one of its own
// making, `<file>.` and a name no file has, created there exclusively and
// removed when the write fails. Whatever else is in that folder, a
// `<file>.tmp` of the user's included, is never touched.
//
// Only the name chosen is written: a symbolic link there (even one that leads
// nowhere) is replaced by the new file, never followed, and the file it leads
// to is left as it is. The mode of a regular file of this account is kept.
bool Export_File(const std::filesystem::path& file, std::string_view bytes);

// Why a file could not be written, in French, from the errno the write left
// (Export_File, ReplaceFile):
// "le disque est plein", "le dossier n'existe pas"...
std::string Write_Failure_Cause(int error);

// A new, empty file of a name no other file has, `<beside>.` and random
// letters and digits followed by `.tmp`, created exclusively (no link
// followed) in the folder of `beside` with `mode` under the umask. Its open
// descriptor, and its path; a descriptor of -1 when none could be made.
struct NewFile {
    int fd = -1;
    std::filesystem::path path;
};
NewFile Create_Unique_File(const std::filesystem::path& beside, unsigned mode);

}  // namespace kelvo
