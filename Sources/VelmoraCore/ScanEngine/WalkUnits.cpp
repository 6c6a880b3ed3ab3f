/*
 * Hands out folders from one queue under one mutex, counting in busy_ those taken but not yet
 * done. A task that puts folders back must do so before its done(), otherwise the others could see
 * an empty queue with nobody busy and leave early.
 */
#include "ScanEngine/WalkUnits.hpp"

namespace velmora {

WalkUnits::WalkUnits(std::vector<Unit> units, std::size_t tasks)
    : tasks_(tasks), waiting_(std::make_move_iterator(units.begin()), std::make_move_iterator(units.end())) {}

std::optional<WalkUnits::Unit> WalkUnits::take(const std::function<bool()>& stop) {
    std::unique_lock guard(lock_);
    // `stop` runs with the lock held, so it must not call back into this object.
    changed_.wait(guard, [&] { return stopped_ || !waiting_.empty() || busy_ == 0 || (stop && stop()); });
    if (stopped_ || waiting_.empty() || (stop && stop())) {
        changed_.notify_all();
        return std::nullopt;
    }
    Unit unit = std::move(waiting_.front());
    waiting_.pop_front();
    ++busy_;
    return unit;
}

bool WalkUnits::wantsMore() const {
    std::lock_guard guard(lock_);
    // The caller's own folder is in busy_: with 8 tasks, 1 busy and 7 waiting still gives true, 8
    // waiting gives false.
    return waiting_.size() + busy_ <= tasks_;
}

void WalkUnits::put(std::vector<Unit> units) {
    {
        std::lock_guard guard(lock_);
        for (auto& unit : units) waiting_.push_back(std::move(unit));
    }
    changed_.notify_all();
}

void WalkUnits::done() {
    {
        std::lock_guard guard(lock_);
        --busy_;
    }
    changed_.notify_all();
}

void WalkUnits::stopAll() {
    {
        std::lock_guard guard(lock_);
        stopped_ = true;
    }
    changed_.notify_all();
}

}  // namespace velmora
