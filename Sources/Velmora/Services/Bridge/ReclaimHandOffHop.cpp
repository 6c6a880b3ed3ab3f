// Hopping to the main thread and back.
#include "Services/Bridge/ReclaimHandOffHop.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include <QMetaObject>
#include <QObject>

namespace velmora::ReclaimHandOffHop {

namespace {

// Held jointly by the waiting thread, both stop callbacks and the queued call, since the waiter
// may return on quitting while the operation still has to answer.
struct Shared {
    std::mutex lock;
    std::condition_variable changed;
    std::optional<ReclaimHandOffAnswer> answer;
    bool started = false;
    bool quitting = false;
    std::stop_source stop;

    // Takes the lock although it changes nothing: the stop request is made outside the lock, and
    // without this a notification could fall between the waiter's check and its sleep and be lost.
    void wake() {
        std::lock_guard guard(lock);
        changed.notify_all();
    }
};

}  // namespace

ReclaimHandOffAnswer timedOut() { return ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::couldNotBuild(timedOutText)); }

ReclaimHandOffAnswer onMainActor(QObject* context, Operation operation, std::stop_token callerStop,
                                 std::stop_token quitting) {
    auto shared = std::make_shared<Shared>();
    // If the stop was requested already, the callback runs right here, before the call is posted;
    // the queued call then finds the stop and returns.
    std::stop_callback callerStopped(callerStop, [shared] {
        shared->stop.request_stop();
        shared->wake();
    });
    std::stop_callback appQuitting(quitting, [shared] {
        shared->stop.request_stop();
        {
            std::lock_guard guard(shared->lock);
            shared->quitting = true;
        }
        shared->wake();
    });
    const bool posted = QMetaObject::invokeMethod(
        context,
        [shared, operation = std::move(operation)] {
            {
                // The stop check and the started mark share one lock, so the waiter never leaves
                // as "not started" while the operation goes on to run.
                std::lock_guard guard(shared->lock);
                // Stopped before it ran: nothing happens.
                if (shared->stop.stop_requested()) return;
                shared->started = true;
            }
            // Called with the lock released, because the operation may answer at once and the
            // answer takes the same non-recursive mutex.
            operation(shared->stop.get_token(), [shared](ReclaimHandOffAnswer answer) {
                std::lock_guard guard(shared->lock);
                // The first answer stands; later ones are dropped.
                if (!shared->answer) shared->answer = std::move(answer);
                shared->changed.notify_all();
            });
        },
        Qt::QueuedConnection);
    // A call that was not queued would never answer, so waiting would not end.
    if (!posted) return timedOut();
    std::unique_lock guard(shared->lock);
    // A caller's stop ends the wait only before the operation started. After that the wait goes on
    // until the operation answers, whereas quitting ends it in either case.
    shared->changed.wait(guard, [&] {
        return shared->answer || shared->quitting || (shared->stop.stop_requested() && !shared->started);
    });
    if (shared->answer) return *shared->answer;
    return timedOut();
}

}  // namespace velmora::ReclaimHandOffHop
