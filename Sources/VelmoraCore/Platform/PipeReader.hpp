// Drains the read end of one pipe on a thread of its own until end of file and
// hands every chunk to a callback, so a child never blocks on a full pipe. This
// is the one read loop of the core: collectors, process runners and the MCP
// connection test all read their children's output through it.
//
// Ownership: the reader takes the descriptor over and closes it when reading
// ends. Threading: `onData` and `onEnd` run on the reader's thread, one at a
// time; `close` and the destructor may be called from any other thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "Platform/FileDescriptor.hpp"

namespace velmora {

class PipeReader {
public:
    using DataCallback = std::function<void(std::string_view chunk)>;
    using EndCallback = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    // Largest chunk one read hands over.
    static constexpr size_t chunkSize = 65536;
    // How long `close` waits for the reading to stop after cancelling it.
    static constexpr std::chrono::seconds cancelWait{2};

    // Starts reading at once. Without a valid descriptor nothing is read:
    // `onEnd` runs here, on the constructing thread, and `close` returns at once.
    PipeReader(FileDescriptor pipe, DataCallback onData, EndCallback onEnd = {});
    // Cancels reading that still runs and waits for the thread to finish.
    ~PipeReader();
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    // Blocks until reading has ended (every chunk handed over), or until the
    // deadline; then cancels the reading and waits at most `cancelWait` more.
    // Only the first call acts; a later one returns at once.
    void close(Clock::time_point waitingForEndUntil);

    // Reading has finished, whether the stream ended or it was cancelled.
    bool ended() const;
    // The stream itself ended (end of file, a read failure, or no descriptor),
    // so every byte the writer wrote has been handed over.
    bool reachedEnd() const;

private:
    void read(FileDescriptor pipe, DataCallback onData, EndCallback onEnd);
    void cancel();
    bool waitForEnd(Clock::time_point until);

    mutable std::mutex lock_;
    std::condition_variable endedChanged_;
    bool ended_ = false;
    bool reachedEnd_ = false;
    bool closing_ = false;
    bool cancelled_ = false;
    FileDescriptor wake_;
    std::thread thread_;
};

}  // namespace velmora
