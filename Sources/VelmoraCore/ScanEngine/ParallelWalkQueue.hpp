// The folders of one parallel walk, shared by its tasks: the root's top-level
// folders in list order, then the folders the tasks hand off below them
// while other tasks would wait, so that a root with few top-level folders
// still keeps every task busy. A folder is taken for hand-off only while
// more tasks wait than folders are queued.
//
// The first `tasks` top-level folders are handed out without asking the stop
// test; every later one, and every folder handed off, only while it answers
// false (after a stop the folders handed off are dropped unwalked). `next`
// answers nothing once every task waits with nothing left to hand out,
// after a stop once the tasks still walking have come back, or after `fail`.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "ScanEngine/DirectoryWalking.hpp"
#include "ScanEngine/WalkPosition.hpp"

namespace velmora {

class ParallelWalkQueue {
public:
    struct Folder {
        // The position in the top-level list; nothing for a folder handed off.
        std::optional<std::size_t> topLevel;
        std::string handedOff;
        WalkPosition::Steps position;  // the folder's own, for one handed off
    };

    ParallelWalkQueue(std::size_t topLevelFolders, std::size_t tasks, WalkStopTest stop);

    // The calling task's next folder; waits while other tasks may still
    // hand one off.
    std::optional<Folder> next();
    // True when the folder (at that walk position) is taken: a waiting task
    // will walk what is below it.
    bool offer(const std::string& folder, const WalkPosition::Steps& position);
    // Ends the walk: `next` answers nothing from now on.
    void fail();
    bool failed() const { return failed_.load(std::memory_order_relaxed); }

private:
    // How many times a task that would wait looks for a change before it
    // sleeps, yielding its processor between two looks.
    static constexpr int kLookOutRounds = 200;

    // Under the lock: how many more tasks wait than folders are queued.
    void recount();
    // Without the lock: returns once a folder is queued, another task comes
    // to wait or the walk fails, or after kLookOutRounds looks.
    void lookOut() const;

    const std::size_t topLevelFolders_;
    const std::size_t tasks_;
    const std::size_t window_;
    const WalkStopTest stop_;

    std::mutex lock_;  // everything below but the atomics
    std::condition_variable changed_;
    std::size_t nextTopLevel_ = 0;
    std::size_t waiting_ = 0;  // tasks inside `next`, or done with it
    std::deque<Folder> handedOff_;
    std::atomic<long long> shortBy_{0};
    std::atomic<bool> failed_{false};
};

}  // namespace velmora
