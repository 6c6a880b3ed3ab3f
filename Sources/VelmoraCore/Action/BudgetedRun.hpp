// Runs an operation on a thread of its own and waits for it at most a given
// time. An operation that runs over is asked to stop and left to finish on
// its thread, which the caller keeps and joins later; its result is dropped.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace velmora {

// The operation's result, or nothing when `seconds` passed first (a negative
// or non-finite limit counts as 0, unless the result is already there). The
// operation must not throw. `worker` receives the thread: joined when the
// operation finished in time, still running (with a stop requested) otherwise.
template <class T>
std::optional<T> withinBudget(double seconds, std::function<T(std::stop_token)> operation, std::jthread& worker) {
    struct Shared {
        std::mutex lock;
        std::condition_variable ready;
        std::optional<T> value;
    };
    auto shared = std::make_shared<Shared>();
    worker = std::jthread([shared, op = std::move(operation)](std::stop_token stop) {
        T result = op(stop);
        {
            std::lock_guard guard(shared->lock);
            if (!shared->value) shared->value.emplace(std::move(result));
        }
        shared->ready.notify_all();
    });
    const double bounded = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 1e9) : 0.0;
    const auto limit = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(bounded));
    std::optional<T> result;
    {
        std::unique_lock guard(shared->lock);
        if (shared->ready.wait_for(guard, limit, [&] { return shared->value.has_value(); })) {
            result = std::move(shared->value);
        }
    }
    if (result) {
        worker.join();
    } else {
        worker.request_stop();
    }
    return result;
}

}  // namespace velmora
