// Reclaim sessions for the reclaim sheet's views over a ToolbarWorld's real
// application state: three real files in the test's HOME (under a stored
// scan), or a plan of only already-gone paths; the sheet model's runs can be
// held at a gate and are counted, and the index's reclaim lock can be held
// as another program's run would. Registered as "SheetWorld".
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include <QObject>
#include <QString>

#include "ToolbarWorldHolder.hpp"

namespace velmora {
class FileLock;
class ReclaimSession;
}

namespace velmora::test {

class TestGate;
using Gate = TestGate;
class SheetWorld : public ToolbarWorldHolder {
    Q_OBJECT

public:
    explicit SheetWorld(QObject* parent = nullptr);
    ~SheetWorld() override;

    // "three-files", "gone-only", "left-out" (only the index's "-wal" file
    // and a Trash file, left out as never reclaimed, and one path already
    // gone) or "app-removal" (the removal of a fixture app in the test's HOME
    // whose program is started and runs until endApp()); the session stays
    // alive with the world.
    Q_INVOKABLE QObject* session(const QString& shape);
    // A scripted session of a mixed plan for the gallery: "review" (mixed
    // tiers, gone and protected rows, a worktree removal, destructive items),
    // "running", "blocked" (an error line), "result", "left-out" (a plan
    // whose items, the index's "-wal" file and a Trash file, were all left
    // out as never reclaimed) or "app-removal" (a Flatpak app with its data
    // folder, and two data folders left in place).
    Q_INVOKABLE QObject* scripted(const QString& scene);
    // A scripted session of a plan of `count` Trash moves of one size each.
    Q_INVOKABLE QObject* ofItems(int count);
    // The sheet model's steps run the system runner, each run first waiting
    // at the gate while it is closed.
    Q_INVOKABLE void gateRuns(QObject* sheetModel);
    Q_INVOKABLE void openGate();
    // The app removal's program ends.
    Q_INVOKABLE void endApp();
    Q_INVOKABLE bool appInPlace() const;
    // The sheet model takes every plan for an open agent proposal.
    Q_INVOKABLE void proposeEveryPlan(QObject* sheetModel);
    Q_INVOKABLE int runs() const { return runs_; }
    // Whether the file of the three-files plan is in its place.
    Q_INVOKABLE bool fileInPlace(int index) const;
    // Another reclaim holds the reclaim lock of the application's index
    // until releaseIndexLock() (or the world's end).
    Q_INVOKABLE void holdIndexLock();
    Q_INVOKABLE void releaseIndexLock();

private:
    std::unique_ptr<FileLock> indexLock_;
    std::vector<std::shared_ptr<ReclaimSession>> sessions_;
    std::shared_ptr<Gate> gate_;
    std::atomic<int> runs_ = 0;
    int appProcess_ = 0;
};

}  // namespace velmora::test
