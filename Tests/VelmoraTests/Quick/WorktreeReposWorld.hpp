// Real git repositories for the stale worktrees page's view: under a
// temporary home, repository R with a merged clean worktree, one with changes
// and an ignored build folder, and a merged one locked by a process that has
// ended; velmora-scan indexes the home into a temporary index, and the
// application state's unused engine runs only the worktree collector (a fixed
// clock a month after the commits, that pid dead). The index is read back
// with the sqlite3 program; a restart builds a new state over the same file.
// Registered as "WorktreeReposWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QVariantList>

namespace velmora {
class IndexStore;
class VelmoraAppState;
}  // namespace velmora

namespace velmora::test {

struct StaleWorktreeRepos;
class TempDir;

class WorktreeReposWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* state READ stateObject NOTIFY stateChanged)
    // Empty when the repositories and the scan were made.
    Q_PROPERTY(QString failure READ failure CONSTANT)
    Q_PROPERTY(QString repo READ repo CONSTANT)

public:
    explicit WorktreeReposWorld(QObject* parent = nullptr);
    ~WorktreeReposWorld() override;

    QObject* stateObject() const;
    QString failure() const { return failure_; }
    QString repo() const;

    // The path of the worktree ("merged", "dirty" or "locked").
    Q_INVOKABLE QString tree(const QString& name) const;
    // Makes the scan current: the page loads it and, with no stored run, computes it.
    Q_INVOKABLE void load();
    // No work on the pool and no computation running.
    Q_INVOKABLE bool settled() const;
    // The index's kept worktrees as "repo|worktree", read by the sqlite3 program.
    Q_INVOKABLE QStringList keptRows() const;
    // A new state over a new store of the same index file, as after a restart.
    Q_INVOKABLE void restart();
    // The items of the plan sheet shown: path, sizeBytes, safety and command (its JSON).
    Q_INVOKABLE QVariantList planItems() const;

Q_SIGNALS:
    void stateChanged();

private:
    void makeState();

    std::unique_ptr<TempDir> indexDir_;
    std::unique_ptr<StaleWorktreeRepos> repos_;
    QThreadPool pool_;
    std::shared_ptr<IndexStore> store_;
    std::unique_ptr<VelmoraAppState> state_;
    std::string home_;
    QString failure_;
};

}  // namespace velmora::test
