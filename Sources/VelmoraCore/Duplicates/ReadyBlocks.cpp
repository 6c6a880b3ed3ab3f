#include "Duplicates/ReadyBlocks.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <system_error>
#include <utility>

namespace velmora {

namespace {

std::atomic<std::size_t> blocksMapped{0};

}  // namespace

void ReadyBlocks::Unmap::operator()(char* block) const noexcept {
    ::munmap(block, blockBytes);
    blocksMapped.fetch_sub(1, std::memory_order_relaxed);
}

std::size_t ReadyBlocks::mappedBlocks() noexcept {
    return blocksMapped.load(std::memory_order_relaxed);
}

ReadyBlocks::Block ReadyBlocks::map(bool hugePages) noexcept {
    // Twice the size, then the ends around the one aligned block given back.
    void* const mapped =
        ::mmap(nullptr, 2 * blockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* const start = static_cast<char*>(mapped);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::size_t lead = (blockBytes - address % blockBytes) % blockBytes;
    char* const block = start + lead;
    if (lead > 0) ::munmap(start, lead);
    ::munmap(block + blockBytes, blockBytes - lead);
    // Advice only: where the kernel offers no huge pages the block keeps
    // small ones.
    if (hugePages) ::madvise(block, blockBytes, MADV_HUGEPAGE);
    blocksMapped.fetch_add(1, std::memory_order_relaxed);
    return Block(block);
}

ReadyBlocks::Block ReadyBlocks::take() {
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
    auto block = map(false);
    if (!block) throw std::bad_alloc();
    return block;
}

void ReadyBlocks::prepare(std::stop_token stop) {
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const std::size_t page = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (!roomFreed_.wait(lock, stop, [&] { return ready_.size() < ahead; })) return;
        }
        auto block = map(true);
        if (!block) return;  // the taker maps its own and meets the failure itself
        // A write to each page has the kernel map it now, on this thread (the
        // first write maps the whole block when it is one huge page).
        for (std::size_t at = 0; at < blockBytes; at += page) block[at] = 0;
        std::lock_guard lock(mutex_);
        ready_.push_back(std::move(block));
    }
}

}  // namespace velmora
