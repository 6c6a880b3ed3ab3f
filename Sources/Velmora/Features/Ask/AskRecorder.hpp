// The one piece of shared state of a question to the on-device model: the
// tool calls admitted so far, at most `limit`, and the hand-over of each
// recorded call to the question's stream. The test and the increase of the
// count are one step under the lock, so overlapping calls from the model's
// threads never pass the limit; a recorded call is handed over outside it.
#pragma once

#include <functional>
#include <mutex>

#include "Features/Ask/AskToolEvent.hpp"

namespace velmora {

class AskRecorder {
public:
    using OnEvent = std::function<void(const AskToolEvent&)>;

    // `onEvent` is called from any thread.
    AskRecorder(int limit, OnEvent onEvent) : limit_(limit), onEvent_(std::move(onEvent)) {}

    // Counts one call when the budget allows it; false past the budget. The
    // count never goes down.
    bool admit();
    void record(const AskToolEvent& event) const { onEvent_(event); }
    int calls() const;

private:
    mutable std::mutex lock_;
    int calls_ = 0;
    const int limit_;
    OnEvent onEvent_;
};

}  // namespace velmora
