#include "Duplicates/ReadyBlocks.hpp"

#include <unistd.h>

#include <new>
#include <system_error>
#include <utility>

namespace velmora {

std::unique_ptr<char[]> ReadyBlocks::take() {
    ++taken_;
    if (helper_.joinable()) {
        std::unique_lock lock(mutex_);
        if (!ready_.empty()) {
            auto block = std::move(ready_.front());
            ready_.pop_front();
            lock.unlock();
            roomFreed_.notify_one();
            return block;
        }
    } else if (taken_ > takenBeforeHelper && !helperTried_) {
        helperTried_ = true;
        try {
            helper_ = std::jthread([this](std::stop_token stop) { prepare(std::move(stop)); });
        } catch (const std::system_error&) {
            // No thread to spare: every block is made here, as for a small read.
        }
    }
    return std::make_unique_for_overwrite<char[]>(blockBytes);
}

void ReadyBlocks::prepare(std::stop_token stop) {
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const std::size_t page = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (!roomFreed_.wait(lock, stop, [&] { return ready_.size() < ahead; })) return;
        }
        std::unique_ptr<char[]> block;
        try {
            block = std::make_unique_for_overwrite<char[]>(blockBytes);
        } catch (const std::bad_alloc&) {
            return;  // the taker allocates its own and meets the failure itself
        }
        // A write to each page has the kernel map it now, on this thread.
        for (std::size_t at = 0; at < blockBytes; at += page) block[at] = 0;
        std::lock_guard lock(mutex_);
        ready_.push_back(std::move(block));
    }
}

}  // namespace velmora
