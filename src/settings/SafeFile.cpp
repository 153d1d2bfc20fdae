#include "settings/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>

#include "settings/OwnFile.h"

namespace fs = std::filesystem;

namespace kelvo {

namespace {

// The kernel gives up on chains longer than this too.
constexpr int MaxLinkHops = 40;

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Fills the new file `fd` at `temporary`, then renames it over `target`; a
// replacement takes the mode of the file it replaces before any byte is
// written, so its contents are never more open than they were. On failure
// the temporary file is removed and errno tells why.
bool FillAndRename(const fs::path& target, int fd, const fs::path& temporary, const struct stat* old,
                   std::string_view bytes)
{
    bool ok = !old || ::fchmod(fd, old->st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        errno = failure;
    }
    return ok;
}

bool WriteAndRename(const fs::path& target, const fs::path& temporary, std::string_view bytes)
{
    // `target` is no link here: either links were followed to their end, or
    // they are not to be followed at all.
    struct stat old {};
    const bool replacing = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    // Whatever is there is left over from a killed write (or planted: a link
    // there is removed, never followed).
    ::unlink(temporary.c_str());
    // A replacement starts private.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          replacing ? 0600 : 0644);
    if (fd < 0)
        return false;
    return FillAndRename(target, fd, temporary, replacing ? &old : nullptr, bytes);
}

fs::path FolderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

}  // namespace

fs::path Aside_Path(const fs::path& file)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    const std::string base = file.string() + "." + stamp;
    fs::path aside = base;
    for (int n = 2; Name_Taken(aside); ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

bool Name_Taken(const fs::path& file)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

std::optional<FileHead> ReadFileHead(const fs::path& file, size_t limit)
{
    int fd = -1;
    if (Folder_Shared(FolderOf(file))) {
        OwnFile own = Open_Own_File(file, O_RDONLY);
        if (!own.Usable()) {
            if (own.Use() == FileUse::Missing)
                return FileHead{};
            return std::nullopt;
        }
        fd = own.Release();
    } else {
        // Without O_NONBLOCK, opening a FIFO would wait for a writer for ever.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return FileHead{};
            return std::nullopt;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return std::nullopt;
        }
    }
    // One byte more than the limit tells whether the file goes on.
    std::string bytes(limit + 1, '\0');
    size_t done = 0;
    bool failed = false;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed = true;  // a folder, or a read error
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    FileHead head;
    head.cut = done > limit;
    bytes.resize(head.cut ? limit : done);
    head.bytes = std::move(bytes);
    return head;
}

fs::path FollowLinks(fs::path file)
{
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(file, ec)))
            return file;
        const fs::path to = fs::read_symlink(file, ec);
        if (ec)
            return file;
        file = to.is_absolute() ? to : file.parent_path() / to;
    }
    return file;
}

NewFile Create_Unique_File(const fs::path& beside, unsigned mode)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937_64 draw{std::random_device{}()};
    std::uniform_int_distribution<size_t> letter(0, sizeof Letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = beside.string() + ".";
        for (int i = 0; i < 8; ++i)
            name += Letters[letter(draw)];
        name += ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return {fd, name};
        if (errno != EEXIST)
            return {};
    }
    return {};
}

bool Export_File(const fs::path& file, std::string_view bytes)
{
    // The name chosen is replaced, whatever stands there; the mode of a file
    // of this account's is kept, never that of a file a link leads to.
    struct stat old {};
    const bool keepMode = ::lstat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode) && old.st_uid == ::geteuid();
    const NewFile temporary = Create_Unique_File(file, keepMode ? 0600 : 0644);
    if (temporary.fd < 0)
        return false;
    return FillAndRename(file, temporary.fd, temporary.path, keepMode ? &old : nullptr, bytes);
}

std::string Write_Failure_Cause(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "le disque est plein";
    case EACCES:
    case EPERM:
        return "ce compte n'a pas le droit d'écrire ce fichier dans ce dossier";
    case EROFS:
        return "le disque est en lecture seule";
    case ENOENT:
    case ENOTDIR:
        return "le dossier n'existe pas";
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
        return "un dossier porte déjà ce nom";
    case ENAMETOOLONG:
        return "le nom du fichier est trop long";
    case EIO:
        return "le disque a signalé une erreur";
    default:
        return "l'écriture du fichier a échoué";
    }
}

bool ReplaceFile(const fs::path& file, std::string_view bytes)
{
    // In a folder other accounts can write, a link or a file that is not this
    // account's own was put there by someone else: it is neither followed nor
    // replaced.
    const bool shared = Folder_Shared(FolderOf(file));
    if (shared) {
        const FileUse use = Check_Own_File(file);
        if (use != FileUse::Usable && use != FileUse::Missing) {
            errno = EPERM;
            return false;
        }
    }
    const fs::path target = shared ? file : FollowLinks(file);
    const fs::path temporary = target.string() + ".tmp";

    // Writers in one folder take turns, as they share the temporary name. In
    // a shared folder another account could hold that lock for ever: the
    // write then goes ahead, the exclusive temporary file keeping writers
    // from mixing their bytes.
    const int folderFd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0)
        ::flock(folderFd, shared ? LOCK_EX | LOCK_NB : LOCK_EX);
    const bool ok = WriteAndRename(target, temporary, bytes);
    const int failure = errno;
    if (folderFd >= 0)
        ::close(folderFd);
    errno = failure;
    return ok;
}

}  // namespace kelvo
