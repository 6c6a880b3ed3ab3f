/*
 * Checks how a ToolContext hands out its index store, picks the scan a call works on, and turns
 * failures into the text a caller reads. A test drives the context directly or through the tool
 * registry, and compares whole messages, because the text is the contract. Rows are written
 * through the fixture's second store, so the context must read them back from the database file.
 * Ages of markers and scans are measured against the fixture's fixed clock, which is why marker
 * files get their times set by hand.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "IndexStore/IndexCompactionMarker.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "SlowUpdateIndex.hpp"
#include "ToolFixture.hpp"

namespace velmora {
namespace {

using test::ToolFixture;
namespace fs = std::filesystem;

constexpr const char* compacting = "Velmora is compacting its index, try again in a minute";

// Sets a file's modification time to the given moment.
void touch(const fs::path& path, std::chrono::system_clock::time_point when) {
    // The split into seconds and nanoseconds below holds for moments since 1970; a negative count
    // would give a negative nanosecond part, which utimensat rejects.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    // The first entry is the access time and the second the modification time; both get the same
    // moment.
    const timespec times[2] = {{ns / 1'000'000'000, ns % 1'000'000'000}, {ns / 1'000'000'000, ns % 1'000'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Other exception types pass through and fail the test, so a returned text proves that the body
// threw a ToolFailure. The placeholder makes a call that unexpectedly succeeds show up as a plain
// text mismatch.
std::string failureOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const ToolFailure& failure) {
        return failure.message;
    }
    return "(no failure)";
}

TEST(ToolContext, TheStoreIsOpenedOnceAndSharedByEveryCall) {
    ToolFixture f;
    EXPECT_FALSE(fs::exists(f.database));
    const auto first = f.context.store();
    EXPECT_TRUE(fs::exists(f.database));
    EXPECT_EQ(f.context.store().get(), first.get());

    // Concurrent first calls still open it once.
    ToolFixture g;
    // Each thread writes its own slot, so the vector needs no lock. The inner scope joins the
    // jthreads before the slots are compared.
    std::vector<std::shared_ptr<IndexStore>> seen(8);
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            threads.emplace_back([&, i] { seen[i] = g.context.store(); });
        }
    }
    for (const auto& s : seen) EXPECT_EQ(s.get(), seen[0].get());

    // The desktop application's context starts with its open store.
    auto open = std::make_shared<IndexStore>(f.dir / "app.sqlite");
    // Pointer equality shows that the context returns the store it was given, not a second one
    // opened on the same path.
    ToolContext app((f.dir / "app.sqlite").string(), ScanOwnership::app, test::fixedNow, open);
    EXPECT_EQ(app.store().get(), open.get());
}

TEST(ToolContext, ALiveCompactionMarkerRefusesEveryCallEvenWithAnOpenStore) {
    ToolFixture f;
    // Opened before the marker exists, so the refusals below cannot come from a failed open, and
    // kept to compare with the cached store later.
    const auto store = f.context.store();
    const IndexCompactionMarker marker(f.database);
    marker.write(::getpid());
    // The marker's age is taken from its file time against the fixed clock, so it must be set
    // relative to fixedNow(): here 30 seconds old, written for a process that is alive.
    touch(marker.url(), test::fixedNow() - std::chrono::seconds(30));

    EXPECT_TRUE(f.context.isCompacting());
    EXPECT_EQ(failureOf([&] { f.context.store(); }), compacting);
    EXPECT_EQ(failureOf([&] { f.context.resolveScan(std::nullopt); }), compacting);
    EXPECT_EQ(f.failure("list_scans"), compacting);
    EXPECT_EQ(f.failure("get_storage_overview", JSONValue{{"scan_id", "S1"}}), compacting);
    // Every failed query maps to the same text while the marker is active.
    const auto mapped = f.context.indexFailure(std::make_exception_ptr(
        IndexStoreError::readFailed(std::make_exception_ptr(std::runtime_error("database is locked")))));
    // Without the marker the same exception would read "Index query failed: Index read failed:
    // database is locked".
    EXPECT_EQ(mapped.message, compacting);

    // An hour-old marker no longer counts, and the cached store is used again.
    touch(marker.url(), test::fixedNow() - std::chrono::seconds(3601));
    EXPECT_FALSE(f.context.isCompacting());
    EXPECT_EQ(f.context.store().get(), store.get());

    // Nor does a marker of a process that is gone.
    marker.write(0x7ffffff0);
    touch(marker.url(), test::fixedNow());
    EXPECT_FALSE(f.context.isCompacting());
    EXPECT_EQ(f.failure("list_scans"), "(succeeded)");
    marker.remove();
}

TEST(ToolContext, IndexFailuresBecomeOneSentence) {
    ToolFixture f;
    // A ToolFailure already carries text meant for the caller and passes through without a prefix.
    EXPECT_EQ(f.context.indexFailure(std::make_exception_ptr(ToolFailure("Pass a scan_id."))).message,
              "Pass a scan_id.");
    const auto read = std::make_exception_ptr(
        IndexStoreError::readFailed(std::make_exception_ptr(std::runtime_error("disk I/O error"))));
    // Both layers add their prefix: the context's "Index query failed" around the store error's
    // "Index read failed", then the cause.
    EXPECT_EQ(f.context.indexFailure(read).message, "Index query failed: Index read failed: disk I/O error");

    // A real failed query through a tool: the scans table is gone.
    f.context.store()->write([](SQLiteDatabase& db) { db.execute("DROP TABLE scans"); });
    const std::string text = f.failure("list_scans");
    // The rest of the sentence is SQLite's own wording, so just the prefix and the table's name
    // are checked.
    EXPECT_EQ(text.rfind("Index query failed: Index read failed: ", 0), 0u) << text;
    EXPECT_NE(text.find("scans"), std::string::npos) << text;
}

TEST(ToolContext, AnIndexThatCannotBeOpenedIsTriedAgainByTheNextCall) {
    test::TempHome home;
    test::TempDir dir;
    // SQLite creates a missing database file but not a missing folder, so the first open has to
    // fail.
    const fs::path database = dir / "missing-folder" / "index.sqlite";
    ToolContext context(database.string(), ScanOwnership::session, test::fixedNow);
    const std::string text = failureOf([&] { context.store(); });
    EXPECT_EQ(text.rfind("Could not open the Velmora index at " + database.string() + ": ", 0), 0u) << text;

    fs::create_directories(database.parent_path());
    // The same context succeeds once the folder exists, so a failed open must not be remembered.
    EXPECT_NE(context.store(), nullptr);
}

TEST(ToolContext, AnIndexWaitingForTheSlowUpdateAsksForTheDesktopApplication) {
    ToolFixture f;
    // The helper returns a reason when it cannot build such an index here; the test is then
    // skipped with that reason.
    if (const auto whyNot = test::writeSlowUpdateIndex(f.database)) GTEST_SKIP() << *whyNot;
    const std::string update =
        "Open Velmora once to update its index. It is a one-time update after an upgrade and takes a few minutes; "
        "tools work again when it finishes.";
    // The second round shows that a refused open leaves the index as it was: had the first one
    // migrated it, the text would change.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(failureOf([&] { f.context.store(); }), update);
        EXPECT_EQ(f.failure("list_scans"), update);
        EXPECT_EQ(f.failure("get_storage_overview"), update);
    }
    // The tools never migrate it: the slow migration is still pending.
    EXPECT_EQ(f.failure("list_scans"), update);
}

TEST(ToolContext, ScanResolutionNamesTheScanOrTheDefaultAndExplainsWhyNot) {
    ToolFixture f;
    const std::string root = f.home();
    auto& w = f.writer();
    auto resolve = [&](std::optional<std::string> id) { return failureOf([&] { f.context.resolveScan(id); }); };

    EXPECT_EQ(resolve(std::nullopt),
              "No scans in the Velmora index yet. Call start_scan (for example with quick: true) or run a scan from "
              "the Velmora app.");
    // From here on the index has a scan, but none that finished, which calls for a different
    // explanation than an empty index.
    test::interruptedScan(w, "I1", root, test::dateAt(1772600000), 3);
    EXPECT_EQ(resolve(std::nullopt),
              "The index only holds incomplete scans (interrupted before they finished). Call start_scan or rescan "
              "from the Velmora app, or pass an explicit scan_id from list_scans.");
    // A named incomplete scan is returned as it is.
    const auto named = f.context.resolveScan("I1");
    EXPECT_EQ(named.scanId, "I1");
    EXPECT_FALSE(named.isComplete());
    EXPECT_EQ(resolve("nope"), "Unknown scan_id nope. Call list_scans to see available scans.");

    ASSERT_EQ(f.context.tracker().begin("R1", {root}), std::nullopt);
    EXPECT_EQ(resolve("R1"), "Scan R1 is still running and has no indexed rows yet. Poll get_scan_status.");
    // I1 is still in the index, yet the running scan takes precedence in the message, since
    // waiting for it is the better advice.
    EXPECT_EQ(resolve(std::nullopt),
              "No complete scan yet; scan R1 is still running. Poll get_scan_status until it finishes.");

    // The running scan is never the default, even complete and newest.
    ScanSummaryStore::writeScanMetadata(w, "C1", test::dateAt(1772610000), {root});
    test::writeRecords(w, "C1", root, 0, 2);
    ScanSummaryStore::markScanComplete(w, "C1", test::dateAt(1772610100));
    ScanSummaryStore::writeScanMetadata(w, "R1", test::dateAt(1772620000), {root});
    test::writeRecords(w, "R1", root, 0, 2);
    ScanSummaryStore::markScanComplete(w, "R1", test::dateAt(1772620100));
    EXPECT_EQ(f.context.resolveScan(std::nullopt).scanId, "C1");
    EXPECT_EQ(f.context.defaultScanOrNil()->scanId, "C1");
    f.context.tracker().finish("R1", ScanWorkflowResult{});
    EXPECT_EQ(f.context.resolveScan(std::nullopt).scanId, "R1");
    EXPECT_EQ(f.context.defaultScanOrNil()->scanId, "R1");
}

TEST(ToolContext, ScanAgeNamesTheScanOrStandsInForOneItCannotFind) {
    ToolFixture f;
    EXPECT_EQ(f.context.scanAge(std::nullopt), JSON::parse(R"({"scan_id":null,"scanned_at":null,"age_hours":null})"));
    EXPECT_EQ(f.context.scanAge("gone"),
              JSON::parse(R"({"scan_id":"gone","scanned_at":null,"age_hours":null,
                "note":"This scan predates recorded scan dates; treat it as old and suggest a rescan."})"));

    auto& w = f.writer();
    ScanSummaryStore::writeScanMetadata(w, "C1", test::dateAt(1772640000), {f.home()});
    test::writeRecords(w, "C1", f.home(), 0, 1);
    ScanSummaryStore::markScanComplete(w, "C1", test::dateAt(1772650000));
    // The age counts from completion, not from the start: 1772668800 - 1772650000 is 18800
    // seconds, or 5.22 hours, shown as 5.2. Counting from the start would give 8.0.
    const JSONValue expected = JSON::parse(R"({"scan_id":"C1","scanned_at":"2026-03-04T18:46:40Z","age_hours":5.2})");
    EXPECT_EQ(f.context.scanAge(std::nullopt), expected);
    EXPECT_EQ(f.context.scanAge("C1"), expected);

    // While compacting, the age falls back instead of failing.
    const IndexCompactionMarker marker(f.database);
    marker.write(::getpid());
    // C1 is still in the index, but the store refuses to be used, so the default scan is unknown
    // and a named scan loses its date.
    EXPECT_EQ(f.context.scanAge(std::nullopt)["scan_id"], nullptr);
    EXPECT_EQ(f.context.scanAge("C1")["scanned_at"], nullptr);
    marker.remove();
}

TEST(ToolContext, AbandoningDoesNothingWithoutASessionScan) {
    ToolFixture app(ScanOwnership::app);
    ASSERT_EQ(app.context.tracker().begin("A1", {app.home()}), std::nullopt);
    // A1 belongs to the application, not to a tool session, so it must survive the call and stay
    // the running scan.
    EXPECT_EQ(app.context.abandonRunningScan(std::chrono::seconds(5)), std::nullopt);
    EXPECT_EQ(app.context.tracker().currentRunningId(), "A1");

    ToolFixture session;
    EXPECT_EQ(session.context.abandonRunningScan(std::chrono::seconds(5)), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(session.database));  // nothing was opened, nothing deleted

    session.context.setExtraScanRoots({"/data"});
    EXPECT_EQ(session.context.extraScanRoots(), std::vector<std::string>{"/data"});
}

}  // namespace
}  // namespace velmora
