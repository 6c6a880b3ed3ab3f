/*
 * Turns the listener's asynchronous batches into one blocking replay. Batches fill a shared state
 * under its lock, pass ordinary events to the handler, and signal when the history end or the
 * event budget is reached. The calling thread waits for that signal or the deadline, flushes if
 * the history end came first, stops the listener and returns the report.
 */
#include "ChangeJournal/FSEventsJournal.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "ChangeJournal/FSEventsListener.hpp"

namespace velmora {

namespace {

constexpr FSEventFlags kLoss{FSEventFlags::mustScanSubDirs, FSEventFlags::userDropped,
                             FSEventFlags::kernelDropped};

// What one replay shares with its batches.
struct ReplayState {
    std::mutex lock;
    std::condition_variable signal;
    bool signalled = false;
    JournalReplayReport report;
    bool finished = false;
    bool historyReached = false;
};

// The loss rules of one event; true when it carried any of them.
bool applyLossRules(const FSEvent& event, JournalReplayReport& report) {
    bool any = false;
    if (event.flags.intersects(kLoss)) {
        report.mustScanSubDirs = true;
        // Only the list is capped; mustScanSubDirs still tells of the loss when further paths are
        // left out.
        if (report.mustScanPaths.size() < JournalReplayReport::maximumMustScanPaths) {
            report.mustScanPaths.push_back(event.path);
        }
        any = true;
    }
    if (event.flags.intersects(FSEventFlags::eventIdsWrapped)) {
        report.idsWrapped = true;
        any = true;
    }
    if (event.flags.intersects(FSEventFlags::rootChanged)) {
        report.rootChanged = true;
        any = true;
    }
    return any;
}

}  // namespace

FSEventsJournal::FSEventsJournal(std::shared_ptr<FileEventHistory> history) : history_(std::move(history)) {}

JournalReplayReport FSEventsJournal::replay(const std::vector<std::string>& roots, std::uint64_t since,
                                            const JournalBudget& budget, const Handler& handler) {
    if (roots.empty()) {
        JournalReplayReport report;
        report.failed = true;
        return report;
    }
    auto state = std::make_shared<ReplayState>();
    // A budget of 0 or less still lets one event through.
    const long long maxEvents = std::max<long long>(budget.maxEvents, 1);
    FSEventsListener listener(history_);

    // The handler is captured by reference, which holds because the listener is stopped before
    // replay returns.
    auto batch = [state, maxEvents, &handler](const std::vector<FSEvent>& events) {
        std::lock_guard guard(state->lock);
        if (state->finished) return;
        JournalReplayReport& report = state->report;
        for (const FSEvent& event : events) {
            if (event.flags.intersects(FSEventFlags::historyDone)) {
                report.historyDone = true;
                applyLossRules(event, report);
                state->historyReached = true;
                state->signalled = true;
                state->signal.notify_all();
                continue;
            }
            // Events with a loss flag go into the report alone: they neither reach the handler nor
            // count towards the budget or lastEventId.
            if (applyLossRules(event, report)) continue;
            handler(event);
            report.eventsSeen += 1;
            report.lastEventId = event.eventId;
            // Once the history end was seen, the event budget no longer cuts the replay short.
            if (report.eventsSeen >= maxEvents && !state->historyReached) {
                report.budgetExhausted = true;
                state->finished = true;
                state->signalled = true;
                state->signal.notify_all();
                return;
            }
        }
    };

    bool finishAfterFlush = false;
    try {
        listener.start(roots, since, 0, FileEventStreamFlag::watchRoot, batch);
        const auto wait = std::chrono::duration<double>(std::max(budget.maxDuration, 0.0));
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(wait);
        bool reached = false;
        bool finished = false;
        {
            std::unique_lock guard(state->lock);
            state->signal.wait_until(guard, deadline, [&] { return state->signalled; });
            reached = state->historyReached;
            finished = state->finished;
        }
        if (reached && !finished) {
            // Called without the state lock, because batches delivered during the flush need it.
            listener.flushSync();
            finishAfterFlush = true;
        }
    } catch (const std::exception&) {
        std::lock_guard guard(state->lock);
        state->report.failed = true;
        state->finished = true;
    }
    // Comes before taking the lock: stopping joins the stream's thread, which may be in a batch
    // that waits for this same lock.
    listener.stop();
    std::lock_guard guard(state->lock);
    if (finishAfterFlush) state->finished = true;
    // Neither the event budget, a failure nor a completed flush ended the replay, so time ran out.
    if (!state->finished) state->report.budgetExhausted = true;
    return state->report;
}

}  // namespace velmora
