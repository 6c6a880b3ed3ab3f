// Files whose names are not UTF-8, reclaimed and put back through the pages
// a user takes, on a real scan, index, Trash and ledger: Duplicates keeps a
// copy under such a name and moves the others, Ask picks such a file beside
// a sibling whose name is that name made UTF-8 (U+FFFD for each bad byte),
// and the Trash page lists what went, shows where it came from and puts it
// back. Each time the same bytes come back under the same name (the same
// inode), the sibling is never touched, and the ledger records the run and
// counts the put-back, so nothing of it stays counted as reclaimed.
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Ask/AskRoute.hpp"
#include "Features/Ask/AskFilterCard.hpp"
#include "Features/Ask/AskFiltersModel.hpp"
#include "Features/Duplicates/DuplicatesModel.hpp"
#include "Features/Trash/TrashModel.hpp"
#include "Features/Trash/TrashPageModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/VisibleName.hpp"
#include "PlannedPicks.hpp"
#include "Platform/Calendar.hpp"
#include "Platform/QtPath.hpp"
#include "ReclaimFakes.hpp"
#include "ScanFixture.hpp"
#include "State/GuiThreadReadCheck.hpp"
#include "State/LedgerModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/ReclaimSession.hpp"
#include "State/VelmoraAppState.hpp"
#include "TempHomeIndex.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

const Date undoBytesNow = dateFromUnix(1'718'445'600, 0);  // 2024-06-15

std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (auto& c : data) c = static_cast<char>(random());
    return data;
}

ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A file as it was before the reclaim: its bytes and its inode.
struct Kept {
    std::string path;
    std::string bytes;
    ino_t inode = 0;

    static Kept of(const std::string& path) { return {path, readFile(path), inodeOf(path)}; }
    bool isBack() const { return fs::exists(path) && readFile(path) == bytes && inodeOf(path) == inode; }
};

// A temporary HOME with its Trash, the files a test writes, a real scan "S"
// of it by the scan workflow, the application state over that index, and
// reclaim sessions run and undone as the review sheet runs them.
struct UndoBytesWorld : TempHomeIndex {
    std::unique_ptr<VelmoraAppState> state;
    LedgerModel ledger;
    ReclaimActivity activity;

    ~UndoBytesWorld() {
        pool.waitForDone();
        if (state) state->stopWork(std::chrono::seconds(10));
    }

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = home + "/" + name;
        writeFile(path, bytes);
        return path;
    }
    std::string trashed(const std::string& name) const { return home + "/.local/share/Trash/files/" + name; }
    // A file of ~/Downloads whose name is not UTF-8 and its sibling named as
    // that name made UTF-8 would be, with bytes of their own.
    std::pair<Kept, Kept> twins(unsigned seed) {
        return {Kept::of(write("Downloads/big\xFF\xFE.bin", randomBytes(3'000'000, seed))),
                Kept::of(write("Downloads/big\uFFFD\uFFFD.bin", randomBytes(2'000'000, seed + 1)))};
    }

    bool scanned() {
        workflowScan(*index, "S", home);
        AppStateEnvironment environment{files.defaults(), home, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(index, std::move(environment));
        bool loaded = false;
        state->loadScan("S", [&] { loaded = true; });
        return QTest::qWaitFor([&] { return loaded; }, 30000);
    }

    // Ask's filter search for files over 1 MB over the scan, to its rows.
    std::unique_ptr<AskFiltersModel> asked() {
        auto services = AskFiltersServices::system(&pool);
        services.quit = state->quitToken();
        auto model = std::make_unique<AskFiltersModel>(std::move(services));
        const auto route = AskRoute::route("files over 1 MB", undoBytesNow, Calendar("UTC", 1));
        if (!route.filterParse()) return nullptr;
        model->start(*route.filterParse(), index, "S");
        if (!QTest::qWaitFor([&] { return !model->isLoading(); }, 30000)) return nullptr;
        return model;
    }

    ReclaimSessionHost host() {
        ReclaimSessionHost made = ReclaimSessionHost::of(*state);
        made.activity = &activity;
        return made;
    }

    // Runs the plan as the sheet does, with the ledger's own recorder, to
    // its outcome.
    std::shared_ptr<ReclaimSession> run(const ReclaimPlan& plan) {
        ScriptedMeter meter;
        meter.values->assign({1'000'000'000});
        ReclaimLedgerSession::Options options;
        options.meter = meter.meter();
        options.ledger = &ledger;
        auto session = ReclaimSession::make(plan, std::nullopt, std::move(options));
        session->run(ReclaimStepRunner::system(*index), host());
        if (!QTest::qWaitFor([&] { return session->outcome() && !session->isWorking(); }, 30000)) {
            qWarning("outcome %d working %d error %s", session->outcome().has_value(), session->isWorking(),
                     session->errorMessage().value_or("-").c_str());
            return nullptr;
        }
        return session;
    }
    // Waits for the run's entry in the ledger.
    bool recorded(const std::string& planId) const {
        return QTest::qWaitFor([&] { return entry(planId).has_value(); }, 30000);
    }
    bool undo(ReclaimSession& session) {
        session.undo(ReclaimStepRunner::system(*index), host());
        return QTest::qWaitFor([&] { return session.undoResult() && !session.isWorking(); }, 30000);
    }

    // What the ledger stored for the run, as another reader finds it.
    std::optional<ReclaimLedgerEntry> entry(const std::string& planId) const {
        const GuiThreadReadCheck::Allowance reading;
        auto entries = ReclaimLedgerStore::ledgerEntries(*index, std::vector<std::string>{planId});
        if (entries.empty()) return std::nullopt;
        return entries.begin()->second;
    }
    // Waits until the run's entry lists every path as put back.
    bool putBack(const std::string& planId, const std::set<std::string>& paths) const {
        return QTest::qWaitFor(
            [&] {
                const auto found = entry(planId);
                if (!found) return false;
                const std::set<std::string> back(found->restoredPaths.begin(), found->restoredPaths.end());
                return back == paths;
            },
            30000);
    }
};

std::set<std::string> ledgerPaths(const ReclaimLedgerEntry& entry) {
    std::set<std::string> paths;
    for (const auto& item : entry.items) paths.insert(item.path);
    return paths;
}

std::set<std::string> plannedPaths(const ReclaimPlan& plan) {
    std::set<std::string> paths;
    for (const auto& item : plan.items) paths.insert(item.filePath().value_or(item.path));
    return paths;
}

}  // namespace

class UndoBytesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Four copies, the one kept under a name that is not UTF-8 (its
    // duplicate's command names it), two moved copies with such names.
    void duplicatesReclaimAndUndoACopyKeptUnderSuchAName() {
        UndoBytesWorld world;
        const std::string data = randomBytes(3'000'000, 7);
        const std::string kept = world.write("Downloads/dup\xFF.bin", data);
        const Kept odd = Kept::of(world.write("Old/dup\xFE.bin", data));
        const Kept twin = Kept::of(world.write("Old/dup\uFFFD.bin", data));
        const Kept plain = Kept::of(world.write("Old/dup plain.bin", data));
        QVERIFY(world.scanned());

        DuplicatesModel model(DuplicatesEnvironment::system(&world.pool, {}, world.home));
        model.searchIfNeeded(world.index, "S", true);
        QVERIFY(
            QTest::qWaitFor([&] { return model.phase().kind == DuplicatesModel::Phase::Kind::done; }, 60000));
        QVERIFY(model.result());
        QCOMPARE(model.result()->groups.size(), std::size_t(1));
        const DuplicateGroup group = model.result()->groups.front();
        model.setKeep(kept, group);
        model.toggle(group);
        const auto plan = model.plan(world.state->currentScanId(), world.state->neverReclaimedRules());
        QVERIFY(plan);
        QCOMPARE(plannedPaths(*plan), (std::set<std::string>{odd.path, twin.path, plain.path}));
        QCOMPARE(plan->items.front().cleanCommand.kept, kept);

        const auto session = world.run(*plan);
        QVERIFY(session);
        QVERIFY2(!session->errorMessage(), session->errorMessage().value_or("").c_str());
        QVERIFY(world.recorded(plan->id));
        QCOMPARE(session->outcome()->trashedCount(), std::size_t(3));
        QCOMPARE(readFile(kept), data);
        QCOMPARE(readFile(world.trashed("dup\xFE.bin")), data);
        QCOMPARE(readFile(world.trashed("dup\uFFFD.bin")), data);
        const auto entry = world.entry(plan->id);
        QCOMPARE(ledgerPaths(*entry), (std::set<std::string>{odd.path, twin.path, plain.path}));
        QCOMPARE(entry->inTrashBytes(), entry->trashedBytes);

        QVERIFY(world.undo(*session));
        QCOMPARE(session->undoResult()->restored.size(), std::size_t(3));
        QVERIFY(odd.isBack());
        QVERIFY(twin.isBack());
        QVERIFY(plain.isBack());
        QVERIFY(world.putBack(plan->id, {odd.path, twin.path, plain.path}));
        QCOMPARE(world.entry(plan->id)->inTrashBytes(), 0);
        QCOMPARE(world.entry(plan->id)->removedBytes(), 0);
    }

    // Ask's filter results list the file and a sibling named as the file's
    // name made UTF-8 would be: picking the file picks that file only.
    void askPicksReclaimsAndUndoesTheFileNotItsSibling() {
        UndoBytesWorld world;
        const auto [big, twin] = world.twins(1);
        QVERIFY(world.scanned());
        const auto asked = world.asked();
        QVERIFY(asked);
        auto& model = *asked;
        QCOMPARE(model.rows().size(), std::size_t(2));
        AskFilterCard card(
            model, [] { return undoBytesNow; }, PlatformWords::system());
        card.setAppState(world.state.get());
        // The card's rows carry each path so that it names its own file.
        QSet<QString> carried;
        for (const auto& row : card.card().value(QStringLiteral("rows")).toList())
            carried.insert(row.toMap().value(QStringLiteral("path")).toString());
        QCOMPARE(carried, (QSet<QString>{QtPath::text(big.path), QtPath::text(twin.path)}));

        card.toggleRow(QtPath::text(big.path));
        QCOMPARE(model.selection().paths().size(), std::size_t(1));
        QVERIFY(model.selection().contains(big.path));
        const auto plan = plannedPicks(model, *world.state);
        QVERIFY(plan);
        QCOMPARE(plannedPaths(*plan), std::set<std::string>{big.path});

        const auto session = world.run(*plan);
        QVERIFY(session);
        QVERIFY2(!session->errorMessage(), session->errorMessage().value_or("").c_str());
        QVERIFY(world.recorded(plan->id));
        QCOMPARE(session->outcome()->trashedCount(), std::size_t(1));
        QVERIFY(!fs::exists(big.path));
        QVERIFY(twin.isBack());
        QCOMPARE(readFile(world.trashed("big\xFF\xFE.bin")), big.bytes);
        QCOMPARE(ledgerPaths(*world.entry(plan->id)), std::set<std::string>{big.path});

        QVERIFY(world.undo(*session));
        QVERIFY(big.isBack());
        QVERIFY(twin.isBack());
        QVERIFY(world.putBack(plan->id, {big.path}));
        QCOMPARE(world.entry(plan->id)->inTrashBytes(), 0);
    }

    // What a run moved is on the Trash page as ours, its pill and its former
    // place written out, and its Restore puts that file back and the
    // put-back in the ledger.
    void theTrashPageShowsAndPutsBackTheFile() {
        UndoBytesWorld world;
        const auto [big, twin] = world.twins(3);
        QVERIFY(world.scanned());
        const auto asked = world.asked();
        QVERIFY(asked);
        auto& model = *asked;
        model.toggle(big.path);
        model.toggle(twin.path);
        const auto plan = plannedPicks(model, *world.state);
        QVERIFY(plan);
        const auto session = world.run(*plan);
        QVERIFY(session);
        QVERIFY2(!session->errorMessage(), session->errorMessage().value_or("").c_str());
        QVERIFY(world.recorded(plan->id));
        QVERIFY(!fs::exists(big.path));
        QVERIFY(!fs::exists(twin.path));

        auto trashServices = TrashModelServices::system(&world.pool);
        trashServices.watchedFolder.clear();
        trashServices.advanceLedgerRevision = [&world] { world.ledger.advanceRevision(); };
        TrashModel trash(std::move(trashServices));
        TrashPageModel page;
        page.setTrash(&trash);
        page.setAppState(world.state.get());
        bool loaded = false;
        trash.refresh(world.index, [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, 30000));
        QCOMPARE(trash.velmoraItems().size(), std::size_t(2));

        // Two rows, one per file, each carrying its own path.
        std::set<std::string> listed;
        for (const auto& row : page.itemRows())
            listed.insert(QtPath::bytes(row.toMap().value(QStringLiteral("path")).toString()));
        QCOMPARE(listed, (std::set<std::string>{world.trashed("big\xFF\xFE.bin"),
                                                world.trashed("big\uFFFD\uFFFD.bin")}));
        int ours = -1;
        for (const auto& value : page.velmoraRows()) {
            const auto row = value.toMap();
            if (QtPath::bytes(row.value(QStringLiteral("path")).toString()) !=
                world.trashed("big\xFF\xFE.bin"))
                continue;
            ours = row.value(QStringLiteral("velmoraIndex")).toInt();
            QCOMPARE(row.value(QStringLiteral("sourcePill")).toString(), QStringLiteral("big\\xFF\\xFE.bin"));
            QCOMPARE(row.value(QStringLiteral("formerPath")).toString(),
                     QStringLiteral("~/Downloads/big\\xFF\\xFE.bin"));
        }
        QVERIFY(ours >= 0);

        page.restore(ours);
        QVERIFY(QTest::qWaitFor([&] { return big.isBack(); }, 30000));
        QVERIFY(!fs::exists(twin.path));
        QVERIFY(world.putBack(plan->id, {big.path}));
        // Only the sibling, still in the Trash, stays counted.
        const auto entry = world.entry(plan->id);
        std::int64_t sibling = -1;
        for (const auto& item : entry->items) {
            if (item.path == twin.path) sibling = item.plannedBytes;
        }
        QCOMPARE(entry->inTrashBytes(), sibling);
        QVERIFY(
            QTest::qWaitFor([&] { return !trash.isLoading() && trash.velmoraItems().size() == 1; }, 30000));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("UndoBytes", velmora::test::UndoBytesTests)
#include "UndoBytesTests.moc"
