// The Index settings' compaction model: its texts and the tab's geometry as
// tables; its phases over a real temporary index (free pages made by a
// dropped table, the core's refusals produced for real: a running scan, a
// running reclaim, a scan that began after the preflight, a volume too full,
// once through the probe and once on a small loop-mounted volume, another
// connection holding the write lock); a 300 MB index that another process's
// compaction, killed midway, leaves sound and then compacts; and, through a scripted
// service, the timing cases: refreshes that arrive while confirming or
// compacting, and operations outside their phase.
#include <signal.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

#include <fmt/format.h>

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "AppTestRegistry.hpp"
#include "BackgroundProgram.hpp"
#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/IndexCompactionMarker.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ByteUnits.hpp"
#include "LoopMount.hpp"
#include "Model/ScanProgressFormat.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Quick/ScriptedIndexMaintaining.hpp"
#include "State/IndexMaintenanceModel.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

using Model = IndexMaintenanceModel;
namespace fs = std::filesystem;

// Small thresholds, so that a few megabytes of free pages are worth compacting.
const IndexCompactThresholds smallThresholds{1'000'000, 0.1, 2'000'000};

// A page size of 1 makes page counts and byte counts the same number, so a test can state its
// figures in bytes. statsOf(8'000'000, 2'000'000) is a file of 10,000,000 bytes with 2,000,000 on
// the freelist, a free share of 0.2.
IndexFileStats statsOf(std::int64_t inUse, std::int64_t reclaimable, std::int64_t wal = 0) {
    IndexFileStats stats;
    stats.pageSize = 1;
    stats.freelistCount = reclaimable;
    stats.pageCount = inUse + reclaimable;
    stats.databaseBytes = inUse + reclaimable;
    stats.walBytes = wal;
    return stats;
}

// Builds a fixed point in time from seconds, so the elapsed-time cases depend on no real clock.
// Fractions survive down to the microsecond: at(103.4) lies 3.4 s after at(100).
Date at(double seconds) {
    return Date{std::chrono::microseconds{static_cast<std::int64_t>(seconds * 1e6)}};
}

// Rows of 8,000 random bytes in a new table.
void fillTable(SQLiteDatabase& db, const std::string& table, int rows) {
    db.execute("CREATE TABLE " + table + " (x BLOB)");
    // The recursive query counts 1 to `rows` and inserts one blob per number, all in a single
    // statement. Its seed row comes out whatever the limit is, so even `rows` = 0 would insert one
    // row.
    db.execute(fmt::format("INSERT INTO {} (x) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < {}) SELECT randomblob(8000) FROM n",
                           table, rows));
}

// About 8 kB × `freedRows` of free pages in the file, beside 8 kB × `keptRows`
// in use; the log is checkpointed away.
void fillAndEmpty(IndexStore& store, int freedRows = 2000, int keptRows = 0) {
    store.write([&](SQLiteDatabase& db) {
        // The guard keeps the table out altogether for 0, since fillTable would still create it
        // and insert one row.
        if (keptRows > 0) fillTable(db, "kept", keptRows);
        fillTable(db, "filler", freedRows);
    });
    // The drop is a write of its own, after the rows are in. SQLite then moves the table's pages
    // to the freelist and leaves the file at its size, which is the state a compaction is for.
    store.write([](SQLiteDatabase& db) { db.execute("DROP TABLE filler"); });
    // TRUNCATE copies the log into the database file and cuts the log to zero bytes, so sizes read
    // afterwards are those of the main file. SQLite refuses a checkpoint on a connection with a
    // write transaction open, so keep this apart from the writes above.
    store.pool().withWriter([](SQLiteDatabase& db) { db.execute("PRAGMA wal_checkpoint(TRUNCATE)"); });
}

// integrity_check gives the single row "ok" for a sound file and a description of the first
// problem otherwise. The check macros return from the lambda only: a failure marks the test as
// failed, but the calling test runs on.
void expectIntegrity(IndexStore& store) {
    store.read([](SQLiteDatabase& db) {
        auto st = db.prepare("PRAGMA integrity_check");
        QVERIFY(st.step());
        QCOMPARE(st.columnText(0), std::string("ok"));
    });
}

// A missing or unreadable file counts as 0 bytes, which lets a caller poll a log file that does
// not exist yet.
std::uintmax_t fileBytes(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : size;
}

// qWaitFor keeps the event loop running, so results posted to the main thread can arrive while
// this waits. It gives up after 20 s and returns false, and a phase that comes and goes between
// two looks is missed.
bool waitForPhase(const Model& model, const char* name) {
    return QTest::qWaitFor([&] { return model.phaseName() == QLatin1String(name); }, 20000);
}

}  // namespace

// The slots share no fields; each sets up the index or scripted service it needs. The path they
// follow is loading, ready, confirming, compacting, then done or failed, with reload() leading
// from either end back to loading.
class IndexMaintenanceModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theEstimateAndResultTexts() {
        // The rows fit 22 s for each GB in use, rounded to whole minutes with one minute as the
        // least: 4 GB is 88 s and stays at a minute, 4.1 GB is 90.2 s and becomes 2, 10 GB is 220
        // s and becomes 4.
        const std::pair<std::int64_t, const char*> estimates[] = {
            {0, "Takes about a minute. Velmora pauses scans while it runs."},
            {4'000'000'000, "Takes about a minute. Velmora pauses scans while it runs."},
            {4'100'000'000, "Takes about 2 min. Velmora pauses scans while it runs."},
            {10'000'000'000, "Takes about 4 min. Velmora pauses scans while it runs."},
        };
        for (const auto& [inUse, line] : estimates)
            QCOMPARE(Model::confirmLine(statsOf(inUse, 0)), std::string(line));

        // The file grew from 100 to 200 bytes, as it can when something is written meanwhile. The
        // freed amount stops at 0 instead of showing -100.
        IndexCompactResult grown{statsOf(100, 0), statsOf(200, 0), 3, true};
        QVERIFY(Model::resultLine(grown).starts_with("Freed 0 B in "));
        // The file goes from 3.5 GB to 2 GB, so 1.5 GB was freed. The expected text is built with
        // the same formatters, so this pins the sentence and the subtraction, not the number
        // format.
        IndexCompactResult shrunk{statsOf(2'000'000'000, 1'500'000'000), statsOf(2'000'000'000, 0), 42, true};
        QCOMPARE(Model::resultLine(shrunk), "Freed " + ByteUnits::format(1'500'000'000, " ") + " in " +
                                                ScanProgressFormat::duration(42));
    }

    // Elapsed seconds are rounded to the nearest whole one, not cut off: 3.4 s shows as 3 and 10.5
    // s as 11.
    void theCompactingLine() {
        // 100 MB in use is about 2 s: the elapsed time alone.
        QCOMPARE(Model::timelineLine(statsOf(100'000'000, 0), at(100), at(103.4)),
                 ScanProgressFormat::duration(3));
        // A clock before the start counts as 0.
        QCOMPARE(Model::timelineLine(statsOf(100'000'000, 0), at(100), at(99)),
                 ScanProgressFormat::duration(0));
        // 1 GB in use is 22 s: " of about " the estimate.
        QCOMPARE(Model::timelineLine(statsOf(1'000'000'000, 0), at(100), at(110.5)),
                 ScanProgressFormat::duration(11) + " of about " + ScanProgressFormat::duration(22));
    }

    void theUsageBarGeometry() {
        const double width = 400;
        QCOMPARE(Model::inUseWidth(Model::freeShare(statsOf(1000, 0)), width), width);
        QVERIFY(!Model::showsFreePart(Model::freeShare(statsOf(1000, 0))));
        // The limit for showing the free part lies between 0.004 and 0.006; a share below it is
        // treated like no free space here, though the width below still takes it into account.
        QVERIFY(!Model::showsFreePart(0.004));
        // A share above 0 costs one more unit of width: 0.996 of 400 is 398.4, less 1 is 397.4.
        // With a share of 0 the bar keeps its full 400.
        QCOMPARE(Model::inUseWidth(0.004, width), (1 - 0.004) * width - 1);
        QVERIFY(Model::showsFreePart(0.006));
        // The same sum would give 0.4 - 1 = -0.6 here, so the width has a floor of 4 and the part
        // in use stays visible in a nearly empty index.
        QCOMPARE(Model::inUseWidth(0.999, width), 4.0);
        // Empty files read as a share of 0; more free pages than bytes as 1.
        QCOMPARE(Model::freeShare(IndexFileStats{}), 0.0);
        QCOMPARE(Model::freeShare(statsOf(0, 10, 0)), 1.0);
    }

    void thePillFollowsTheThresholds() {
        auto scripted = std::make_shared<ScriptedIndexMaintaining>(smallThresholds);
        QThreadPool pool;
        struct Case {
            std::int64_t inUse, reclaimable;
            bool visible;
            const char* tone;
        };
        // Scaled by the scripted thresholds (a thousandth of the standard ones).
        const Case cases[] = {
            {9'000'000, 900'000, false, ""},       // below the minimum
            {20'000'000, 1'500'000, false, ""},    // below a tenth
            {8'500'000, 1'500'000, true, "grey"},  // 1.5 of 10: worth it, no hint
            {8'000'000, 2'000'000, true, "blue"},  // 2 of 10: the hint
        };
        // Rows two and three have the same 1,500,000 free bytes, so the share alone decides: 7 %
        // of 21.5 MB against 15 % of 10 MB. Rows three and four have the same 10 MB file, so the
        // free bytes alone turn the tone, and exactly 2,000,000 already counts as the hint.
        for (const auto& c : cases) {
            scripted->figures = statsOf(c.inUse, c.reclaimable);
            // A new model for each row starts in loading, so waiting for ready cannot be satisfied
            // by the row before. The figures are set first, while no read is under way.
            Model model(scripted, &pool);
            model.refresh();
            QVERIFY(waitForPhase(model, "ready"));
            const auto content = model.content();
            QCOMPARE(content.value(QStringLiteral("pillVisible")).toBool(), c.visible);
            if (c.visible)
                QCOMPARE(content.value(QStringLiteral("pillTone")).toString(), QString::fromLatin1(c.tone));
        }
    }

    void aRealIndexIsCompactedAfterTheConfirmation() {
        TempDir dir;
        const auto store = std::make_shared<IndexStore>(dir / "index.sqlite");
        // 2,000 rows of 8,000 bytes leave about 16 MB free and next to nothing in use, well over
        // each of the small thresholds.
        fillAndEmpty(*store);
        QThreadPool pool;
        // A probe that answers nullopt gives no figure for the free space, and no refusal for lack
        // of it follows. The test therefore does not depend on how full the machine's temporary
        // volume is.
        Model model(IndexMaintaining::over(
                        store, [](auto&) { return std::nullopt; }, 10.0, smallThresholds),
                    &pool);
        QCOMPARE(model.phaseName(), QStringLiteral("loading"));
        model.refresh();
        QVERIFY(waitForPhase(model, "ready"));
        auto content = model.content();
        QVERIFY(content.value(QStringLiteral("canCompact")).toBool());
        QVERIFY(content.value(QStringLiteral("pillVisible")).toBool());
        QVERIFY(
            content.value(QStringLiteral("pillText")).toString().endsWith(QStringLiteral(" can be freed")));
        // This must be a copy: the phase it is read from is replaced as soon as the confirmation
        // begins.
        const auto before = std::get<Model::Ready>(model.phase()).stats;

        // compact() from ready starts nothing; the button's confirmation does.
        model.compact();
        QCOMPARE(model.phaseName(), QStringLiteral("ready"));
        model.beginConfirm();
        QCOMPARE(model.phaseName(), QStringLiteral("confirming"));
        QVERIFY(model.content()
                    .value(QStringLiteral("confirmLine"))
                    .toString()
                    .startsWith(QStringLiteral("Takes about a minute.")));
        model.compact();
        // There is no wait before this check: compact() has to change the phase before it returns,
        // and the result can only arrive once the event loop runs.
        QCOMPARE(model.phaseName(), QStringLiteral("compacting"));
        QVERIFY(!model.elapsedLine().isEmpty());
        QVERIFY(waitForPhase(model, "done"));
        const auto result = std::get<Model::Done>(model.phase()).result;
        // The figures taken at the start of the compaction equal those read for ready because
        // nothing wrote to the index in between. A write added above this point would break the
        // comparison.
        QCOMPARE(result.before, before);
        QVERIFY(result.after.fileBytes() < before.fileBytes());
        // With a write-ahead log, VACUUM puts the new pages in the log and the main file shrinks
        // only at a checkpoint. Looking at the file itself shows that this has happened by the
        // time the phase is done.
        QVERIFY(fs::file_size(dir / "index.sqlite") < static_cast<std::uintmax_t>(before.databaseBytes));
        QVERIFY(model.content()
                    .value(QStringLiteral("resultLine"))
                    .toString()
                    .startsWith(QStringLiteral("Freed ")));
        QVERIFY(model.elapsedLine().isEmpty());
        expectIntegrity(*store);

        // Done reloads: nothing left worth compacting.
        model.reload();
        QCOMPARE(model.phaseName(), QStringLiteral("loading"));
        QVERIFY(waitForPhase(model, "ready"));
        content = model.content();
        QCOMPARE(content.value(QStringLiteral("refusal")).toString(),
                 QStringLiteral("Nothing worth compacting"));
        QCOMPARE(content.value(QStringLiteral("refusalSymbol")).toString(),
                 QStringLiteral("checkmark.circle"));
        QVERIFY(!content.value(QStringLiteral("canCompact")).toBool());
        // The model itself turns the confirmation down while compacting is refused, so a caller
        // need not rely on a disabled button.
        model.beginConfirm();
        QCOMPARE(model.phaseName(), QStringLiteral("ready"));
    }

    void theCoresRefusalsShowInTheReadyPhase() {
        TempDir dir;
        const auto store = std::make_shared<IndexStore>(dir / "index.sqlite");
        fillAndEmpty(*store);
        QThreadPool pool;
        // Gives an empty string when compacting is allowed, otherwise the symbol and the sentence
        // together. A timeout has a text of its own, so it cannot pass for either result.
        const auto readyRefusal = [&](const std::shared_ptr<IndexMaintaining>& maintenance) {
            Model model(maintenance, &pool);
            model.refresh();
            if (!waitForPhase(model, "ready")) return QStringLiteral("(no ready phase)");
            const auto content = model.content();
            if (content.value(QStringLiteral("canCompact")).toBool()) return QString();
            // Every refusal but "nothing worth it" waits: the pause symbol.
            return content.value(QStringLiteral("refusalSymbol")).toString() + QStringLiteral(" ") +
                   content.value(QStringLiteral("refusal")).toString();
        };
        const auto noProbe = [](auto&) { return std::nullopt; };
        {
            // The activity has to last through the whole read, and end before the next block, or
            // the reclaim case would meet a running scan as well.
            const auto scan = IndexActivity::beginScan(*store);
            QCOMPARE(readyRefusal(IndexMaintaining::over(store, noProbe, 10.0, smallThresholds)),
                     QStringLiteral("pause.circle A scan is running. Compact when it finishes."));
            scan->end();
        }
        {
            const auto reclaim = IndexActivity::beginReclaim(*store);
            QCOMPARE(
                readyRefusal(IndexMaintaining::over(store, noProbe, 10.0, smallThresholds)),
                QStringLiteral("pause.circle A reclaim is updating the index. Compact when it finishes."));
            reclaim->end();
        }
        // The probe reports 1,000 bytes available. Only the fixed parts of the sentence are
        // compared, since the amount needed depends on the size of the index.
        const QString lowSpace = readyRefusal(IndexMaintaining::over(
            store, [](auto&) { return 1'000; }, 10.0, smallThresholds));
        QVERIFY2(lowSpace.startsWith(QStringLiteral("pause.circle Needs ")) &&
                     lowSpace.contains(QStringLiteral(" free, ")) &&
                     lowSpace.endsWith(QStringLiteral(" available")),
                 qPrintable(lowSpace));
        // The same store is allowed again, which shows that both activities ended and that the low
        // figure belonged to its own service and not to the store.
        QCOMPARE(readyRefusal(IndexMaintaining::over(store, noProbe, 10.0, smallThresholds)), QString());
    }

    void aCompactionRefusedAtItsStartFailsWithTheFiguresFromBefore() {
        TempDir dir;
        const auto store = std::make_shared<IndexStore>(dir / "index.sqlite");
        fillAndEmpty(*store);
        QThreadPool pool;
        // Takes a model as far as confirming. A failed check in here leaves only the lambda, and
        // the caller's std::get would then throw because the phase holds another alternative.
        const auto confirmed = [&](Model& model) {
            model.refresh();
            QVERIFY(waitForPhase(model, "ready"));
            model.beginConfirm();
            QCOMPARE(model.phaseName(), QStringLiteral("confirming"));
        };
        {
            // A scan begins after the preflight.
            Model model(IndexMaintaining::over(
                            store, [](auto&) { return std::nullopt; }, 10.0, smallThresholds),
                        &pool);
            confirmed(model);
            const auto before = std::get<Model::Confirming>(model.phase()).stats;
            // The figures and the permission to compact were read before this scan, so the model
            // still offers the compaction. The refusal has to come from a second check when the
            // work starts.
            const auto scan = IndexActivity::beginScan(*store);
            model.compact();
            QVERIFY(waitForPhase(model, "failed"));
            const auto& failed = std::get<Model::Failed>(model.phase());
            // The failure carries the figures shown in the confirmation, so the tab can go on
            // showing them beside the message.
            QCOMPARE(failed.stats, std::optional(before));
            QCOMPARE(failed.message, std::string("A scan is running. Compact when it finishes."));
            QVERIFY(model.content().value(QStringLiteral("hasStats")).toBool());
            scan->end();
        }
        {
            // Another connection holds the write lock past the wait.
            Model model(IndexMaintaining::over(
                            store, [](auto&) { return std::nullopt; }, 0.2, smallThresholds),
                        &pool);
            confirmed(model);
            // Opened only after the confirmation. BEGIN IMMEDIATE takes the write lock at once
            // without changing anything, and it stays held until the failure has been seen. The
            // model's service waits just 0.2 for the lock instead of the 10.0 used elsewhere, so
            // the refusal comes quickly.
            SQLiteDatabase other((dir / "index.sqlite").string(), SQLiteDatabase::Mode::readWrite,
                                 std::chrono::milliseconds(10'000));
            other.execute("BEGIN IMMEDIATE");
            model.compact();
            QVERIFY(waitForPhase(model, "failed"));
            QCOMPARE(model.content().value(QStringLiteral("message")).toString(),
                     QStringLiteral("Another process is writing to the index. Try again soon."));
            other.execute("ROLLBACK");
        }
    }

    void aVolumeTooSmallRefusesForReal() {
        // The index on a 16 MB ext4 volume: a compaction needs the index's
        // size twice over and a gigabyte more.
        LoopMount volume("velmora-index", "index-volume");
        if (volume.skipReason()) QSKIP(qPrintable(QString::fromStdString(*volume.skipReason())));
        // Declared after the volume, so the store, and the pool and model below it, are destroyed
        // before the mount is.
        const auto store = std::make_shared<IndexStore>(fs::path(volume.mountPoint()) / "index.sqlite");
        // 500 rows are about 4 MB, which fits on the volume together with a log of similar size;
        // the default 2,000 would be 16 MB and fill it. It is still above the 1,000,000 minimum,
        // so the refusal is about space and not about worth.
        fillAndEmpty(*store, 500);
        QThreadPool pool;
        // An empty probe, unlike one that answers nullopt, leaves the service to read the real
        // volume's free space.
        Model model(IndexMaintaining::over(store, {}, 10.0, smallThresholds), &pool);
        model.refresh();
        QVERIFY(waitForPhase(model, "ready"));
        const auto content = model.content();
        QVERIFY(!content.value(QStringLiteral("canCompact")).toBool());
        QCOMPARE(content.value(QStringLiteral("refusalSymbol")).toString(), QStringLiteral("pause.circle"));
        const QString refusal = content.value(QStringLiteral("refusal")).toString();
        QVERIFY2(refusal.startsWith(QStringLiteral("Needs ")) && refusal.contains(QStringLiteral(" free, ")) &&
                     refusal.endsWith(QStringLiteral(" available")),
                 qPrintable(refusal));
    }

    void aLargeIndexSurvivesAKilledCompactionAndThenCompacts() {
        // 300 MB, a third of it free pages.
        TempDir dir;
        const fs::path database = dir / "index.sqlite";
        const auto store = std::make_shared<IndexStore>(database);
        // 12,500 rows make 100 MB to free and 25,000 make 200 MB to keep. The kept part gives the
        // vacuum enough to copy that it can be interrupted midway.
        fillAndEmpty(*store, 12'500, 25'000);
        const auto full = fileBytes(database);
        QVERIFY2(full > 290'000'000, qPrintable(QString::number(full)));

        // Another process compacts the same index with its marker, and is
        // killed while the vacuum writes its log.
        TempDir output;
        // The shell writes its own process id into the marker and then becomes sqlite3 through
        // exec, which keeps that id. The marker thus names the process running the vacuum, and the
        // signal below hits it directly. "sh" fills $0, so the database path is $1.
        BackgroundProgram child(
            "/bin/sh",
            {"-c", "echo $$ > \"$1.compacting\"; exec sqlite3 \"$1\" 'PRAGMA busy_timeout = 10000; VACUUM;'",
             "sh", database.string()},
            output.path());
        QVERIFY(child.pid() > 0);
        const fs::path wal = database.string() + "-wal";
        // VACUUM first builds its copy in a temporary file and only then writes it back through
        // the log. 20 MB of log out of some 200 MB therefore means the write-back has begun and is
        // far from its commit.
        QVERIFY2(eventually([&] { return fileBytes(wal) > 20'000'000; }, std::chrono::seconds(120)),
                 "the other process's vacuum never wrote its log");
        // SIGKILL cannot be caught, so the process gets no chance to roll back or tidy up.
        QCOMPARE(::kill(child.pid(), SIGKILL), 0);
        // The wait gives -1 for a process ended by a signal. It has to come before the marker is
        // examined, because a killed child keeps its process id until it has been reaped.
        QCOMPARE(child.wait(), -1);
        QVERIFY(fs::exists(database.string() + ".compacting"));
        // The file is still there, yet the marker does not count as active: its presence alone is
        // not enough to block a compaction.
        QVERIFY(!IndexCompactionMarker(database).isActive());
        // The log frames of the killed vacuum have no commit, so SQLite ignores them and the index
        // reads as it did before.
        expectIntegrity(*store);

        // The dead process's marker holds nothing back: the compaction runs.
        QThreadPool pool;
        Model model(IndexMaintaining::over(store, [](auto&) { return std::nullopt; }, 10.0, smallThresholds),
                    &pool);
        model.refresh();
        QVERIFY(waitForPhase(model, "ready"));
        QVERIFY(model.content().value(QStringLiteral("canCompact")).toBool());
        model.beginConfirm();
        model.compact();
        // This waits up to 300 s instead of the helper's 20, because some 200 MB have to be
        // rewritten.
        QVERIFY(QTest::qWaitFor([&] { return model.phaseName() == QLatin1String("done"); }, 300'000));
        const auto result = std::get<Model::Done>(model.phase()).result;
        // The free pages are all still counted at the start, so the killed vacuum had no lasting
        // effect and this run does the whole job.
        QVERIFY(result.before.reclaimableBytes() > 90'000'000);
        const auto compacted = fileBytes(database);
        QVERIFY2(compacted < full - 90'000'000, qPrintable(QString::number(compacted)));
        QVERIFY(result.duration > 0);
        const QString line = model.content().value(QStringLiteral("resultLine")).toString();
        QVERIFY2(line.startsWith(QStringLiteral("Freed ")) && line.contains(QStringLiteral(" in ")),
                 qPrintable(line));
        // The marker left by the dead process is gone too once a compaction has finished.
        QVERIFY(!fs::exists(database.string() + ".compacting"));
        expectIntegrity(*store);
    }

    void refreshesAndOperationsOutsideTheirPhaseChangeNothing() {
        auto scripted = std::make_shared<ScriptedIndexMaintaining>(smallThresholds);
        // 3 MB free in an 8 MB file is 37.5 %, over both the minimum and the tenth, so the
        // confirmations below are allowed.
        scripted->figures = statsOf(5'000'000, 3'000'000);
        QThreadPool pool;
        Model model(scripted, &pool);
        QSignalSpy changes(&model, &Model::phaseChanged);

        // Outside the confirmation, cancel and compact do nothing.
        model.cancel();
        model.compact();
        QCOMPARE(changes.count(), 0);
        model.refresh();
        QVERIFY(waitForPhase(model, "ready"));
        model.compact();
        QCOMPARE(scripted->compactCalls.load(), 0);

        // A refresh outstanding when the user confirms returns to ready.
        scripted->hold();
        model.refresh();
        // Waits until the held read has really started. Without this the confirmation could come
        // first, and the case would no longer be a refresh outstanding at that moment.
        QVERIFY(QTest::qWaitFor([&] { return scripted->statsCalls == 2; }, 20000));
        model.beginConfirm();
        QCOMPARE(model.phaseName(), QStringLiteral("confirming"));
        // A refresh while confirming reads nothing.
        model.refresh();
        scripted->release();
        QVERIFY(waitForPhase(model, "ready"));
        // Still 2: the refresh made while confirming was dropped, not queued for later.
        QCOMPARE(scripted->statsCalls.load(), 2);

        // One outstanding when the compaction starts is dropped.
        scripted->hold();
        model.refresh();
        QVERIFY(QTest::qWaitFor([&] { return scripted->statsCalls == 3; }, 20000));
        model.beginConfirm();
        model.compact();
        QCOMPARE(model.phaseName(), QStringLiteral("compacting"));
        model.refresh();  // reads nothing while compacting
        scripted->release();
        // The compaction's result is set only further down, so the wait has a limit in case that
        // work occupies the pool. Running the events afterwards delivers what the released read
        // posted; only then does an unchanged phase prove that it was ignored.
        pool.waitForDone(2000);
        QCoreApplication::processEvents();
        QCOMPARE(model.phaseName(), QStringLiteral("compacting"));
        QCOMPARE(scripted->statsCalls.load(), 3);

        // Done: a refresh reads nothing until Done reloads.
        const auto figures = scripted->figures;
        // The scripted compaction ends here, with the freed 3 MB gone from the figures after it. A
        // promise takes one value, so a second compaction in this test would need a new one.
        scripted->compaction.set_value(IndexCompactResult{figures, statsOf(5'000'000, 0), 2.0, true});
        QVERIFY(waitForPhase(model, "done"));
        model.refresh();
        QCOMPARE(scripted->statsCalls.load(), 3);
        const int before = changes.count();
        // Setting a phase equal to the current one sends no signal, so listeners are not told of a
        // change that did not happen.
        model.setPhase(model.phase());
        QCOMPARE(changes.count(), before);
    }

    void aFailedReadThenRetry() {
        auto scripted = std::make_shared<ScriptedIndexMaintaining>(smallThresholds);
        scripted->failStats = true;
        QThreadPool pool;
        Model model(scripted, &pool);
        model.refresh();
        QVERIFY(waitForPhase(model, "failed"));
        // No read has succeeded yet, so there are no figures to keep, unlike a compaction refused
        // at its start.
        QVERIFY(!model.content().value(QStringLiteral("hasStats")).toBool());
        QCOMPARE(model.content().value(QStringLiteral("message")).toString(),
                 QStringLiteral("The index could not be read."));
        // Cleared before the reload, so that the new read is the first to see it.
        scripted->failStats = false;
        model.reload();
        QCOMPARE(model.phaseName(), QStringLiteral("loading"));
        QVERIFY(waitForPhase(model, "ready"));
    }
};

}  // namespace velmora::test

// The class is defined in this source file, so the generated moc code has to be included after it;
// without that the members Q_OBJECT declares would have no definition.
VELMORA_APP_TEST("IndexMaintenanceModel", velmora::test::IndexMaintenanceModelTests)

#include "IndexMaintenanceModelTests.moc"
