// Whole lines on one file descriptor, written under a lock so that lines of
// concurrent writers never mix. Shared by every task that writes replies.
#pragma once

#include <atomic>
#include <mutex>
#include <string_view>

namespace velmora {

class LineWriter {
public:
    // A socket writer sends with MSG_NOSIGNAL, so a peer that went away makes
    // the write fail instead of raising SIGPIPE.
    enum class Kind { stream, socket };

    LineWriter(int fileDescriptor, bool ownsDescriptor, Kind kind = Kind::stream);
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Writes the bytes and one line feed; false when closed or the write failed
    // (the failure is logged and the writer stays open for the next line).
    bool write(std::string_view line);

    // Closes once; closes the descriptor only when the writer owns it.
    void close();

    // For a socket: refuses every later write and shuts the socket down both
    // ways, which wakes a thread blocked on it, but leaves the descriptor open
    // for its owner to close(), so its number cannot be reused meanwhile.
    void shutDown();

private:
    std::mutex lock_;       // one line at a time
    std::mutex stateLock_;  // the descriptor's own state; never held across a write
    int fileDescriptor_;
    bool ownsDescriptor_;
    Kind kind_;
    std::atomic<bool> closed_ = false;
    bool descriptorOpen_ = true;
};

}  // namespace velmora
