// Standard input as a sequence of text lines, read on a thread of its own so
// that the reader never waits for the consumer (the buffer is unbounded).
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace velmora {

class StdioTransport {
public:
    // Starts the reader on `inputFd` at once. When `stopFd` (-1 for none)
    // becomes readable, the input counts as ended: the program uses it to
    // treat SIGTERM like the end of input.
    explicit StdioTransport(int inputFd = 0, int stopFd = -1);
    ~StdioTransport();
    StdioTransport(const StdioTransport&) = delete;
    StdioTransport& operator=(const StdioTransport&) = delete;

    // The next line (line feed, and a carriage return before it, removed),
    // or nothing once the input has ended. The line keeps its bytes: one
    // that is not UTF-8 is no JSON text, and the reader refuses it.
    std::optional<std::string> next();

    // True when the input ended through the stop descriptor.
    bool stopped() const;

private:
    void readLoop();
    void deliver(std::string bytes);

    int inputFd_;
    int stopFd_;
    mutable std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::string> lines_;
    bool finished_ = false;
    bool stopped_ = false;
    std::thread reader_;
};

}  // namespace velmora
