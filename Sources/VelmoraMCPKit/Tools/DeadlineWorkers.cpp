#include "Tools/DeadlineWorkers.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace velmora {

struct DeadlineWorkers::State {
    explicit State(std::chrono::milliseconds linger) : idleLinger(linger) {}

    const std::chrono::milliseconds idleLinger;
    std::mutex lock;
    std::condition_variable handed;             // work queued for a waiting thread, or the set closed
    std::deque<std::function<void()>> queued;   // each has a waiting thread to take it
    std::size_t waiting = 0;
    std::uint64_t started = 0;
    bool closed = false;
};

DeadlineWorkers::DeadlineWorkers(std::chrono::milliseconds idleLinger)
    : state_(std::make_shared<State>(idleLinger)) {}

DeadlineWorkers::~DeadlineWorkers() {
    std::lock_guard guard(state_->lock);
    state_->closed = true;
    state_->handed.notify_all();
}

DeadlineWorkers& DeadlineWorkers::shared() {
    // Never destroyed: calls past their deadline may still run at exit.
    static DeadlineWorkers* const workers = new DeadlineWorkers();
    return *workers;
}

void DeadlineWorkers::start(std::function<void()> work) {
    std::unique_lock guard(state_->lock);
    // Every queued piece has a waiting thread of its own, so none waits for
    // another call's work to end.
    if (!state_->closed && state_->waiting > state_->queued.size()) {
        state_->queued.push_back(std::move(work));
        state_->handed.notify_one();
        return;
    }
    guard.unlock();
    std::thread(serve, state_, std::move(work)).detach();
    guard.lock();
    ++state_->started;
}

void DeadlineWorkers::serve(std::shared_ptr<State> state, std::function<void()> work) {
    for (;;) {
        work();
        // What the work holds goes now, not when the thread next gets work.
        work = nullptr;
        std::unique_lock guard(state->lock);
        ++state->waiting;
        state->handed.wait_for(guard, state->idleLinger, [&] { return !state->queued.empty() || state->closed; });
        --state->waiting;
        // Work queued before the set closed is still run.
        if (state->queued.empty()) return;
        work = std::move(state->queued.front());
        state->queued.pop_front();
    }
}

std::uint64_t DeadlineWorkers::threadsStarted() const {
    std::lock_guard guard(state_->lock);
    return state_->started;
}

std::size_t DeadlineWorkers::waitingThreads() const {
    std::lock_guard guard(state_->lock);
    return state_->waiting;
}

}  // namespace velmora
