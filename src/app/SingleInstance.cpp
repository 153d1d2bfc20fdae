#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace kelvo {

namespace {

std::string Default_Lock_File()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        return std::string(runtime) + "/kelvo.lock";
    return "/tmp/kelvo-" + std::to_string(::getuid()) + ".lock";
}

}  // namespace

bool Claim_Single_Instance(const std::string& lockFile)
{
    const std::string path = lockFile.empty() ? Default_Lock_File() : lockFile;
    // Kept open on purpose: the lock lives as long as the process.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return true;  // no lock to be had: better run than refuse to start
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return !taken;
}

}  // namespace kelvo
