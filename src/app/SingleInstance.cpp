#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace kelvo {

namespace {

std::string lockInUse;

}  // namespace

std::vector<std::string> Default_Lock_Files()
{
    std::vector<std::string> files;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        files.push_back(std::string(runtime) + "/kelvo.lock");
    files.push_back("/tmp/kelvo-" + std::to_string(::getuid()) + ".lock");
    return files;
}

bool Claim_Single_Instance(const std::vector<std::string>& lockFiles)
{
    for (const std::string& path : lockFiles) {
        // A runtime folder that is set but not there yet is made, private, by
        // the toolkit at start-up. Making it first means every copy locks the
        // same file, whether it starts before the folder exists or after.
        const fs::path folder = fs::path(path).parent_path();
        std::error_code ec;
        if (!fs::exists(folder, ec) && fs::create_directories(folder, ec))
            fs::permissions(folder, fs::perms::owner_all, ec);

        // Kept open on purpose: the lock lives as long as the process.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            continue;  // the next file, for every copy alike
        lockInUse = path;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return !taken;
    }
    lockInUse.clear();
    return true;  // no lock to be had: better run than refuse to start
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
