#include "Platform/AbstractSocketLock.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <system_error>

namespace velmora {

namespace {

// The address of an abstract name: a zero byte, then the name (no end mark).
struct Address {
    sockaddr_un address{};
    socklen_t length = 0;

    explicit Address(const std::string& name) {
        if (name.empty() || name.size() + 1 > sizeof address.sun_path)
            throw std::system_error(ENAMETOOLONG, std::generic_category(), "abstract socket name");
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
};

FileDescriptor newSocket(int flags = 0) {
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0));
    if (!socket.valid()) throw std::system_error(errno, std::generic_category(), "socket");
    return socket;
}

}  // namespace

std::optional<AbstractSocketLock> AbstractSocketLock::tryTake(const std::string& name, Holder& holder) {
    const Address address(name);
    // A stranger's name that goes away between the bind and the look is
    // tried again, a few times.
    for (int attempt = 0; attempt < 3; ++attempt) {
        FileDescriptor socket = newSocket();
        if (::bind(socket.get(), address.get(), address.length) == 0) {
            // Listening lets a later taker connect and ask whose it is; its
            // connection waits, unaccepted, until the holder ends.
            if (::listen(socket.get(), SOMAXCONN) != 0)
                throw std::system_error(errno, std::generic_category(), "listen");
            holder = Holder::none;
            return AbstractSocketLock(std::move(socket));
        }
        if (errno != EADDRINUSE) throw std::system_error(errno, std::generic_category(), "bind");
        holder = holderOf(name);
        if (holder != Holder::none) return std::nullopt;
    }
    holder = Holder::stranger;
    return std::nullopt;
}

AbstractSocketLock::Holder AbstractSocketLock::holderOf(const std::string& name) {
    const Address address(name);
    // Never waits: a holder whose queue of such connections is full is
    // taken for one of ours, so that a run is refused rather than doubled.
    const FileDescriptor socket = newSocket(SOCK_NONBLOCK);
    if (::connect(socket.get(), address.get(), address.length) != 0) {
        if (errno == EAGAIN) return Holder::ours;
        // Bound but not listening (nobody of ours holds a name that way), or
        // gone meanwhile.
        return errno == ECONNREFUSED || errno == ENOENT ? Holder::none : Holder::stranger;
    }
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return Holder::stranger;
    return peer.uid == ::geteuid() ? Holder::ours : Holder::stranger;
}

}  // namespace velmora
