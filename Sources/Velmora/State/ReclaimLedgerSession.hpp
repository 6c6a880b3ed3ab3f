// The free-space bookkeeping of one reclaim session: the readings before and
// after its latest run (the same ones the run's ledger entry keeps) and, once
// free space has settled, whether less came back than was removed (shortfall). Runs that wrote an undo-log entry and undos
// that put something back go to the ledger recorder, made on first use over
// the store of that first call; each written entry, and each undo marked,
// advances the ledger model's revision so that the ledger views reload.
//
// Main thread only; owned through std::shared_ptr (the reclaim session holds
// it). A settle reports on the recorder's thread and hops back here holding
// this object weakly: a settle that ends after the session went changes
// nothing here (the recorder still writes its entry). Snapshot counts and
// the undo's ledger write run on the pool given with the first run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <QObject>
#include <QThreadPool>

#include "Action/ReclaimOutcome.hpp"
#include "Action/ReclaimUndoResult.hpp"
#include "Ledger/FreeSpaceMeasurement.hpp"
#include "Ledger/FreeSpaceMeter.hpp"
#include "Ledger/SpaceShortfall.hpp"
#include "State/LedgerRecording.hpp"

namespace velmora {

class IndexStore;
class LedgerModel;

class ReclaimLedgerSession : public QObject, public std::enable_shared_from_this<ReclaimLedgerSession> {
    Q_OBJECT

public:
    // Counts the local file-system snapshots; none when unknown (always on
    // Linux). Called on a worker.
    using SnapshotCounter = std::function<std::optional<int>()>;

    struct Options {
        FreeSpaceMeter meter = FreeSpaceMeter::system();
        SnapshotCounter readSnapshots = defaultSnapshotCounter();
        LedgerRecording::Make makeRecorder = LedgerRecording::system();
        LedgerModel* ledger = nullptr;  // the shared ledger model when none
    };

    // Where the session's ledger work goes: the index and the worker pool.
    struct Context {
        std::shared_ptr<IndexStore> store;
        QThreadPool* pool = nullptr;
    };

    static std::shared_ptr<ReclaimLedgerSession> make();
    static std::shared_ptr<ReclaimLedgerSession> make(Options options);
    // The counter sessions take by default; the application sets the disk
    // watch's (none at first).
    static SnapshotCounter defaultSnapshotCounter();
    static void setDefaultSnapshotCounter(SnapshotCounter counter);

    const std::optional<FreeSpaceMeasurement>& measurement() const { return measurement_; }
    const std::optional<int>& snapshotCount() const { return snapshotCount_; }
    const FreeSpaceMeter& meter() const { return options_.meter; }

    // A run or retry that wrote an undo-log entry: `paths` are the item URLs
    // it acted on; the readings around it, as taken.
    void attemptRan(const std::string& planId, std::set<std::string> paths,
                    std::optional<FreeSpaceReading> before, std::optional<FreeSpaceReading> after,
                    const ReclaimOutcome& outcome, const Context& context);
    // The run's index update is done.
    void indexSettled(const std::string& planId, const ReclaimOutcome& outcome, const Context& context);
    // An undo of the runs `planIds`: its put-back paths are marked in their
    // ledger entries; `done` runs on the main thread once they are (at once
    // when nothing came back), so that what reads the ledger afterwards sees
    // the marks.
    void undone(const ReclaimUndoResult& result, const std::vector<std::string>& planIds,
                const Context& context, std::function<void()> done = {});

    // Why less came back than was removed; none before free space settled.
    std::optional<SpaceShortfall> shortfall(const ReclaimOutcome& outcome) const;

Q_SIGNALS:
    void changed();

private:
    explicit ReclaimLedgerSession(Options options);

    LedgerRecording& recorder(const Context& context);
    void settled(const std::string& planId, const FreeSpaceMeasurement& settled,
                 const ReclaimOutcome& outcome);
    void setMeasurement(std::optional<FreeSpaceMeasurement> value);
    void setSnapshotCount(std::optional<int> value);
    LedgerModel& ledger() const;

    Options options_;
    std::optional<FreeSpaceMeasurement> measurement_;
    std::optional<int> snapshotCount_;
    std::shared_ptr<LedgerRecording> recorder_;
    QThreadPool* pool_ = nullptr;
    std::optional<std::string> latestPlanId_;
};

}  // namespace velmora
