// Blocks of memory for rows kept one after another, made ready ahead of their
// use. A fresh page costs its first writer a stop in the kernel, which finds
// and clears one; a million index rows fill some 75 MiB, 19,000 pages of
// 4 KiB, and on a virtual machine those stops took a sixth of the read, and
// unmapping them some 10 ms more once the rows were done with. So a block is
// 2 MiB on a boundary of its size, and the blocks the helper makes are
// marked for the kernel's huge pages where it offers them: one stop and one
// unmapping a block instead of 512. Once more than a few blocks have been
// taken, a helper thread maps the next ones and touches each of their pages,
// a few blocks ahead of the thread that fills them, which then finds them in
// place. The blocks the taker maps itself (before the helper starts, or when
// it finds none ready) keep small pages: a huge page may make its first
// writer wait while the kernel gathers one, which the helper can afford and
// the taker cannot.
//
// The blocks come uninitialised. One thread takes them; the helper is
// stopped and joined, and the blocks it made and no one took are unmapped,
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
    static constexpr std::size_t blockBytes = 2 * 1024 * 1024;
    // Blocks taken on the calling thread before the helper starts: a small
    // read never starts it.
    static constexpr std::size_t takenBeforeHelper = 2;
    // Blocks the helper keeps ready.
    static constexpr std::size_t ahead = 4;

    // Unmaps a block.
    struct Unmap {
        void operator()(char* block) const noexcept;
    };
    using Block = std::unique_ptr<char[], Unmap>;

    ReadyBlocks() = default;
    ReadyBlocks(const ReadyBlocks&) = delete;
    ReadyBlocks& operator=(const ReadyBlocks&) = delete;

    // A block of blockBytes bytes: a ready one when the helper has one, else
    // one mapped here (as it is when no helper thread can be started).
    // Throws std::bad_alloc when no memory can be mapped.
    Block take();

    // The blocks of every supply in the process that are mapped and not yet
    // unmapped, whoever holds them (taken, or made ready and not taken).
    static std::size_t mappedBlocks() noexcept;

private:
    // A block on a boundary of its size, huge pages asked for or not; none
    // when no memory can be mapped.
    static Block map(bool hugePages) noexcept;
    void prepare(std::stop_token stop);

    std::size_t taken_ = 0;
    bool helperTried_ = false;
    std::mutex mutex_;
    std::condition_variable_any roomFreed_;
    std::deque<Block> ready_;  // guarded by mutex_
    std::jthread helper_;      // last: stopped and joined first
};

}  // namespace velmora
