/*
 * Keeps the scans in a map by id, with one optional id beside it as the single running slot. begin
 * fills that slot, attach adds the task to it, and finish and fail both go through end, which
 * empties it.
 */
#include "Tools/ScanTracker.hpp"

namespace velmora {

std::optional<std::string> ScanTracker::begin(const std::string& scanId, const std::vector<std::string>& roots) {
    std::lock_guard guard(lock_);
    // The test and the claim happen under one lock, so of two calls at the same moment one gets
    // the slot and the other gets the winner's id.
    if (runningId_) return runningId_;
    scans_.insert_or_assign(scanId, TrackedScan{scanId, roots, now_(), std::nullopt, ScanRunning{}});
    runningId_ = scanId;
    lastStartedId_ = scanId;
    return std::nullopt;
}

void ScanTracker::attach(std::shared_ptr<ScanTask> task, const std::string& scanId) {
    std::lock_guard guard(lock_);
    // A short scan may already be over, or another may hold the slot; storing its task then would
    // let stopRunning cancel the wrong work.
    if (runningId_ == scanId) runningTask_ = std::move(task);
}

std::optional<std::string> ScanTracker::stopRunning(std::chrono::nanoseconds timeout) {
    std::optional<std::string> id;
    std::shared_ptr<ScanTask> task;
    {
        std::lock_guard guard(lock_);
        id = runningId_;
        // This copy keeps the task usable after end has reset runningTask_ during the wait.
        task = runningTask_;
    }
    if (!id || !task) return id;
    task->cancel();
    // Waiting without the lock lets the cancelled scan report its end.
    task->waitFor(timeout);
    return id;
}

void ScanTracker::progress(const std::string& scanId, const ScanWorkflowProgress& event) {
    std::lock_guard guard(lock_);
    const auto found = scans_.find(scanId);
    if (found == scans_.end() || !found->second.isRunning()) return;
    found->second.state = ScanRunning{event.phase, event.detail};
}

void ScanTracker::finish(const std::string& scanId, const ScanWorkflowResult& result) {
    end(scanId, ScanFinished{result});
}

void ScanTracker::fail(const std::string& scanId, const std::string& message) {
    end(scanId, ScanFailed{message});
}

std::optional<TrackedScan> ScanTracker::scan(const std::string& scanId) const {
    std::lock_guard guard(lock_);
    const auto found = scans_.find(scanId);
    if (found == scans_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> ScanTracker::currentRunningId() const {
    std::lock_guard guard(lock_);
    return runningId_;
}

std::optional<std::string> ScanTracker::mostRecentId() const {
    std::lock_guard guard(lock_);
    return lastStartedId_;
}

void ScanTracker::end(const std::string& scanId, ScanState state) {
    std::lock_guard guard(lock_);
    const auto found = scans_.find(scanId);
    if (found == scans_.end()) return;
    found->second.state = std::move(state);
    found->second.finishedAt = now_();
    // Ending a scan that does not hold the slot leaves the running one untouched.
    if (runningId_ == scanId) {
        runningId_.reset();
        runningTask_.reset();
    }
}

}  // namespace velmora
