#include "ScanEngine/ParallelWalkQueue.hpp"

#include <algorithm>
#include <thread>

namespace velmora {

ParallelWalkQueue::ParallelWalkQueue(std::size_t topLevelFolders, std::size_t tasks, WalkStopTest stop)
    : topLevelFolders_(topLevelFolders),
      tasks_(std::max<std::size_t>(1, tasks)),
      window_(std::min(topLevelFolders, tasks_)),
      stop_(std::move(stop)) {
    recount();
}

void ParallelWalkQueue::recount() {
    const auto queued = static_cast<long long>(topLevelFolders_ - nextTopLevel_ + handedOff_.size());
    shortBy_.store(static_cast<long long>(waiting_) - queued, std::memory_order_relaxed);
}

std::optional<ParallelWalkQueue::Folder> ParallelWalkQueue::next() {
    std::unique_lock guard(lock_);
    ++waiting_;
    recount();
    bool lookedOut = false;
    for (;;) {
        if (failed()) break;
        if (nextTopLevel_ < topLevelFolders_ && (nextTopLevel_ < window_ || !(stop_ && stop_()))) {
            --waiting_;
            Folder folder{nextTopLevel_++, {}, {}};
            recount();
            return folder;
        }
        if (!handedOff_.empty()) {
            if (stop_ && stop_()) {
                handedOff_.clear();
                recount();
            } else {
                --waiting_;
                Folder folder = std::move(handedOff_.front());
                handedOff_.pop_front();
                recount();
                return folder;
            }
        }
        // No task is left walking, so nothing more can be handed off.
        if (waiting_ == tasks_) break;
        // In a deep tree the tasks walking hand off a folder every few
        // microseconds: look out for one for a while before sleeping, so
        // that taking it wakes no thread. What the look saw is read again
        // under the lock.
        if (!lookedOut) {
            lookedOut = true;
            guard.unlock();
            lookOut();
            guard.lock();
            continue;
        }
        changed_.wait(guard);
    }
    guard.unlock();
    changed_.notify_all();
    return std::nullopt;
}

void ParallelWalkQueue::lookOut() const {
    const long long shortBy = shortBy_.load(std::memory_order_relaxed);
    for (int i = 0; i < kLookOutRounds; ++i) {
        if (shortBy_.load(std::memory_order_relaxed) != shortBy || failed()) return;
        std::this_thread::yield();
    }
}

bool ParallelWalkQueue::offer(const std::string& folder, const WalkPosition::Steps& position) {
    // Asked for every folder a task enters: a look at one counter, no lock,
    // while no task waits.
    if (shortBy_.load(std::memory_order_relaxed) <= 0) return false;
    {
        std::lock_guard guard(lock_);
        if (shortBy_.load(std::memory_order_relaxed) <= 0 || failed() || (stop_ && stop_())) return false;
        handedOff_.push_back(Folder{std::nullopt, folder, position});
        recount();
    }
    changed_.notify_one();
    return true;
}

void ParallelWalkQueue::fail() {
    {
        std::lock_guard guard(lock_);
        failed_.store(true, std::memory_order_relaxed);
    }
    changed_.notify_all();
}

}  // namespace velmora
