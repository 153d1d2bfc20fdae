/*
 * Decides whether a path names a file the program may use as its own: a regular file, owned by the
 * effective user, with a single link, and not a symbolic link. Judge applies these tests in that
 * order to a stat result. Check_Own_File judges the path itself via lstat. Open_Own_File opens the
 * file without following a final link and then judges the opened descriptor through fstat. OwnFile
 * holds the resulting descriptor, closes it on destruction, and hands it over on move or Release.
 */
#include "settings/OwnFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kelvo {

namespace {

FileUse Judge(const struct stat& st)
{
    // The first failing test wins; for example, a link to another user's file reports Link.
    if (S_ISLNK(st.st_mode))
        return FileUse::Link;
    if (!S_ISREG(st.st_mode))
        return FileUse::NotRegular;
    if (st.st_uid != ::geteuid())
        return FileUse::OtherOwner;
    if (st.st_nlink > 1)
        return FileUse::HardLinked;
    return FileUse::Usable;
}

}  // namespace

bool Folder_Shared(const std::filesystem::path& folder)
{
    struct stat st {};
    // An empty path means the current folder. A folder that cannot be stat'ed counts as shared.
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0)
        return true;
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return true;
    // Without group or other write access, a folder is still shared when it belongs to neither the
    // effective user nor root.
    return st.st_uid != ::geteuid() && st.st_uid != 0;
}

FileUse Check_Own_File(const std::filesystem::path& file)
{
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileUse::Missing : FileUse::Unreadable;
    return Judge(st);
}

// The source is left with -1, so its destructor closes nothing.
OwnFile::OwnFile(OwnFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), use_(other.use_) {}

OwnFile& OwnFile::operator=(OwnFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        use_ = other.use_;
    }
    return *this;
}

OwnFile::~OwnFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// The caller then owns the descriptor, and this object's destructor will not close it.
int OwnFile::Release()
{
    return std::exchange(fd_, -1);
}

OwnFile Open_Own_File(const std::filesystem::path& file, int flags, mode_t mode)
{
    // O_NONBLOCK: opening a FIFO that nobody writes would otherwise wait for
    // ever. O_NOFOLLOW: a link in the last component fails with ELOOP.
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) {
        const int failure = errno;
        FileUse use = FileUse::Unreadable;
        if (failure == ENOENT || failure == ENOTDIR)
            use = FileUse::Missing;
        else if (failure == ELOOP)
            use = FileUse::Link;
        else if (failure == EISDIR || failure == ENXIO)
            use = FileUse::NotRegular;  // a folder opened for writing, a FIFO without reader
        errno = failure;
        return OwnFile(-1, use);
    }
    struct stat st {};
    // Judging the open descriptor tests the very file that was opened, not a path looked up a
    // second time.
    if (::fstat(fd, &st) != 0) {
        const int failure = errno;
        ::close(fd);
        errno = failure;
        return OwnFile(-1, FileUse::Unreadable);
    }
    const FileUse use = Judge(st);
    if (use != FileUse::Usable) {
        ::close(fd);
        return OwnFile(-1, use);
    }
    const int status = ::fcntl(fd, F_GETFL);
    // O_NONBLOCK is cleared once the file has passed, so later reads and writes block as usual. If
    // F_GETFL fails, the flag stays set.
    if (status >= 0)
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return OwnFile(fd, FileUse::Usable);
}

}  // namespace kelvo
