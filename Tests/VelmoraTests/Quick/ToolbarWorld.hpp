// A real application state for the toolbar's views: a temporary index, fixed
// mounted volumes and a clock the test moves, with helpers that store scans,
// mount drives, put the workflow in a given state and give the shared reclaim
// activity a session. Scans started from the views run the real workflow
// (without detectors) over the test's HOME. Registered as "ToolbarWorld".
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrl>
#include <QVariant>

#include "State/DelayedCall.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {
class IndexStore;
class VelmoraAppState;
}  // namespace velmora

namespace velmora::test {

class SceneUnusedSource;

class ToolbarWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmora::VelmoraAppState* state READ stateObject CONSTANT)

public:
    explicit ToolbarWorld(QObject* parent = nullptr);
    ~ToolbarWorld() override;

    VelmoraAppState* stateObject() const;
    // The world's index, for the fixtures that store rows of their own.
    IndexStore& store() const { return *store_; }
    // Where the state loads its unused items from (the index until a scene is set).
    SceneUnusedSource& unusedSource() const { return *unused_; }
    // The world's mounted volumes; call refreshMountedVolumes() on the state after a change.
    FixedMountedVolumes& volumes() const { return *volumes_; }
    // Waits for the work on the state's pool to end.
    void waitForWorkers() { pool_.waitForDone(); }

    // A stored scan made `minute` minutes after a fixed time; a legacy one has no scans row.
    Q_INVOKABLE void addScan(const QString& id, int minute, bool complete, const QString& root,
                             int records = 2, double bytesEach = 4096);
    Q_INVOKABLE void addLegacyScan(const QString& id, const QString& root, int records);
    // One file row of the scan at the path (folders below its root come from the paths).
    Q_INVOKABLE void addFile(const QString& id, const QString& path, double bytes, const QString& category);
    // The folders a stored scan skipped.
    Q_INVOKABLE void setSkippedPaths(const QString& id, const QStringList& paths);
    // Mounts a drive labelled `name` at /media/user/<folder> and re-reads the volumes.
    Q_INVOKABLE void mountDrive(const QString& name, const QString& folder);
    // The start-up volume's capacity, as the state read it.
    Q_INVOKABLE void setVolume(const QString& name, double totalBytes, double availableBytes);
    Q_INVOKABLE void refreshScans();
    Q_INVOKABLE void load(const QString& id);
    Q_INVOKABLE bool scanExists(const QString& id) const;
    Q_INVOKABLE bool scansSettled() const;
    // Whether the state has taken in every drive mounted so far.
    Q_INVOKABLE bool volumesSettled() const;
    // A folder inside the world's own temporary folder; its URL.
    Q_INVOKABLE QUrl makeFolder(const QString& relative) const;

    // The workflow: running at a fraction in a phase (0...5), finished, failed.
    // A running scan's report, dated 1,800,000,010 s after 1970 unless a time
    // of the views' clock (seconds since 2001) is given.
    Q_INVOKABLE void setRunning(double fraction, int phase, double clockSeconds = 821692810);
    // A finished scan with the counts its summary reports.
    Q_INVOKABLE void setFinished(int files = 0, int apps = 0, int caches = 0);
    Q_INVOKABLE void setFailed();
    Q_INVOKABLE bool scanEnded() const;
    // The live progress alone, the workflow left as it is: a new scan's
    // progress begins; the workflow reports its phase (0...5), fraction and
    // estimate of seconds left (none when undefined) at a time of the views'
    // clock (seconds since 2001); the scan returns its result.
    Q_INVOKABLE void beginLive();
    Q_INVOKABLE void reportLive(int phase, double fraction, const QVariant& secondsLeft, double clockSeconds);
    Q_INVOKABLE void finishLive();
    Q_INVOKABLE QString scanKind() const;
    Q_INVOKABLE QString activeSheetId() const;
    Q_INVOKABLE void clearSheet();
    Q_INVOKABLE void selectTab(int index);
    // The reclaim history's newest run becomes the one with this id.
    Q_INVOKABLE void setHistoryHead(int id);
    // The reclaim history (stored and the state's) becomes one run of the
    // scan that moved `bytes` at `path` to `trashPath`, where a small file
    // stands for it.
    Q_INVOKABLE void setTrashedRun(const QString& scanId, const QString& path, const QString& trashPath,
                                   double bytes);

    // Moves the state's clock on.
    Q_INVOKABLE void advance(int milliseconds);

    // The shared reclaim activity: a running cleanup of `bytes`, a finished
    // one with failures among successes, or an application removal.
    Q_INVOKABLE void reclaimWorking(double bytes, bool appRemoval);
    Q_INVOKABLE void reclaimFinished(int failures, int cleaned);
    Q_INVOKABLE void clearReclaim();
    // A writer of the stored ledger changed it (the shared ledger model's revision + 1).
    Q_INVOKABLE void advanceLedgerRevision();
    Q_INVOKABLE int ledgerRevision() const;

private:
    struct Pending {
        std::chrono::milliseconds at;
        std::function<void()> call;
        bool alive = true;
    };

    QTemporaryDir dir_;
    QThreadPool pool_;
    std::shared_ptr<FixedMountedVolumes> volumes_ = std::make_shared<FixedMountedVolumes>();
    std::shared_ptr<IndexStore> store_;
    std::shared_ptr<SceneUnusedSource> unused_;
    std::unique_ptr<VelmoraAppState> state_;
    std::chrono::milliseconds now_{0};
    std::vector<std::shared_ptr<Pending>> pending_;
    // File rows added one by one, each with its own identifier.
    int files_ = 0;
};

}  // namespace velmora::test
