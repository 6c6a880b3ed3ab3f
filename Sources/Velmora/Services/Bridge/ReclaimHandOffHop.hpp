// The hop of an agent's hand-off from a bridge thread to the main thread: the
// operation runs as a queued call on the main thread while the calling thread
// waits for its answer. The caller's stop reaches the operation, which checks
// it after each of its own waits; a call stopped before it ran does nothing
// and the caller is told "the request timed out". So is a caller whose wait
// is cut short by the application quitting.
#pragma once

#include <functional>
#include <stop_token>

#include "HandOff/ReclaimHandOffAnswer.hpp"

class QObject;

namespace velmora {

namespace ReclaimHandOffHop {

inline constexpr const char* timedOutText = "the request timed out";

using Answered = std::function<void(ReclaimHandOffAnswer)>;
// Runs on the main thread; calls `answered` once, now or later (on the main thread).
using Operation = std::function<void(std::stop_token stop, Answered answered)>;

// The answer of `operation`, run on the thread of `context`.
ReclaimHandOffAnswer onMainActor(QObject* context, Operation operation, std::stop_token callerStop,
                                 std::stop_token quitting = {});

// couldNotBuild("the request timed out").
ReclaimHandOffAnswer timedOut();

}  // namespace ReclaimHandOffHop

}  // namespace velmora
