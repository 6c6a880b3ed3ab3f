// The stale worktrees page's world of real repositories.
#include "WorktreeReposWorld.hpp"

#include <filesystem>

#include <QVariantMap>

#include "GitRepoFixture.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/UnusedClock.hpp"
#include "Platform/UserDefaults.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/UnusedRefreshing.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Unused/Collectors/WorktreeCollector.hpp"
#include "Unused/UnusedEngine.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

// 2023-06-01 10:00:00 UTC: every commit, reflog entry and file.
constexpr std::int64_t commitTime = 1'685'613'600;
constexpr std::int64_t day = 86'400;
constexpr std::int32_t deadPid = 999'999;
const std::string scanId = "s1";

UnusedDate at(std::int64_t seconds) {
    return UnusedDate(std::chrono::duration_cast<UnusedDate::duration>(std::chrono::seconds(seconds)));
}

class DeadPid : public OpenFileReading {
public:
    std::vector<OpenPathUse> snapshot() const override { return {}; }
    bool isProcessAlive(int32_t pid) const override { return pid != deadPid; }
};

// The index's stored items, and an evaluation by the worktree collector alone.
class WorktreesOnly final : public UnusedRefreshing {
public:
    WorktreesOnly(std::shared_ptr<IndexStore> store, std::string home)
        : store_(std::move(store)), stored_(UnusedRefreshing::system(store_)), home_(std::move(home)) {}

    Result load(const std::string& scan) override { return stored_->load(scan); }

    void refresh(const std::string& scan, const OnCollector& onCollector, const OnPartial& onPartial,
                 std::stop_token stop) override {
        auto env = UnusedEnvironment::system(UnusedThresholds::standard());
        env.thresholds.worktreeMinBytes = 1000;
        env.clock = std::make_shared<FixedClock>(at(commitTime + 30 * day));
        env.openFiles = std::make_shared<DeadPid>();
        env.homeDirectory = home_;
        const UnusedEngine engine(*store_, env,
                                  {std::make_shared<WorktreeCollector>(true, home_ + "/scratch")});
        engine.run(scan, onCollector, onPartial, stop);
    }

private:
    std::shared_ptr<IndexStore> store_;
    std::shared_ptr<UnusedRefreshing> stored_;
    std::string home_;
};

}  // namespace

WorktreeReposWorld::WorktreeReposWorld(QObject* parent)
    : QObject(parent), repos_(std::make_unique<GitRepoFixture>()), indexDir_(std::make_unique<TempDir>()) {
    pool_.setMaxThreadCount(2);
    repos_->commitTime = commitTime;
    home_ = realPath(repos_->root());
    const std::string repo = home_ + "/R";
    const auto git = [&](std::vector<std::string> args) {
        const auto result = repos_->plainGit(args);
        if (result.exitCode != 0 && failure_.isEmpty())
            failure_ = QString::fromStdString("git " + args.back() + ": " + result.err);
    };
    const auto gitIn = [&](const std::string& folder, std::vector<std::string> args) {
        args.insert(args.begin(), {"-C", folder});
        git(args);
    };
    const auto tree = [&](const std::string& name) { return repo + "-wt/" + name; };
    const auto addWorktree = [&](const std::string& name) {
        gitIn(repo, {"worktree", "add", "-q", "-b", name, tree(name)});
    };
    const auto commitIn = [&](const std::string& name, const std::string& file) {
        writeFile(fs::path(tree(name)) / file, std::string(300'000, 'x'));
        gitIn(tree(name), {"add", file});
        gitIn(tree(name), {"commit", "-q", "-m", "add " + file});
        gitIn(repo, {"merge", "-q", "--ff-only", name});
    };
    writeFile(fs::path(repo) / ".gitignore", "target/\n");
    writeFile(fs::path(repo) / "README", "r\n");
    git({"init", "-q", repo});
    gitIn(repo, {"add", "-A"});
    gitIn(repo, {"commit", "-q", "-m", "first"});
    addWorktree("merged");
    commitIn("merged", "data.bin");
    addWorktree("dirty");
    for (int i = 0; i < 3; ++i)
        writeFile(fs::path(tree("dirty")) / ("new-" + std::to_string(i) + ".txt"), "n\n");
    writeFile(fs::path(tree("dirty")) / "target/out.bin", std::string(300'000, 'o'));
    addWorktree("locked");
    commitIn("locked", "locked.bin");
    gitIn(repo, {"worktree", "lock", "--reason", "pid " + std::to_string(deadPid), tree("locked")});
    if (!failure_.isEmpty()) return;

    // Every file and folder dates from the commit time: idle for a month on the clock.
    const auto when = fs::file_time_type::clock::from_sys(at(commitTime));
    for (const auto& item : fs::recursive_directory_iterator(home_)) {
        if (!item.is_symlink()) fs::last_write_time(item.path(), when);
    }
    const auto index = indexDir_->path() / "index.sqlite";
    const auto scan =
        runProgram(VELMORA_SCAN_BINARY, {"scan", home_, "--db", index.string(), "--scan-id", scanId});
    if (scan.exitCode != 0) {
        failure_ = QString::fromStdString("velmora-scan: " + scan.err);
        return;
    }
    makeState();
}

WorktreeReposWorld::~WorktreeReposWorld() {
    ReclaimActivity::shared().setSession(nullptr);
    if (state_) state_->stopWork(std::chrono::seconds(10));
    state_.reset();
    pool_.waitForDone();
}

void WorktreeReposWorld::makeState() {
    store_ = std::make_shared<IndexStore>(indexDir_->path() / "index.sqlite");
    AppStateEnvironment environment{UserDefaults(indexDir_->path() / "defaults.json"), home_, &pool_, {}};
    environment.volumes = std::make_shared<FixedMountedVolumes>();
    environment.unused = std::make_shared<WorktreesOnly>(store_, home_);
    state_ = std::make_unique<VelmoraAppState>(store_, std::move(environment));
}

QObject* WorktreeReposWorld::stateObject() const {
    return state_.get();
}

QString WorktreeReposWorld::repo() const {
    return QString::fromStdString(home_ + "/R");
}

QString WorktreeReposWorld::tree(const QString& name) const {
    return repo() + QStringLiteral("-wt/") + name;
}

void WorktreeReposWorld::load() {
    if (state_) state_->setCurrentScanId(scanId);
}

bool WorktreeReposWorld::settled() const {
    return state_ && const_cast<QThreadPool&>(pool_).activeThreadCount() == 0 && !state_->isComputingUnused();
}

QStringList WorktreeReposWorld::keptRows() const {
    const auto read =
        runProgram("/usr/bin/sqlite3", {(indexDir_->path() / "index.sqlite").string(),
                                        "SELECT repoPath || '|' || path FROM unused_keep ORDER BY 1"});
    QStringList rows;
    for (const auto& line : lines(read.out)) {
        if (!line.empty()) rows.append(QString::fromStdString(line));
    }
    if (read.exitCode != 0)
        rows.append(QStringLiteral("sqlite3 failed: ") + QString::fromStdString(read.err));
    return rows;
}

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
