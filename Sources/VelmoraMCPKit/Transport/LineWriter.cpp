/*
 * Sends text lines to a descriptor and retires that descriptor in stages. A writer holds one mutex
 * for its whole line, while the flag that refuses later lines is atomic, so shutDown() can set it
 * without waiting for a writer that is stuck. close() does wait for that writer before it gives
 * the descriptor up.
 */
#include "Transport/LineWriter.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "Transport/Log.hpp"

namespace velmora {

LineWriter::LineWriter(int fileDescriptor, bool ownsDescriptor, Kind kind)
    : fileDescriptor_(fileDescriptor), ownsDescriptor_(ownsDescriptor), kind_(kind) {}

bool LineWriter::write(std::string_view line) {
    std::string bytes;
    bytes.reserve(line.size() + 1);
    bytes.append(line);
    bytes += '\n';

    std::lock_guard guard(lock_);
    if (closed_) return false;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    // One call may take only part of the bytes: if 4 of 10 went, p moves on by 4 and left becomes
    // 6.
    while (left > 0) {
        const ssize_t n = kind_ == Kind::socket ? ::send(fileDescriptor_, p, left, MSG_NOSIGNAL)
                                                : ::write(fileDescriptor_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::error("write failed on fd " + std::to_string(fileDescriptor_) + ": " + std::strerror(errno));
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void LineWriter::close() {
    // After any line being written; the descriptor's number is free only
    // once no other thread can still use it.
    std::lock_guard guard(lock_);
    closed_ = true;
    std::lock_guard state(stateLock_);
    if (!descriptorOpen_) return;
    descriptorOpen_ = false;
    if (ownsDescriptor_) ::close(fileDescriptor_);
}

void LineWriter::shutDown() {
    // Takes no lock_ here: a blocked writer holds it, and the shutdown below is what wakes that
    // writer.
    closed_ = true;
    std::lock_guard state(stateLock_);
    if (descriptorOpen_) ::shutdown(fileDescriptor_, SHUT_RDWR);
}

}  // namespace velmora
