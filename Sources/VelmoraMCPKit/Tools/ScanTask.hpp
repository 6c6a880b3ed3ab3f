// The background work that runs one scan started through MCP: a detached
// thread with its own stop source, and a completion signal that others wait
// on with a time-out. The thread keeps the task alive until the work returns,
// so a waiter may let go of it at any time.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

namespace velmora {

class ScanTask {
public:
    using Work = std::function<void(std::stop_token)>;

    // Starts the work on a thread of its own. Throws std::system_error when
    // the system has no thread to spare.
    static std::shared_ptr<ScanTask> start(Work work);

    // Asks the work to stop; it stops at its next check of the token.
    void cancel() { stop_.request_stop(); }

    // Waits until the work has returned or the time-out has passed; true when
    // it has returned.
    bool waitFor(std::chrono::nanoseconds timeout) const;
    bool isFinished() const;

private:
    ScanTask() = default;

    std::stop_source stop_;
    mutable std::mutex lock_;
    mutable std::condition_variable ended_;
    bool finished_ = false;
};

}  // namespace velmora
