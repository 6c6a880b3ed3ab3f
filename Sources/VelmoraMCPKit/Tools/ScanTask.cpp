#include "Tools/ScanTask.hpp"

#include <algorithm>
#include <thread>

#include "Model/L10n.hpp"

namespace velmora {

std::shared_ptr<ScanTask> ScanTask::start(Work work) {
    std::shared_ptr<ScanTask> task(new ScanTask());
    // The scan reports in the language of the request that started it.
    std::thread(L10n::carryScope([task, work = std::move(work)] {
        try {
            work(task->stop_.get_token());
        } catch (...) {
            // The work reports its own outcome; nothing may escape the thread.
        }
        std::lock_guard guard(task->lock_);
        task->finished_ = true;
        task->ended_.notify_all();
    })).detach();
    return task;
}

bool ScanTask::waitFor(std::chrono::nanoseconds timeout) const {
    std::unique_lock guard(lock_);
    // Kept well inside the clock's range, so that now + timeout cannot overflow.
    constexpr std::chrono::nanoseconds longest = std::chrono::hours(24 * 365 * 100);
    timeout = std::clamp(timeout, std::chrono::nanoseconds::zero(), longest);
    return ended_.wait_for(guard, timeout, [this] { return finished_; });
}

bool ScanTask::isFinished() const {
    std::lock_guard guard(lock_);
    return finished_;
}

}  // namespace velmora
