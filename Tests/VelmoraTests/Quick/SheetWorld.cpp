// Reclaim sessions for the reclaim sheet's views.
#include "SheetWorld.hpp"

#include <filesystem>
#include <fstream>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "../ReclaimFakes.hpp"
#include "Action/NeverReclaimedPaths.hpp"
#include "AppRemoval/AppRemovalPlan.hpp"
#include "CleanCommands/WorktreeGitOperation.hpp"
#include "Features/Reclaim/ReclaimSheetModel.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/FlatpakUninstall.hpp"
#include "Platform/FileLock.hpp"
#include "Platform/HomeFolder.hpp"
#include "QuickOwnership.hpp"
#include "State/VelmoraAppState.hpp"
#include "ToolbarWorld.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

// The one place that names the fixture files, shared by session(), which writes them, and
// fileInPlace(), which looks for them. Index 0 gives sheet-files/file-0.log under the test's HOME.
fs::path fileOf(int index) {
    return fs::path(HomeFolder::path()) / "sheet-files" / ("file-" + std::to_string(index) + ".log");
}

// Used for the program to start, the plan's item and the check in appInPlace(), so all three mean
// the same bundle.
fs::path appOf() {
    return fs::path(HomeFolder::path()) / "Applications" / "Foo.app";
}

// The fixture app's own program (a copy of sleep inside the bundle), started.
int startApp() {
    // The program lies inside the bundle, so the running process has an executable path below the
    // app that the plan removes.
    const fs::path program = appOf() / "Contents" / "MacOS" / "Foo";
    fs::create_directories(program.parent_path());
    // Overwriting lets a second session in the same HOME start over; without the option an
    // existing copy would make copy_file throw.
    fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing);
    fs::permissions(program, fs::perms::owner_all);
    const std::string path = program.string();
    // posix_spawn wants pointers to non-const characters and a null at the end. `path` is a named
    // string so that its text lives through the call. The 600 makes the copied sleep end by itself
    // after ten minutes.
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("600"), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number, not -1, so anything but 0 is a failure. The 0 returned
    // here means "no process", which endApp() relies on.
    if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) return 0;
    return pid;
}

// A mount table that lists a drive mounted at ~/Projects/Archive/usb.
class ArchiveDriveMount final : public MountTable {
public:
    explicit ArchiveDriveMount(std::string home) : home_(std::move(home)) {}
    std::vector<MountInfoEntry> entries() const override {
        // One line in the format of Linux's mountinfo: mount 40 under parent 22, device 8:17, root
        // "/", the mount point, its options, then after the dash the type, source and superblock
        // options. Fields are split at spaces, so `home` must not contain one.
        return MountInfo::parse("40 22 8:17 / " + home_ + "/Projects/Archive/usb rw - vfat /dev/sdb1 rw\n");
    }
    // No mount id and no space figures: this table answers only which mounts there are.
    std::optional<std::uint64_t> mountId(const std::string&) const override { return std::nullopt; }
    std::optional<FileSystemSpace> space(const std::string&) const override { return std::nullopt; }

private:
    std::string home_;
};

// The index's "-wal" file, a file in the Trash and a folder that holds a
// mounted drive, as the gate leaves them out of a plan, with its sentences.
std::vector<LeftOutPath> leftOutPlaces(const std::string& home, const std::string& databasePath) {
    // Plants three items, each for a different reason to be refused, and lets the real gate sort
    // them. Nothing has to exist at the paths for the plan to be built.
    ReclaimPlan plan;
    for (const auto& path : {databasePath + "-wal", home + "/.local/share/Trash/files/old-backup.tar",
                             home + "/Projects/Archive"}) {
        plan.items.push_back({ReclaimPlanItem::fileURL(path), 34'000'000, ReclaimSafety::confirm,
                              CleanCommand::removeDirectory(), ReclaimSource::path("planted")});
    }
    const NeverReclaimedPaths gate(home, databasePath, PlatformPathRules::system(),
                                   std::make_shared<ArchiveDriveMount>(home));
    // Only the refusals are returned; an item that the gate let through would be missing from the
    // result.
    return gate.apply(std::move(plan)).neverReclaimed;
}

}  // namespace

SheetWorld::SheetWorld(QObject* parent) : ToolbarWorldHolder(parent), gate_(std::make_shared<Gate>()) {}

// The gate is opened first, so a run still waiting at it can go on; then the fixture app is ended.
SheetWorld::~SheetWorld() {
    gate_->open();
    endApp();
}

void SheetWorld::endApp() {
    // More than a shortcut: kill() with pid 0 would signal the whole process group, the test
    // itself included. The wait after the kill reaps the child, so no zombie stays behind.
    if (appProcess_ == 0) return;
    ::kill(appProcess_, SIGKILL);
    ::waitpid(appProcess_, nullptr, 0);
    // Reset so that a second call, such as the destructor's, does not signal a pid the system may
    // have given to another process.
    appProcess_ = 0;
}

bool SheetWorld::appInPlace() const {
    return fs::exists(appOf());
}

// The lock file sits next to the database, named after it with ".reclaim.lock" added. The lock
// object lives until releaseIndexLock() or the end of the world; without a state nothing is
// locked.
void SheetWorld::holdIndexLock() {
    if (auto* state = appState())
        indexLock_ = std::make_unique<FileLock>(state->store().databasePath() + ".reclaim.lock");
}

void SheetWorld::releaseIndexLock() {
    indexLock_.reset();
}

void SheetWorld::proposeEveryPlan(QObject* sheetModel) {
    // The predicate ignores the text it is given and says yes to each, so no proposal has to be
    // stored. Objects of another type are left alone.
    if (auto* model = qobject_cast<ReclaimSheetModel*>(sheetModel))
        model->setIsProposal([](const std::string&) { return true; });
}

// Builds a session over real files in the test's HOME. The scan is written first, the shape then
// fills the plan, and the shared tail adds a scripted meter and keeps the session. Without an
// application state it returns null.
QObject* SheetWorld::session(const QString& shape) {
    auto* state = appState();
    if (state == nullptr) return nullptr;
    // The plan below is dated 100 seconds after this scan and names it by the same id, "SHEET".
    ScanSummaryStore::writeScanMetadata(state->store(), "SHEET", dateFromUnix(1'800'000'000, 0),
                                        {HomeFolder::path()});
    // The suffix is the number of sessions made so far plus one, scripted ones included, so the
    // first plan's id ends in 000000000001 and the next in 000000000002.
    ReclaimPlan plan{"5B000000-0000-4000-8000-00000000000" + std::to_string(sessions_.size() + 1),
                     "SHEET",
                     dateFromUnix(1'800'000'100, 0),
                     {},
                     {},
                     {}};
    std::optional<AppRemovalPlan> removal;
    if (shape == QStringLiteral("app-removal")) {
        // An earlier app has to end before its program is overwritten, as Linux refuses to write
        // to a running executable, and before `appProcess_` loses its pid.
        endApp();
        appProcess_ = startApp();
        removal = AppRemovalPlan{};
        removal->bundleId = "org.example.foo";
        removal->displayName = "Foo";
        removal->appPath = appOf().string();
        removal->items = {{appOf().string(), AppRemovalItemKind::app, 40'000}};
        // Replaces the plan made above but keeps its id. `removal` goes along to the session, and
        // stays empty for the other shapes.
        plan = removal->reclaimPlan("SHEET", plan.id, dateFromUnix(1'800'000'100, 0));
    } else if (shape == QStringLiteral("three-files")) {
        fs::create_directories(fileOf(0).parent_path());
        // Whole blocks, so that what the run measures it moved is what the plan says.
        for (int i = 0; i < 3; ++i) {
            // The stream is a temporary that closes at the end of the statement, so the file is
            // complete when the next line makes an item for it. The letters a, b and c keep the
            // three contents different.
            std::ofstream(fileOf(i)) << std::string(12'288, static_cast<char>('a' + i));
            plan.items.push_back(reviewedTrashItem(fileOf(i).string(), 12'288));
        }
    } else if (shape == QStringLiteral("mixed-left-out")) {
        // What Large Files hands over for three files and two model blobs,
        // with a protected folder beside them.
        fs::create_directories(fileOf(0).parent_path());
        for (int i = 0; i < 3; ++i) {
            std::ofstream(fileOf(i)) << std::string(12'288, static_cast<char>('a' + i));
            plan.items.push_back(reviewedTrashItem(fileOf(i).string(), 12'288));
        }
        const std::string home = HomeFolder::path();
        // A protected entry holds the item, the protected folder that covers it and the reason.
        // Here the folder is the parent of the item, not the item itself.
        plan.protectedItems.push_back({trashItem(home + "/Documents/taxes", 90'000'000), home + "/Documents",
                                       "In your protected list"});
        // The blobs are only named, never written: they are left out of the plan, so no run
        // touches them.
        for (const char* blob : {"blob-1", "blob-2"}) {
            plan.leftOut.push_back({home + "/.ollama/models/blobs/" + std::string(blob),
                                    "Part of an Ollama model. Remove the model in Dev Caches."});
        }
    } else if (shape == QStringLiteral("left-out")) {
        // Only what the gate left out, and one path already gone.
        plan.neverReclaimed = leftOutPlaces(HomeFolder::path(), state->store().databasePath());
        plan.alreadyGone.push_back(
            trashItem((fs::path(HomeFolder::path()) / "long-gone.log").string(), 4'000));
    } else {
        // A shape with any other name ends here: a plan whose single entry is already gone.
        plan.alreadyGone.push_back(
            trashItem((fs::path(HomeFolder::path()) / "long-gone.log").string(), 4'000));
    }
    ScriptedMeter meter;
    // The two readings differ by 36'864 bytes, which is 3 × 12'288, the size of the three files. A
    // run of "three-files" therefore measures what its plan promises.
    meter.values->assign({5'000'000'000, 5'000'036'864});
    ReclaimLedgerSession::Options options;
    options.meter = meter.meter();
    auto made = ReclaimSession::make(std::move(plan), std::move(removal), std::move(options));
    // `sessions_` keeps the session alive for QML, which gets a bare pointer; keptByCpp stops the
    // engine from deleting it as well.
    sessions_.push_back(made);
    return keptByCpp(made.get());
}

// Builds sessions for pictures from fixed paths under /home/user, with no application state and no
// file written. One base plan is made first; a scene then returns a plan of its own, changes this
// one or sets the state of the session. An unknown scene shows the base plan as it is.
QObject* SheetWorld::scripted(const QString& scene) {
    const std::string home = "/home/user";
    const auto item = [](const std::string& path, std::int64_t size, ReclaimSafety safety,
                         ReclaimSource source) {
        // Each item starts with the plain removal command; the worktree and the tool items replace
        // it afterwards.
        return ReclaimPlanItem{ReclaimPlanItem::fileURL(path), size, safety, CleanCommand::removeDirectory(),
                               std::move(source)};
    };
    ReclaimPlan plan{
        "5B000000-0000-4000-8000-0000000000F1", "SHEET", dateFromUnix(1'800'000'100, 0), {}, {}, {}};
    plan.items.push_back(item(home + "/.cache/pip", 1'800'000'000, ReclaimSafety::auto_,
                              ReclaimSource::devCache("pip cache")));
    plan.items.push_back(item(home + "/Projects/site/node_modules", 940'000'000, ReclaimSafety::confirm,
                              ReclaimSource::devCache("node_modules")));
    plan.items.push_back(item(home + "/.local/share/containers/db", 620'000'000, ReclaimSafety::destructive,
                              ReclaimSource::path("db")));
    // The path has a space in it, so the row and the git command are shown with a name that needs
    // care.
    ReclaimPlanItem worktree = item(home + "/code/app-wt/feature one", 410'000'000, ReclaimSafety::confirm,
                                    ReclaimSource::path("feature one"));
    // The worktree goes through git, run from its main repository, instead of being removed as a
    // folder.
    worktree.cleanCommand =
        WorktreeGitOperation::remove(home + "/code/app", home + "/code/app-wt/feature one").command("git");
    plan.items.push_back(worktree);
    plan.alreadyGone.push_back(item(home + "/Downloads/old.iso", 250'000'000, ReclaimSafety::confirm,
                                    ReclaimSource::path("old.iso")));
    plan.protectedItems.push_back(
        {item(home + "/Documents/taxes", 90'000'000, ReclaimSafety::confirm, ReclaimSource::path("taxes")),
         home + "/Documents", "In your protected list"});
    if (scene == QStringLiteral("left-out")) {
        ReclaimPlan refused{plan.id, plan.scanId, plan.createdAt, {}, {}, {}};
        // The database path is made up here, as this scene has no store to ask; the "-wal" entry
        // is derived from it.
        refused.neverReclaimed = leftOutPlaces(home, home + "/.velmora/index.sqlite");
        auto made = ReclaimSession::make(refused);
        sessions_.push_back(made);
        return keptByCpp(made.get());
    }
    if (scene == QStringLiteral("app-removal")) {
        // What Linux finds for a Flatpak application of the user's installation:
        // the app, which flatpak uninstalls, and its data folders in ~/.var/app;
        // left in place, a plugin of the system installation and a data folder
        // that cannot be moved.
        AppRemovalPlan removal;
        removal.bundleId = "org.example.Editor";
        removal.displayName = "Editor";
        removal.appPath = home + "/.local/share/flatpak/app/org.example.Editor";
        // Derived from the bundle id, so the id has to be set before this line.
        removal.appCommand = FlatpakUninstall::command(removal.bundleId);
        removal.items = {{*removal.appPath, AppRemovalItemKind::app, 310'000'000},
                         {home + "/.var/app/org.example.Editor", AppRemovalItemKind::container, 168'000'000}};
        removal.skipped = {
            {"/var/lib/flatpak/app/org.example.Editor.Plugin.Sync", AppRemovalItemKind::container,
             AppRemovalSkipReason::outsideHome()},
            {home + "/.var/app/org.example.Editor.Plugin.Spell", AppRemovalItemKind::container,
             AppRemovalSkipReason::notMovable()}};
        auto made = ReclaimSession::make(removal.reclaimPlan("SHEET", plan.id, plan.createdAt), removal);
        sessions_.push_back(made);
        return keptByCpp(made.get());
    }
    // Items their own tool cleans: Docker's whole prune alone, and beside Trash moves.
    const auto byTool = [&](const std::string& path, std::int64_t size, ReclaimSafety safety,
                            const std::string& detector, std::string tool, std::vector<std::string> args) {
        // Goes through item() for the common fields and then swaps in the tool's command, with the
        // program and its arguments kept apart.
        auto cleaned = item(path, size, safety, ReclaimSource::devCache(detector));
        cleaned.cleanCommand = CleanCommand::shellCommand(std::move(tool), std::move(args));
        return cleaned;
    };
    if (scene == QStringLiteral("docker-prune")) {
        // The new plan is complete before it is assigned, so it may read the id and date of the
        // one it replaces. The base items, the gone entry and the protected one all go.
        plan = {plan.id, "SHEET", plan.createdAt, {}, {}, {}};
        plan.items.push_back(byTool(home + "/.docker/desktop/vms/0/data/Docker.raw", 209'700'000,
                                    ReclaimSafety::destructive, "Docker", "/usr/bin/docker",
                                    {"system", "prune", "-a", "--volumes", "-f"}));
    }
    if (scene == QStringLiteral("mixed-tool")) {
        // Keeps the pip cache and node_modules and drops the other two. With the two tool items
        // the plan has four: 1'800 + 940 + 730 + 4'700 MB, 8'170 MB in all.
        plan.items.resize(2);
        plan.items.push_back(byTool(home + "/.npm/_cacache", 730'000'000, ReclaimSafety::auto_, "npm",
                                    "/usr/bin/npm", {"cache", "clean", "--force"}));
        plan.items.push_back(byTool(home + "/.ollama/models/manifests/registry.ollama.ai/library/llama3/8b",
                                    4'700'000'000, ReclaimSafety::confirm, "Ollama", "/usr/local/bin/ollama",
                                    {"rm", "llama3:8b"}));
    }
    auto made = ReclaimSession::make(plan);
    // The busy state is set directly; no run is started behind it.
    if (scene == QStringLiteral("running")) made->setBusy(ReclaimSession::Busy::running);
    if (scene == QStringLiteral("blocked")) made->setErrorMessage("Quit Editor first.");
    if (scene == QStringLiteral("result")) {
        using Status = ReclaimItemOutcome::Status;
        // Outcomes are matched to items by position, which needs the four base items; the scenes
        // that change them have other names. The result mixes two moves to the Trash, one failure
        // and one cleaned worktree, credited with its planned 410'000'000 bytes.
        ReclaimOutcome outcome("SHEET", {});
        outcome.items.push_back({plan.items[0], Status::trashed()});
        outcome.items.push_back({plan.items[1], Status::trashed()});
        outcome.items.push_back({plan.items[2], Status::failed("Device or resource busy", true)});
        outcome.items.push_back({plan.items[3], Status::cleaned(410'000'000)});
        made->setOutcome(outcome);
    }
    sessions_.push_back(made);
    return keptByCpp(made.get());
}

// For lists of any length: 250 gives 250 items of 1'000'000 bytes each, and 0 or less gives an
// empty plan. The files are not created.
QObject* SheetWorld::ofItems(int count) {
    ReclaimPlan plan{
        "5B000000-0000-4000-8000-0000000000F2", "SHEET", dateFromUnix(1'800'000'100, 0), {}, {}, {}};
    for (int i = 0; i < count; ++i)
        plan.items.push_back(trashItem("/home/user/Downloads/file-" + std::to_string(i) + ".zip", 1'000'000));
    auto made = ReclaimSession::make(plan);
    sessions_.push_back(made);
    return keptByCpp(made.get());
}

// Runs started from this model get a runner that shares the world's gate, so they can be held
// until openGate(). Objects of another type are ignored.
void SheetWorld::gateRuns(QObject* sheetModel) {
    auto* model = qobject_cast<ReclaimSheetModel*>(sheetModel);
    if (model == nullptr) return;
    model->setMakeRunner([gate = gate_, this](VelmoraAppState& state) {
        // The gate is shared, but `runs_` is passed by address, so the world must outlive the runs
        // it counts.
        return std::shared_ptr<ReclaimStepRunner>(
            std::make_shared<GatedSystemRunner>(state.store(), gate, &runs_));
    });
}

void SheetWorld::openGate() {
    gate_->open();
}

// Looks at the disk on each call, so it turns false once a run has moved the file away, and is
// false before session() has written it.
bool SheetWorld::fileInPlace(int index) const {
    return fs::exists(fileOf(index));
}

}  // namespace velmora::test
