// The Duplicates page model and page over a real XFS volume (loop-mounted
// as root in a private mount namespace; skipped with the reason otherwise)
// that velmora-scan indexed, searched by the live query and finder: clone
// sets read as already clones, modes and keeps on real devices, a plan whose
// every file a child process holds open, the re-check after a real cleanup,
// rewritten clones and a vanished kept copy, and the unfinished swaps a
// swap broken at a step (with a Trash that fails) really leaves behind.
#include <unistd.h>

#include <QTest>
#include <QThreadPool>

#include <csignal>
#include <filesystem>
#include <random>

#include <sys/wait.h>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "BackgroundProgram.hpp"
#include "CleanCommands/CleanCommandExecutor.hpp"
#include "CloneVolume.hpp"
#include "Clones/DuplicateAction.hpp"
#include "Clones/DuplicateActionError.hpp"
#include "Duplicates/DuplicateCandidates.hpp"
#include "Duplicates/DuplicateFinder.hpp"
#include "Features/Duplicates/DuplicateGroupFigures.hpp"
#include "Features/Duplicates/DuplicatesModel.hpp"
#include "Features/Duplicates/DuplicatesPageController.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/UndoLogEntry.hpp"
#include "OwnRead.hpp"
#include "ScanEngine/APFSCloneDetector.hpp"
#include "Shell/SidebarBadges.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"
#include "StubTrashClient.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"
#include "Trash/SystemTrashClient.hpp"
#include "Trash/TrashError.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;
using Kind = DuplicatesModel::Phase::Kind;

// The standard fixes the sequence of mt19937, so one seed and size give the same bytes on each
// run. Files meant to match are made with cp, while files written separately get their own seeds,
// since two with one seed and size would join one group and change the counts the tests expect.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (auto& c : data) c = static_cast<char>(random());
    return data;
}

// A process named "sleep" holding `path` open until the object goes.
class Holder {
public:
    // exec replaces the shell with sleep, so the pid held here is that of the process that has the
    // file open and the name seen is "sleep", not "sh". The path arrives as $0 instead of being
    // pasted into the script, so quotes or spaces in it need no escaping. Descriptor 3 stays open
    // across the exec.
    Holder(const std::string& path, const fs::path& output)
        : program_("/bin/sh", {"-c", "exec sleep 600 3<\"$0\"", path}, makeFolder(output)) {}
    ~Holder() {
        // A pid of 0 or below must not reach kill, where it would mean a whole process group or
        // more, not one child. The wait after the signal reaps the child, so no zombie is left.
        if (program_.pid() > 0) {
            ::kill(program_.pid(), SIGKILL);
            program_.wait();
        }
    }
    // Whether the file is open in it.
    bool holds() const {
        // The child opens the file some time after it is started, so callers poll this instead of
        // trusting the constructor. A failed read of the link gives an empty path, which does not
        // exist, so the answer is then false and nothing is thrown.
        std::error_code error;
        const auto fd = fs::path("/proc") / std::to_string(program_.pid()) / "fd" / "3";
        return program_.pid() > 0 && fs::exists(fs::read_symlink(fd, error)) && !error;
    }

private:
    static fs::path makeFolder(const fs::path& folder) {
        fs::create_directories(folder);
        return folder;
    }
    BackgroundProgram program_;
};

// An XFS volume, the index of its scan "s1", the live model and the page over a real state.
struct VolumeWorld {
    // Optional because it is made in the constructor body. As the first member it is destroyed
    // last, so the mount outlives the store, the state and the model that work over its files.
    std::optional<CloneVolume> volume;
    TempDir dir;
    TempDefaults files;
    // Declared before the state and the model, which are handed its address, so it is destroyed
    // after them.
    QThreadPool pool;
    std::string root;
    std::shared_ptr<IndexStore> store;
    std::unique_ptr<VelmoraAppState> state;
    std::unique_ptr<DuplicatesModel> model;
    DuplicatesPageController page;

    // When the volume can't be made the constructor returns early: root stays empty, and store,
    // state and model stay null. That is why VOLUME_WORLD checks the skip reason before the test
    // touches anything else.
    explicit VolumeWorld(const std::vector<std::string>& mkfsOptions = {}) {
        pool.setMaxThreadCount(2);
        volume.emplace("xfs", mkfsOptions);
        if (volume->skipReason()) return;
        root = volume->root().string();
        fs::permissions(root, fs::perms(0755));
    }
    // The order matters. The session is cleared first because ReclaimActivity is shared by the
    // whole process and would carry over into the next test. The model is stopped before the wait,
    // which would otherwise last as long as a running search. The page lets go of the state before
    // the state is reset. After a skip the model and the state are null, hence the two checks.
    ~VolumeWorld() {
        ReclaimActivity::shared().setSession(nullptr);
        if (model) model->stop();
        pool.waitForDone();
        if (state) state->stopWork(std::chrono::seconds(10));
        page.setAppState(nullptr);
        state.reset();
    }

    std::string at(const std::string& name) const { return root + "/" + name; }
    // The default of 2'000'000 bytes lies above the minimum of 1'000'000 that the candidate query
    // below is given, so a file written without a size is large enough to be listed.
    std::string write(const std::string& name, unsigned seed, std::size_t size = 2'000'000) const {
        writeFile(at(name), randomBytes(size, seed));
        return at(name);
    }
    // With --reflink=never the new file gets blocks of its own, and with --reflink=always it
    // shares those of the source. The second form fails where sharing is impossible instead of
    // falling back to a plain copy, so a true result proves that the clone was made.
    bool copy(const char* mode, const std::string& from, const std::string& to) const {
        return CloneVolume::run("cp", {mode, at(from), at(to)}).exitCode == 0;
    }

    // Scans the volume with velmora-scan and makes the model, the state and the page over its index.
    std::string scanned() {
        ::sync();
        // The index lies in the temporary folder and not on the scanned volume, so it can't turn
        // up among the files the scan finds.
        const auto index = dir.path() / "index.sqlite";
        const auto scan =
            runProgram(VELMORA_SCAN_BINARY, {"scan", root, "--db", index.string(), "--scan-id", "s1"});
        // The failure comes back as text because the QTest macros return from the function they
        // stand in and need a void one. An empty text means success, and each test checks it
        // before it uses the store or the model.
        if (scan.exitCode != 0) return "velmora-scan: " + scan.err;
        store = std::make_shared<IndexStore>(index);
        AppStateEnvironment environment{files.defaults(), dir.path().string(), &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
        // The system environment makes the model read real files and processes. The root of the
        // volume takes the place of the home folder, for the model here and for the page below.
        model = std::make_unique<DuplicatesModel>(DuplicatesEnvironment::system(&pool, {}, root));
        page.setModel(model.get());
        page.setHome(root);
        page.setAppState(state.get());
        return {};
    }
    // A forced search of the scan, to its end.
    bool searched() {
        // The last argument forces the search even if a result is held. Only the done phase ends
        // the wait, so a search that fails makes this return false after the full 60 seconds.
        model->searchIfNeeded(store, "s1", true);
        return QTest::qWaitFor([&] { return model->phase().kind == Kind::done; }, 60000);
    }
    // The files are looked through as well, so a path is found even when it is one of several
    // clones that make up a single copy. The pointer leads into the model's current result: ask
    // again after a re-check or a search, which may replace that result.
    const DuplicateGroup* groupWith(const std::string& path) const {
        if (!model->result()) return nullptr;
        for (const auto& group : model->result()->groups) {
            if (group.copy(path)) return &group;
            for (const auto& file : group.files()) {
                if (file.path == path) return &group;
            }
        }
        return nullptr;
    }
    // Waits for every re-check and search the pool runs, and their answers.
    void settle() {
        // A task that ends may post its answer to this thread, and handling that answer may start
        // another task. One wait for an idle pool is therefore not enough, and each round waits
        // and then delivers what was posted. A timeout is ignored here and shows up in the checks
        // that follow.
        for (int round = 0; round < 3; ++round) {
            (void)QTest::qWaitFor(
                [&] { return pool.activeThreadCount() == 0 && !model->phase().isSearching(); }, 60000);
            QCoreApplication::processEvents();
        }
    }
};

// A macro and not a function, because QSKIP returns from the function it stands in and so has to
// be expanded in the test's own body. The optional arguments become the mkfs options.
#define VOLUME_WORLD(world, ...)    \
    VolumeWorld world{__VA_ARGS__}; \
    if (world.volume->skipReason()) QSKIP(world.volume->skipReason()->c_str());

// The sources hold pointers into the model, so they are built anew for each reading and not kept
// past the call. Reading them again after a re-check gives the figure for the result held then.
std::optional<std::int64_t> badgeBytes(const VolumeWorld& world) {
    SidebarBadgeSources sources;
    sources.currentScanId = world.state->currentScanId();
    sources.duplicatesScanId = world.model->scanId();
    sources.duplicates = &world.model->result();
    sources.duplicateChoices = &world.model->choices();
    return SidebarBadges::duplicateBytes(sources);
}

// A set, so that comparisons don't depend on the order in which the finder lists the files.
std::set<std::string> pathsOf(const DuplicateGroup& group) {
    std::set<std::string> paths;
    for (const auto& file : group.files()) paths.insert(file.path);
    return paths;
}

}  // namespace

// Each test builds a world of its own, so volumes, indexes and choices are not shared between
// them. The class is declared in a .cpp file, which is why the .moc file is included at the end.
class DuplicatesOnVolumeTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reflinkedFilesAreOneCopyThatIsAlreadyClones() {
        VOLUME_WORLD(world)
        world.write("a", 1);
        // b and c get their own blocks and d shares those of c, so four files make three copies:
        // {a}, {b} and {c, d}.
        QVERIFY(world.copy("--reflink=never", "a", "b"));
        QVERIFY(world.copy("--reflink=never", "a", "c"));
        QVERIFY(world.copy("--reflink=always", "c", "d"));
        const auto failure = world.scanned();
        QVERIFY2(failure.empty(), failure.c_str());
        QVERIFY(world.searched());
        QCOMPARE(world.model->result()->groups.size(), 1u);
        const auto& group = world.model->result()->groups[0];
        QCOMPARE(group.copies.size(), 3u);
        QCOMPARE(group.fileCount(), std::size_t(4));
        // Sets of sets compare the grouping alone, whatever order the copies and their files come
        // in.
        std::set<std::set<std::string>> copies;
        for (const auto& copy : group.copies) {
            std::set<std::string> paths;
            for (const auto& file : copy.files) paths.insert(file.path);
            copies.insert(paths);
        }
        QCOMPARE(copies, (std::set<std::set<std::string>>{
                             {world.at("a")}, {world.at("b")}, {world.at("c"), world.at("d")}}));
        QVERIFY(group.cloneEligible);
        // The pill counts files and not sets: c and d share blocks, which gives 2, while a and b
        // stand alone.
        const auto figures = DuplicateGroupFigures::of(group, world.model->choice(group),
                                                       DuplicatesModel::cloneAllowed(group, world.at("a")));
        QCOMPARE(figures.clonePill, std::string("2 already clones"));
        QVERIFY(figures.cloneAllowed);

        // On one volume that clones, clone mode is allowed and kept.
        world.model->setMode(DuplicateMode::clone, group);
        QCOMPARE(world.model->choice(group).mode, DuplicateMode::clone);
    }

    void clonesNeedEveryFileOnTheKeptCopysVolume() {
        VOLUME_WORLD(world)
        world.write("a", 2);
        QVERIFY(world.copy("--reflink=never", "a", "b"));
        const auto failure = world.scanned();
        QVERIFY2(failure.empty(), failure.c_str());
        // A third copy on the root file system: the live finder compares it with the scan's two.
        const auto other = (world.dir.path() / "a-elsewhere").string();
        // This copy lies outside the scanned root, so the index knows nothing of it. It has to be
        // added to the candidates by hand.
        fs::copy_file(world.at("a"), other);
        auto candidates = ownRead([&] {
            return DuplicateCandidates::duplicateCandidates(*world.store, "s1", 1'000'000, world.root, {});
        });
        QCOMPARE(candidates.size(), 2u);
        // The two empty values stand where the scan has nothing to give for this file. The size is
        // the real one, so the finder can match it with the other two.
        candidates.push_back(
            {other, static_cast<std::int64_t>(fs::file_size(other)), std::nullopt, std::nullopt});
        // The stop callback answers false throughout, so the search runs to its end, here on the
        // test's own thread and without the model.
        const auto result =
            DuplicateFinder::live(1'000'000).search("s1", candidates, [] { return false; }, {});
        QVERIFY(result);
        QCOMPARE(result->groups.size(), 1u);
        // The result is put into the model directly, because a search of scan "s1" by the model
        // would find only the two files on the volume.
        world.model->setScanId(std::string("s1"));
        world.model->setResult(result);
        const auto& group = world.model->result()->groups.at(0);
        QCOMPARE(pathsOf(group), (std::set<std::string>{world.at("a"), world.at("b"), other}));
        QVERIFY(group.copy(other)->device() != group.copy(world.at("a"))->device());
        QVERIFY(!group.cloneEligible);
        QCOMPARE(world.model->choice(group).mode, DuplicateMode::trash);

        // The refused mode leaves no trace: no choice is stored for the group, and the mode read
        // back is still the default one.
        world.model->setMode(DuplicateMode::clone, group);
        QVERIFY(world.model->choices().empty());
        QCOMPARE(world.model->choice(group).mode, DuplicateMode::trash);

        // A clone choice stored earlier turns to the Trash once the kept copy is on the other volume.
        world.model->choose(group.id, {world.at("a"), DuplicateMode::clone});
        // choose() put a clone choice in place without the check that setMode() made above. Moving
        // the kept copy must therefore correct the mode as well, or the group would be left with a
        // clone mode across two volumes.
        world.model->setKeep(other, group);
        QCOMPARE(world.model->choice(group).keep, other);
        QCOMPARE(world.model->choice(group).mode, DuplicateMode::trash);
    }

    void aVolumeWithoutReflinksOffersNoClones() {
        // The option makes an XFS volume that can't share blocks. Both files lie on one device
        // here, so the result shows that a common volume alone does not make a group eligible.
        VOLUME_WORLD(world, std::vector<std::string>{"-m", "reflink=0"})
        world.write("a", 3);
        QVERIFY(world.copy("--reflink=never", "a", "b"));
        const auto failure = world.scanned();
        QVERIFY2(failure.empty(), failure.c_str());
        QVERIFY(world.searched());
        QCOMPARE(world.model->result()->groups.size(), 1u);
        const auto& group = world.model->result()->groups[0];
        QVERIFY(!group.cloneEligible);
        world.model->setMode(DuplicateMode::clone, group);
        QVERIFY(world.model->choices().empty());
        QCOMPARE(world.model->choice(group).mode, DuplicateMode::trash);
    }

    void plansOfTheSelectionAndTheFilesHeldOpen() {
        VOLUME_WORLD(world)
        world.write("t1", 4);
        QVERIFY(world.copy("--reflink=never", "t1", "t2"));
        QVERIFY(world.copy("--reflink=never", "t1", "t3"));
        const auto failure = world.scanned();
        QVERIFY2(failure.empty(), failure.c_str());
        QVERIFY(world.searched());
        const NeverReclaimedPaths gate(world.dir.path().string(), "/data/index.sqlite");
        // With nothing selected there is no plan, and no refusals either. An empty selection is
        // thus told apart from one whose files were refused, as at the end of this test.
        QVERIFY(!world.model->plan(std::string("s1"), gate));
        QVERIFY(world.model->skipped().empty());

        world.model->toggleAll();
        // Of three copies t1 is kept and two go, which frees at least 2 × 2'000'000 bytes. The
        // check is a lower bound because space on disk is taken in whole blocks and may come to
        // more.
        QCOMPARE(world.model->summary().groups, std::int64_t(1));
        QCOMPARE(world.model->summary().files, std::int64_t(2));
        QVERIFY(world.model->summary().bytes >= 4'000'000);
        const auto plan = world.model->plan(std::string("s1"), gate);
        QVERIFY(plan);
        QCOMPARE(plan->items.size(), 2u);

        // Every file that would go is held open by a child process.
        Holder second(world.at("t2"), world.dir.path() / "h2");
        Holder third(world.at("t3"), world.dir.path() / "h3");
        // Without this wait the plan could be built before the children have opened their files,
        // and nothing would be refused.
        QVERIFY(QTest::qWaitFor([&] { return second.holds() && third.holds(); }, 10000));
        // The selection is unchanged since the plan with two items. Now both files are refused, so
        // no plan is returned, and the reasons are left in skipped().
        QVERIFY(!world.model->plan(std::string("s1"), gate));
        const std::vector<DuplicatePlan::Refusal> refused{{world.at("t2"), "In use by sleep"},
                                                          {world.at("t3"), "In use by sleep"}};
        QCOMPARE(world.model->skipped(), refused);
    }

    void aRealCleanupIsRecheckedWithoutANewSearch() {
        VOLUME_WORLD(world)
        world.write("p1", 5);
        QVERIFY(world.copy("--reflink=never", "p1", "p2"));
        world.write("q1", 6);
        QVERIFY(world.copy("--reflink=never", "q1", "q2"));
        const auto failure = world.scanned();
        QVERIFY2(failure.empty(), failure.c_str());
        // Here the page starts the search by itself once it has a scan and is shown, so searched()
        // is not called.
        world.state->setCurrentScanId(std::string("s1"));
        world.page.setShown(true);
        QVERIFY(QTest::qWaitFor([&] { return world.model->phase().kind == Kind::done; }, 60000));
        QCOMPARE(world.model->result()->groups.size(), 2u);
        // Read after the first search. A re-check that only drops files or groups leaves this
        // number alone, so finding it unchanged later proves that no new search ran.
        const auto generation = world.model->generation();
        // Two pairs with one copy to remove in each give at least 2 × 2'000'000 bytes.
        const auto badgeBefore = badgeBytes(world);
        QVERIFY(badgeBefore && *badgeBefore >= 4'000'000);
        // The id is copied because the group itself will be gone by the time the selection and the
        // choices are checked for it.
        const auto pair = world.groupWith(world.at("p1"))->id;
        world.model->toggle(*world.groupWith(world.at("p1")));
        // Keeping p2 makes p1 the file to go and stores a choice for the group, so the test can
        // see later that the choice is dropped along with it.
        world.model->setKeep(world.at("p2"), *world.groupWith(world.at("p1")));
        world.model->toggle(*world.groupWith(world.at("q1")));

        // The cleanup moves p1 to the volume's Trash, as a run of the pair's plan does.
        CleanCommandExecutor executor(std::make_shared<SystemTrashClient>(), nullptr, nullptr);
        try {
            // The command names the copy that is kept and the URL names the file that goes.
            // Swapping the two would trash p2 and break the checks below.
            executor.execute(CleanCommand::duplicate(world.at("p2"), DuplicateMode::trash),
                             ReclaimPlanItem::fileURL(world.at("p1")));
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        QVERIFY(!fs::exists(world.at("p1")));
        // Away from the page when it ended: the re-check comes when the page is shown again.
        world.page.setShown(false);
        // The page learns of a cleanup from the history of the state, so the run made by hand
        // above needs an entry with a new id for the same scan.
        UndoLogEntry entry;
        entry.id = 41;
        entry.scanId = "s1";
        world.state->setHistory({entry});
        // Any re-check started by mistake gets time to finish here, so the two groups still listed
        // below show that none ran while the page was away.
        world.settle();
        QCOMPARE(world.model->result()->groups.size(), 2u);
        world.page.setShown(true);
        QVERIFY(QTest::qWaitFor([&] { return world.model->result()->groups.size() == 1; }, 30000));
        world.settle();
        QVERIFY(!world.groupWith(world.at("p2")));
        // p2 alone is no longer a duplicate, so its group goes, and the selection and the choice
        // stored under its id go too. The group of q1 stays selected.
        QVERIFY(!world.model->selection().contains(pair));
        QVERIFY(!world.model->choices().contains(pair));
        QCOMPARE(world.model->selection().size(), 1u);
        QCOMPARE(world.model->generation(), generation);
        // The badge counts only the group left.
        const auto badgeAfter = badgeBytes(world);
        QVERIFY(badgeAfter);
        // The expected figure is worked out from the remaining group and its kept copy, so the
        // test does not depend on how the file system rounds sizes.
        QCOMPARE(*badgeAfter, world.model->result()->groups[0].freeableBytes(
                                  world.model->choice(world.model->result()->groups[0]).keep));
        QVERIFY(*badgeAfter < *badgeBefore);

        // A second cleanup that ends while the page is shown drops the other group at once.
        try {
            executor.execute(CleanCommand::duplicate(world.at("q1"), DuplicateMode::trash),
                             ReclaimPlanItem::fileURL(world.at("q2")));
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        // The newest entry stands first in the history, and its id differs from 41, which the page
        // has already dealt with.
        UndoLogEntry newer;
        newer.id = 42;
        newer.scanId = "s1";
        world.state->setHistory({newer, entry});
        QVERIFY(QTest::qWaitFor([&] { return world.model->result()->groups.empty(); }, 30000));
        world.settle();
        QVERIFY(world.model->selection().empty());
        // The badge may be absent or show zero once no group is left, and both are accepted.
        QVERIFY(!badgeBytes(world) || *badgeBytes(world) == 0);
        QCOMPARE(world.model->generation(), generation);
    }

    void rewrittenClonesAskForANewSearchAndAVanishedKeptCopyDropsItsChoice() {
        VOLUME_WORLD(world)
        world.write("k", 7);
        // s2 shares the blocks of s1, so k, s1 and s2 make two copies. The three v files have
        // blocks of their own and make three.
        QVERIFY(world.copy("--reflink=never", "k", "s1"));
        QVERIFY(world.copy("--reflink=always", "s1", "s2"));
        world.write("v1", 8);
        QVERIFY(world.copy("--reflink=never", "v1", "v2"));
        QVERIFY(world.copy("--reflink=never", "v1", "v3"));
        const auto failure = world.scanned();
        QVERIFY2(failure.empty(), failure.c_str());
        QVERIFY(world.searched());
        QCOMPARE(world.groupWith(world.at("k"))->copies.size(), 2u);
        const auto trio = world.groupWith(world.at("v1"))->id;
        world.model->setKeep(world.at("v3"), *world.groupWith(world.at("v1")));
        QVERIFY(world.model->choices().contains(trio));

        // The kept copy vanishes: the group stays with the others, its choice goes.
        fs::remove(world.at("v3"));
        // Called on the model directly, since the page is not shown in this test and would not ask
        // for a re-check.
        world.model->revalidate(world.store);
        QVERIFY(QTest::qWaitFor([&] { return !world.model->choices().contains(trio); }, 30000));
        QCOMPARE(pathsOf(*world.groupWith(world.at("v1"))),
                 (std::set<std::string>{world.at("v1"), world.at("v2")}));
        // With the choice gone the kept copy is the default again, here v1, and not a path that no
        // longer exists.
        QCOMPARE(world.model->choice(*world.groupWith(world.at("v1"))).keep, world.at("v1"));

        // s2 rewritten in place with the same bytes: its blocks are its own now.
        writeFile(world.at("s2"), readFile(world.at("s1")));
        ::sync();
        // Taken just before the re-check. The earlier one dropped v3 without a search, while this
        // one finds that files read as one copy no longer share blocks, and that needs a new
        // search, which raises the number.
        const auto generation = world.model->generation();
        world.model->revalidate(world.store);
        QVERIFY(QTest::qWaitFor([&] { return world.model->generation() > generation; }, 30000));
        world.settle();
        QCOMPARE(world.model->phase().kind, Kind::done);
        // The same three files now count as three copies: k, s1 and s2, each with its own blocks.
        QCOMPARE(world.groupWith(world.at("k"))->copies.size(), 3u);
    }

    void unfinishedSwapsFromASwapBrokenAtAStep() {
        VOLUME_WORLD(world)
        // Two swaps broken at the verify step while the Trash fails: each clone stays at its hidden name.
        StubTrashClient failingTrash;
        // With a Trash that refuses, the broken swap can't clear its clone away, and that is what
        // leaves a hidden file behind.
        failingTrash.failureToInject = TrashError::cannotMove(world.root, "no Trash here");
        auto environment = DuplicateActionEnvironment::system();
        environment.failAt = DuplicateCloneStep::verify;
        for (const std::string name : {"gone", "changed"}) {
            // Different seeds keep the two pairs from matching each other, so each leftover
            // belongs to one name.
            world.write(name + "-kept", name == "gone" ? 9 : 10);
            QVERIFY(world.copy("--reflink=never", name + "-kept", name));
            try {
                DuplicateAction(failingTrash, environment)
                    .run(world.at(name), world.at(name + "-kept"), DuplicateMode::clone);
                QFAIL("the swap did not fail");
            } catch (const DuplicateActionError& error) {
                // The error reported is that of the step that broke, not that of the Trash that
                // failed afterwards.
                QCOMPARE(error, DuplicateActionError::failed(DuplicateCloneStep::verify, "test failure"));
            }
        }
        // Then one copy goes and the other is changed.
        fs::remove(world.at("gone"));
        // New bytes from another seed: the hidden file no longer matches what stands at its place,
        // so its row offers the Trash and not a return.
        world.write("changed", 11);
        const auto failure = world.scanned();
        QVERIFY2(failure.empty(), failure.c_str());

        world.state->setCurrentScanId(std::string("s1"));
        world.page.setShown(true);
        QVERIFY(QTest::qWaitFor([&] { return world.model->phase().kind == Kind::done; }, 60000));
        const auto& leftovers = world.model->result()->leftovers;
        QCOMPARE(leftovers.size(), 2u);
        const auto rows = world.page.swaps();
        QCOMPARE(rows.size(), 2);
        // Rows are looked up by name because the order of the two leftovers is not fixed here.
        std::map<QString, QVariantMap> byName;
        for (const auto& row : rows)
            byName[row.toMap().value(QStringLiteral("name")).toString()] = row.toMap();
        const auto gone = byName[QStringLiteral("gone")];
        const auto changed = byName[QStringLiteral("changed")];
        QCOMPARE(gone.value(QStringLiteral("label")).toString(), QStringLiteral("Original, place empty"));
        QCOMPARE(gone.value(QStringLiteral("button")).toString(), QStringLiteral("Put back"));
        QCOMPARE(changed.value(QStringLiteral("label")).toString(), QStringLiteral("Not matched"));
        QCOMPARE(changed.value(QStringLiteral("button")).toString(), QStringLiteral("Move to Trash"));
        for (const auto& leftover : leftovers) {
            // A name without a row would add an empty map here, and the comparison of the hidden
            // path would then fail.
            const auto& row = byName[QString::fromStdString(leftover.name())];
            QCOMPARE(row.value(QStringLiteral("hiddenPath")).toString().toStdString(), leftover.path);
            QVERIFY(fs::path(leftover.path).filename().string().starts_with(".velmora-clone-"));
            QCOMPARE(fs::path(leftover.path).parent_path().string(), world.root);
        }

        // Each press opens a fresh plan of that one leftover.
        world.page.resolve(0);
        QVERIFY(world.state->activeSheet());
        // The plan is copied out of the sheet, since the sheet is cleared below and the plan is
        // still needed for the comparison with the second one.
        const auto first = std::get<ActiveSheet::Plan>(world.state->activeSheet()->value).plan;
        QCOMPARE(first.items.size(), 1u);
        // The row number passed to resolve() is also the index into the leftovers, so row 0 has to
        // give the item of leftovers[0].
        QCOMPARE(first.items[0], leftovers[0].planItem());
        QCOMPARE(first.scanId, std::string("s1"));
        QVERIFY(first.alreadyGone.empty() && first.protectedItems.empty());
        world.state->setActiveSheet(std::nullopt);
        world.page.resolve(0);
        const auto second = std::get<ActiveSheet::Plan>(world.state->activeSheet()->value).plan;
        // The ids differ although the items are equal, so the second press built a plan and did
        // not reopen the first.
        QVERIFY(second.id != first.id);
        QCOMPARE(second.items, first.items);

        // During a cleanup the running sheet comes instead.
        ReclaimPlan running;
        running.id = "RUNNING";
        ReclaimPlanItem item;
        item.path = ReclaimPlanItem::fileURL(world.at("gone-kept"));
        running.items = {item};
        auto session = ReclaimSession::make(running);
        // The session is only marked as running and no cleanup is started, so the files stay as
        // they are.
        session->setBusy(ReclaimSession::Busy::running);
        ReclaimActivity::shared().setSession(session);
        world.state->setActiveSheet(std::nullopt);
        world.page.resolve(1);
        QVERIFY(world.state->activeSheet());
        // Row 1 is a real leftover that would otherwise get a plan of its own. The equal ids show
        // that the running sheet took its place.
        QCOMPARE(world.state->activeSheet()->id(), ReclaimActivity::shared().runningSheet()->id());

        // Cleared here although the destructor does it too, so that the last check does not run
        // under a cleanup that seems to be going on.
        ReclaimActivity::shared().setSession(nullptr);

        // With no scan, neither the state's nor a model's own, no plan.
        DuplicatesModel fresh(DuplicatesEnvironment::system(&world.pool, {}, world.root));
        // The leftover is real and still on disk, so the missing scan id is the only thing that
        // keeps a plan from being made.
        QVERIFY(!fresh.plan(leftovers[0], std::nullopt));
    }
};

VELMORA_APP_TEST("DuplicatesOnVolume", DuplicatesOnVolumeTests)

}  // namespace velmora::test

#include "DuplicatesOnVolumeTests.moc"
