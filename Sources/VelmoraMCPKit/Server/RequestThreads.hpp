// The threads that answer request lines of one server. Each thread is joined
// once it has finished (the next start() reaps it), and the destructor joins
// every thread still running, so no request outlives the server that owns
// this set. Thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {

class RequestThreads {
public:
    RequestThreads() = default;
    ~RequestThreads();
    RequestThreads(const RequestThreads&) = delete;
    RequestThreads& operator=(const RequestThreads&) = delete;

    // Runs `work` on a thread of its own; when no thread can be started, runs
    // it here before returning.
    void start(std::function<void()> work);

    // Waits until no work runs, at most `timeout`; true when none runs.
    bool waitIdle(std::chrono::nanoseconds timeout);
    // Waits until no work runs and joins every thread.
    void joinAll();

private:
    // Joins the threads whose work has ended.
    void reapFinished();

    std::mutex lock_;
    std::condition_variable idle_;
    std::map<std::uint64_t, std::thread> threads_;
    std::vector<std::uint64_t> finished_;
    std::uint64_t nextId_ = 0;
    std::size_t running_ = 0;
};

}  // namespace velmora
