// The threads that answer request lines of one server. Each piece of work
// starts at once: on a thread that finished its last work and waits for more
// (for `idleLinger`), else on a new thread. Reusing threads keeps a burst of
// requests from paying for a thread (its stack mapped and unmapped) each,
// which the reading thread would otherwise pay one after another. A thread
// idle for longer than `idleLinger` ends and is joined by the next start();
// the destructor joins every thread, so no request outlives the server that
// owns this set. Thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {

class RequestThreads {
public:
    static constexpr std::chrono::milliseconds defaultIdleLinger = std::chrono::seconds(10);

    explicit RequestThreads(std::chrono::milliseconds idleLinger = defaultIdleLinger);
    ~RequestThreads();
    RequestThreads(const RequestThreads&) = delete;
    RequestThreads& operator=(const RequestThreads&) = delete;

    // Runs `work` on a thread of its own; when no thread can be started, runs
    // it here before returning.
    void start(std::function<void()> work);

    // Waits until no work runs, at most `timeout`; true when none runs.
    bool waitIdle(std::chrono::nanoseconds timeout);
    // Waits until no work runs and joins every thread; the set can be used again.
    void joinAll();

    // Threads started so far (running, idle or ended).
    std::uint64_t threadsStarted() const;

private:
    void serve(std::uint64_t id, std::function<void()> work);
    // Joins the threads that have ended.
    void reapFinished();

    const std::chrono::milliseconds idleLinger_;
    mutable std::mutex lock_;
    std::condition_variable idle_;     // no work runs
    std::condition_variable handed_;   // work queued for a waiting thread, or joinAll()
    std::map<std::uint64_t, std::thread> threads_;
    std::vector<std::uint64_t> finished_;
    std::deque<std::function<void()>> queued_;  // each has a waiting thread to take it
    std::uint64_t nextId_ = 0;
    std::size_t running_ = 0;  // work started and not yet done, queued work included
    std::size_t waiting_ = 0;  // threads waiting for work
    std::size_t closers_ = 0;  // joinAll() calls under way: waiting threads end
};

}  // namespace velmora
