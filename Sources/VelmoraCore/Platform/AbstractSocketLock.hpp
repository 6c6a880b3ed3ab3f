// An exclusive name in the kernel's abstract socket namespace (unix(7)),
// held from taking to destruction: a listening socket bound to the name. No
// file stands for it, so nothing on the disk can remove or replace it while
// it is held, and the kernel drops it when its holder ends, however it ends.
// The name is per opening, like a flock: two holders in one process exclude
// each other too.
//
// Abstract names are shared by every user of the machine (of one network
// namespace). A name held by another user is no holder of ours: the holder's
// user id is read from the kernel (SO_PEERCRED), and such a name reads as
// taken by a stranger, so that nobody else can keep our work from starting.
#pragma once

#include <optional>
#include <string>

#include "Platform/FileDescriptor.hpp"

namespace velmora {

class AbstractSocketLock {
public:
    enum class Holder {
        none,      // the name was free: it is ours now
        ours,      // a process of this user holds it
        stranger,  // another user's process holds it
    };

    // Takes the name (at most 107 bytes) without waiting. `holder` tells who
    // has it when nothing is returned. Throws std::system_error when no
    // socket can be made or bound for another reason.
    static std::optional<AbstractSocketLock> tryTake(const std::string& name, Holder& holder);

    AbstractSocketLock(AbstractSocketLock&&) = default;
    AbstractSocketLock& operator=(AbstractSocketLock&&) = default;
    AbstractSocketLock(const AbstractSocketLock&) = delete;
    AbstractSocketLock& operator=(const AbstractSocketLock&) = delete;

private:
    explicit AbstractSocketLock(FileDescriptor socket) : socket_(std::move(socket)) {}
    // Who listens on the name now: ours, a stranger, or none (it went meanwhile).
    static Holder holderOf(const std::string& name);

    FileDescriptor socket_;
};

}  // namespace velmora
