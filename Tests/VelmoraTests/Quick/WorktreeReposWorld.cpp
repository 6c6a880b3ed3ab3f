// The stale worktrees page's world of real repositories.
#include "WorktreeReposWorld.hpp"

#include <filesystem>

#include <QVariantMap>

#include "IndexStore/IndexStore.hpp"
#include "Platform/UserDefaults.hpp"
#include "StaleWorktreeRepos.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/UnusedRefreshing.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Unused/Collectors/WorktreeCollector.hpp"
#include "Unused/Engine/UnusedEngine.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

// The repositories are indexed under this id and load() selects the same one; the two must agree.
const std::string scanId = "s1";

// The index's stored items, and an evaluation by the worktree collector alone.
class WorktreesOnly final : public UnusedRefreshing {
public:
    // stored_ is built from the member store_, not the moved-from parameter, which relies on
    // store_ being declared first.
    WorktreesOnly(std::shared_ptr<IndexStore> store, UnusedEnvironment env)
        : store_(std::move(store)), stored_(UnusedRefreshing::system(store_)), env_(std::move(env)) {}

    Result load(const std::string& scan) override { return stored_->load(scan); }

    void refresh(const std::string& scan, const OnCollector& onCollector, const OnPartial& onPartial,
                 std::stop_token stop) override {
        // An engine is made for each refresh with a single collector, so no other kind of unused
        // item is evaluated.
        const UnusedEngine engine(
            *store_, env_, {std::make_shared<WorktreeCollector>(true, env_.homeDirectory + "/scratch")});
        engine.run(scan, onCollector, onPartial, stop);
    }

private:
    std::shared_ptr<IndexStore> store_;
    std::shared_ptr<UnusedRefreshing> stored_;
    UnusedEnvironment env_;
};

}  // namespace

WorktreeReposWorld::WorktreeReposWorld(QObject* parent)
    : QObject(parent), indexDir_(std::make_unique<TempDir>()) {
    pool_.setMaxThreadCount(2);
    repos_ = std::make_unique<StaleWorktreeRepos>(StaleWorktreeRepos::Options{},
                                                  indexDir_->path() / "index.sqlite", scanId);
    home_ = repos_->home;
    // When the repositories cannot be made, state_ stays null: load() then does nothing, settled()
    // is false and planItems() is empty.
    if (!repos_->failure.empty()) {
        failure_ = QString::fromStdString(repos_->failure);
        return;
    }
    makeState();
}

// The shared activity is not owned by this world, so its session is cleared first. Work is then
// stopped and the state destroyed, and the pool is drained before the remaining members go.
WorktreeReposWorld::~WorktreeReposWorld() {
    ReclaimActivity::shared().setSession(nullptr);
    if (state_) state_->stopWork(std::chrono::seconds(10));
    state_.reset();
    pool_.waitForDone();
}

// Opens the same index and defaults files each time, so a state made by restart() meets what the
// one before it stored there.
void WorktreeReposWorld::makeState() {
    store_ = std::make_shared<IndexStore>(indexDir_->path() / "index.sqlite");
    AppStateEnvironment environment{UserDefaults(indexDir_->path() / "defaults.json"), home_, &pool_, {}};
    environment.volumes = std::make_shared<FixedMountedVolumes>();
    environment.unused = std::make_shared<WorktreesOnly>(store_, repos_->environment());
    state_ = std::make_unique<VelmoraAppState>(store_, std::move(environment));
}

QObject* WorktreeReposWorld::stateObject() const {
    return state_.get();
}

QString WorktreeReposWorld::repo() const {
    return QString::fromStdString(home_ + "/R");
}

// Worktrees lie beside the repository, not in it: with the home /h, "a" gives /h/R-wt/a.
QString WorktreeReposWorld::tree(const QString& name) const {
    return repo() + QStringLiteral("-wt/") + name;
}

void WorktreeReposWorld::load() {
    if (state_) state_->setCurrentScanId(scanId);
}

// Needs both an idle pool and no unused computation in progress; without a state it is false.
bool WorktreeReposWorld::settled() const {
    return state_ && const_cast<QThreadPool&>(pool_).activeThreadCount() == 0 && !state_->isComputingUnused();
}

// Reads the index file with the sqlite3 program, so the rows show what is really stored and not
// what the state remembers. Each is "repoPath|path", sorted as one text.
QStringList WorktreeReposWorld::keptRows() const {
    const auto read =
        runProgram("/usr/bin/sqlite3", {(indexDir_->path() / "index.sqlite").string(),
                                        "SELECT repoPath || '|' || path FROM unused_keep ORDER BY 1"});
    QStringList rows;
    for (const auto& line : lines(read.out)) {
        if (!line.empty()) rows.append(QString::fromStdString(line));
    }
    // A failed read adds a row of its own, so it cannot pass for an empty table.
    if (read.exitCode != 0)
        rows.append(QStringLiteral("sqlite3 failed: ") + QString::fromStdString(read.err));
    return rows;
}

// The old state's work ends before a new state opens the same files. The old one is destroyed only
// after stateChanged, so bindings can let go of it first.
void WorktreeReposWorld::restart() {
    if (state_) state_->stopWork(std::chrono::seconds(10));
    pool_.waitForDone();
    auto old = std::move(state_);
    makeState();
    Q_EMIT stateChanged();
    old.reset();
}

QVariantList WorktreeReposWorld::planItems() const {
    QVariantList items;
    if (!state_ || !state_->activeSheet()) return items;
    // Null when the open sheet is of another kind, which gives an empty list just as no sheet
    // does.
    const auto* sheet = std::get_if<ActiveSheet::Plan>(&state_->activeSheet()->value);
    if (!sheet) return items;
    for (const auto& item : sheet->plan.items) {
        items.append(
            QVariantMap{{QStringLiteral("path"), QString::fromStdString(item.path)},
                        {QStringLiteral("sizeBytes"), static_cast<double>(item.sizeBytes)},
                        {QStringLiteral("safety"), QString::fromUtf8(rawValue(item.safety))},
                        {QStringLiteral("command"), QString::fromStdString(item.cleanCommand.jsonText())}});
    }
    return items;
}

}  // namespace velmora::test
