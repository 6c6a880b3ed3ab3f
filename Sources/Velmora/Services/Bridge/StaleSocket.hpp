// What sits at the bridge socket's path, and removing a socket that nobody
// serves any more (left behind by a crash). Only a socket file is ever
// removed: anything else at the path is left alone and reported.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

namespace StaleSocket {

enum class Kind {
    nothing,  // no file
    socket,   // a Unix-domain socket file
    other,    // any other kind of file, or the path cannot be examined
};

// "<path> is not a socket"
class NotASocket : public std::runtime_error {
public:
    explicit NotASocket(std::string path);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// "unlink <path>: <the system's text for the error>"
class UnlinkFailed : public std::runtime_error {
public:
    UnlinkFailed(std::string path, int code);
    const std::string& path() const { return path_; }
    int code() const { return code_; }

private:
    std::string path_;
    int code_;
};

// Looks at the path without following a symbolic link.
Kind kind(const std::string& path);

// Nothing there: returns. A socket: removed (one already gone is fine).
// Throws NotASocket for anything else, UnlinkFailed when removing fails.
void unlinkSocket(const std::string& path);

}  // namespace StaleSocket

}  // namespace velmora
