// Whole lines on one file descriptor, written under a lock so that lines of
// concurrent writers never mix. Shared by every task that writes replies.
#pragma once

#include <mutex>
#include <string_view>

namespace velmora {

class LineWriter {
public:
    LineWriter(int fileDescriptor, bool ownsDescriptor);
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Writes the bytes and one line feed; false when closed or the write failed
    // (the failure is logged and the writer stays open for the next line).
    bool write(std::string_view line);

    // Closes once; closes the descriptor only when the writer owns it.
    void close();

private:
    std::mutex lock_;
    int fileDescriptor_;
    bool ownsDescriptor_;
    bool closed_ = false;
};

}  // namespace velmora
