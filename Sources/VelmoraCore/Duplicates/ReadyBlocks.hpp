// Blocks of memory for rows kept one after another, made ready ahead of their
// use. A fresh page costs its first writer a stop in the kernel, which finds
// and clears one; a million index rows fill some 75 MiB, 19,000 pages, and on
// a virtual machine those stops took a sixth of the read. Once more than a
// few blocks have been taken, a helper thread allocates the next ones and
// touches each of their pages, a few blocks ahead of the thread that fills
// them, which then finds them in place.
//
// The blocks come uninitialised. One thread takes them; the helper is
// stopped and joined, and the blocks it made and no one took are freed,
// when the supply is destroyed.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace velmora {

class ReadyBlocks {
public:
    static constexpr std::size_t blockBytes = 1024 * 1024;
    // Blocks taken on the calling thread before the helper starts: a small
    // read never starts it.
    static constexpr std::size_t takenBeforeHelper = 2;
    // Blocks the helper keeps ready.
    static constexpr std::size_t ahead = 4;

    ReadyBlocks() = default;
    ReadyBlocks(const ReadyBlocks&) = delete;
    ReadyBlocks& operator=(const ReadyBlocks&) = delete;

    // A block of blockBytes bytes: a ready one when the helper has one, else
    // one allocated here (as it is when no helper thread can be started).
    std::unique_ptr<char[]> take();

private:
    void prepare(std::stop_token stop);

    std::size_t taken_ = 0;
    bool helperTried_ = false;
    std::mutex mutex_;
    std::condition_variable_any roomFreed_;
    std::deque<std::unique_ptr<char[]>> ready_;  // guarded by mutex_
    std::jthread helper_;                        // last: stopped and joined first
};

}  // namespace velmora
