// The core's ledger recorder behind the app's ledger bookkeeping, and the
// weak list of the recorders the application made.
#include "State/LedgerRecording.hpp"

#include <algorithm>
#include <mutex>

namespace velmora {

namespace {

// The process-wide list behind stopAllSettling(). It holds weak pointers so that being listed
// doesn't keep a recorder alive, and both add() and alive() take the lock before touching the
// list.
struct Recorders {
    std::mutex lock;
    std::vector<std::weak_ptr<ReclaimLedgerRecorder>> made;

    static Recorders& shared() {
        static Recorders recorders;
        return recorders;
    }

    void add(const std::shared_ptr<ReclaimLedgerRecorder>& recorder) {
        std::lock_guard held(lock);
        // Expired pointers are cleared on each add, so the list doesn't grow with every session.
        // With three listed and two expired, adding one leaves two.
        std::erase_if(made, [](const auto& weak) { return weak.expired(); });
        made.push_back(recorder);
    }

    // Turns the list into owning pointers, so no recorder returned here can be destroyed while the
    // caller uses it. The lock is released on return, so a caller that then waits on a recorder
    // doesn't block add().
    std::vector<std::shared_ptr<ReclaimLedgerRecorder>> alive() {
        std::lock_guard held(lock);
        std::vector<std::shared_ptr<ReclaimLedgerRecorder>> live;
        for (const auto& weak : made) {
            if (auto recorder = weak.lock()) live.push_back(std::move(recorder));
        }
        return live;
    }
};

// Passes each call on to the recorder it shares ownership of; the recorder list alone would not
// keep that recorder alive.
class SystemRecording : public LedgerRecording {
public:
    explicit SystemRecording(std::shared_ptr<ReclaimLedgerRecorder> recorder)
        : recorder_(std::move(recorder)) {}

    void attemptRan(const std::string& planId, std::set<std::string> paths,
                    std::optional<FreeSpaceReading> before, std::optional<FreeSpaceReading> after,
                    OnSettled onSettled) override {
        recorder_->attemptRan(planId, std::move(paths), before, after, std::move(onSettled));
    }
    void indexSettled(const std::string& planId, ReclaimOutcome outcome) override {
        recorder_->indexSettled(planId, std::move(outcome));
    }
    void undone(const std::vector<std::string>& planIds, const std::vector<std::string>& paths) override {
        recorder_->undone(planIds, paths);
    }

private:
    std::shared_ptr<ReclaimLedgerRecorder> recorder_;
};

}  // namespace

LedgerRecording::Make LedgerRecording::system() {
    return [](std::shared_ptr<IndexStore> store, FreeSpaceMeter meter, OnRecord onRecord) {
        auto recorder = ReclaimLedgerRecorder::create(
            std::move(store), std::move(meter),
            [onRecord](const ReclaimLedgerEntry&) {
                // Both callbacks hold their own copy of onRecord: nullopt reports a written entry,
                // a Failure reports a write that failed.
                if (onRecord) onRecord(std::nullopt);
            },
            ReclaimLedgerRecorder::systemClock(),
            [onRecord](ReclaimLedgerRecorder::Write what, const std::string& description) {
                if (onRecord) onRecord(Failure{what, description});
            });
        // Must come before the move on the next line: a moved-from pointer is null, so the list
        // would get an empty entry and stopAllSettling() would miss this recorder.
        Recorders::shared().add(recorder);
        return std::shared_ptr<LedgerRecording>(std::make_shared<SystemRecording>(std::move(recorder)));
    };
}

void LedgerRecording::stopAllSettling() {
    // The list returned by alive() lasts for the whole loop and keeps each recorder alive through
    // its stopSettling() call.
    for (const auto& recorder : Recorders::shared().alive()) recorder->stopSettling();
}

}  // namespace velmora
