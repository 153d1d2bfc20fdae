// Files in a folder that other accounts may write. Anything another account
// put there (a symbolic link, a hard link to someone else's file, a FIFO, a
// folder, a file of its own) is never followed, written, or waited on: only a
// regular file that this account owns, under its one name, is used.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace kelvo {

// What stands at a file's name, looked at without following a link.
enum class FileUse {
    Usable,      // a regular file of this account, with a single name
    Missing,     // nothing goes by that name
    Link,        // a symbolic link, whether or not it leads anywhere
    NotRegular,  // a folder, a FIFO, a socket, a device
    OtherOwner,  // a regular file that another account owns
    HardLinked,  // a regular file of this account that has another name too
    Unreadable,  // it could not be looked at or opened (errno says why)
};

// Whether accounts other than this one can add, replace or remove names in
// `folder`: it is writable by its group or by everyone, or it belongs to
// another account than this one and root. A folder that cannot be looked at
// counts as shared.
bool Folder_Shared(const std::filesystem::path& folder);

// What stands at `file`, from lstat alone (nothing is opened).
FileUse Check_Own_File(const std::filesystem::path& file);

// An open descriptor of a file that passed the checks, closed with the object.
class OwnFile {
public:
    OwnFile() = default;
    OwnFile(int fd, FileUse use) : fd_(fd), use_(use) {}
    OwnFile(OwnFile&& other) noexcept;
    OwnFile& operator=(OwnFile&& other) noexcept;
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;
    ~OwnFile();

    bool Usable() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // Why the file was refused; Usable when it was opened.
    FileUse Use() const { return use_; }
    // Hands the descriptor over; the object no longer closes it.
    int Release();

private:
    int fd_ = -1;
    FileUse use_ = FileUse::Missing;
};

// Opens `file` with `flags` (O_RDONLY or O_RDWR, O_CREAT allowed, with `mode`
// under the umask for a new file) without following a link and without
// blocking on a FIFO, then keeps it only when fstat shows a regular file of
// this account with a single name. The descriptor is blocking and
// close-on-exec once kept. A refused file is closed and left as it is.
OwnFile Open_Own_File(const std::filesystem::path& file, int flags, mode_t mode = 0644);

}  // namespace kelvo
