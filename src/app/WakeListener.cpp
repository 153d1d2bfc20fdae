/*
 * Binds a non-blocking Unix stream socket at `address`, watches it with a QSocketNotifier and
 * turns each batch of incoming connections into one Woken signal. When setup fails, fd_ stays -1
 * and nothing is listened to. The destructor removes the socket file.
 */
#include "app/WakeListener.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstring>

namespace kelvo {

WakeListener::WakeListener(const std::string& address, QObject* parent) : QObject(parent), address_(address)
{
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    // Too long a path would not fit sun_path together with its terminating NUL.
    if (address.empty() || address.size() >= sizeof(at.sun_path))
        return;
    std::memcpy(at.sun_path, address.c_str(), address.size() + 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return;
    // A socket left by a copy that was killed; the lock says no copy uses it.
    ::unlink(address.c_str());
    // The mask makes the socket file inaccessible to group and others; the previous mask is
    // restored right after bind.
    const mode_t mask = ::umask(077);
    const bool bound = ::bind(fd_, reinterpret_cast<const sockaddr*>(&at), sizeof(at)) == 0;
    ::umask(mask);
    if (!bound || ::listen(fd_, 4) != 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    notifier_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &WakeListener::Accept);
}

WakeListener::~WakeListener()
{
    if (fd_ < 0)
        return;
    // The notifier is deleted before its descriptor is closed.
    delete notifier_;
    ::close(fd_);
    ::unlink(address_.c_str());
}

void WakeListener::Accept()
{
    bool woken = false;
    // Accepts until accept4 fails, which on this non-blocking socket happens once the queue is
    // empty; several pending connections yield a single Woken.
    for (int c; (c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        ::close(c);
        woken = true;
    }
    if (woken)
        emit Woken();
}

}  // namespace kelvo
