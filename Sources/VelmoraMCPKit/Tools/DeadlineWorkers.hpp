// The threads that run tool calls under a deadline. Each piece of work starts
// at once on a thread of its own: one that finished its last work and waits
// for more (for `idleLinger`), else a new one, so that a burst of calls does
// not pay for a thread each. The threads are detached: work that runs past
// its deadline goes on while its caller has answered, and nothing waits for
// it; each thread holds what it needs, so the set may go away before them
// (its waiting threads then end). Thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace velmora {

class DeadlineWorkers {
public:
    static constexpr std::chrono::milliseconds defaultIdleLinger = std::chrono::seconds(10);

    explicit DeadlineWorkers(std::chrono::milliseconds idleLinger = defaultIdleLinger);
    ~DeadlineWorkers();
    DeadlineWorkers(const DeadlineWorkers&) = delete;
    DeadlineWorkers& operator=(const DeadlineWorkers&) = delete;

    // The set the tool calls of this process share.
    static DeadlineWorkers& shared();

    // Runs `work`, which must not throw, on a thread of its own. Throws
    // std::system_error when no thread waits and none can be started; the
    // work is then not run.
    void start(std::function<void()> work);

    // Threads started so far, and those waiting for work now.
    std::uint64_t threadsStarted() const;
    std::size_t waitingThreads() const;

private:
    struct State;
    static void serve(std::shared_ptr<State> state, std::function<void()> work);

    const std::shared_ptr<State> state_;
};

}  // namespace velmora
