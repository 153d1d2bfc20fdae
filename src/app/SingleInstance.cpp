#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "settings/OwnFile.h"

namespace fs = std::filesystem;

namespace kelvo {

namespace {

std::string lockInUse;
std::vector<std::string> foldersTried;

// Whether `folder` can hold the lock: a real folder (no link) of this
// account's, made when missing, that no other account can enter. One of this
// account's that others could enter is closed to them first, so that every
// copy settles on the same folder.
bool Private_Folder(const fs::path& folder)
{
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return false;
        std::error_code ec;
        fs::create_directories(folder.parent_path(), ec);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (::lstat(folder.c_str(), &st) != 0)
            return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

}  // namespace

std::vector<std::string> Default_Lock_Files()
{
    std::vector<std::string> files;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        files.push_back(std::string(runtime) + "/kelvo.lock");
    files.push_back("/tmp/kelvo-" + std::to_string(::geteuid()) + "/kelvo.lock");
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        files.push_back(std::string(cache) + "/kelvo/kelvo.lock");
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        files.push_back(std::string(home) + "/.cache/kelvo/kelvo.lock");
    return files;
}

bool Claim_Single_Instance(const std::vector<std::string>& lockFiles)
{
    foldersTried.clear();
    for (const std::string& path : lockFiles) {
        // A runtime folder that is set but not there yet is made, private, by
        // the toolkit at start-up. Making it first means every copy locks the
        // same file, whether it starts before the folder exists or after.
        const fs::path folder = fs::path(path).parent_path();
        foldersTried.push_back(folder.string());
        if (!Private_Folder(folder))
            continue;  // the next file, for every copy alike

        // Kept open on purpose: the lock lives as long as the process.
        OwnFile lock = Open_Own_File(path, O_RDWR | O_CREAT, 0600);
        if (!lock.Usable())
            continue;
        lockInUse = path;
        if (::flock(lock.Fd(), LOCK_EX | LOCK_NB) == 0) {
            lock.Release();
            return true;
        }
        return errno != EWOULDBLOCK;
    }
    lockInUse.clear();
    return true;  // no lock to be had: better run than refuse to start
}

std::string No_Lock_Notice()
{
    if (!lockInUse.empty() || foldersTried.empty())
        return {};
    std::string folders;
    for (const std::string& folder : foldersTried)
        folders += (folders.empty() ? "«\u00a0" : ", «\u00a0") + folder + "\u00a0»";
    return "Aucun dossier propre à ce compte n'a pu recevoir le verrou de Kelvo (" + folders +
           ")\u00a0: rien n'empêche une deuxième copie de Kelvo de démarrer en même temps que "
           "celle-ci et d'écrire dans le même historique.";
}

std::string Lock_File_In_Use()
{
    return lockInUse;
}

std::string Wake_Address(const std::string& lockFile)
{
    return lockFile + ".wake";
}

void Wake_Running_Copy()
{
    if (lockInUse.empty())
        return;
    const std::string address = Wake_Address(lockInUse);
    sockaddr_un to{};
    to.sun_family = AF_UNIX;
    if (address.size() >= sizeof(to.sun_path))
        return;
    std::memcpy(to.sun_path, address.c_str(), address.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // The connection itself is the request; nothing is sent.
    (void)::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
    ::close(fd);
}

}  // namespace kelvo
