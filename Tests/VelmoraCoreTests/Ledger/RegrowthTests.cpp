/*
 * Checks how space that comes back after a cleanup is matched to the run that removed it. The
 * calculator tests pass hand-built ledger entries and a size callback, so they need no store. The
 * fixture tests write scan records and ledger entries into a temporary index and read the finished
 * report from it. Rows per path are also summed per run, and each level is filtered for size
 * separately. The other tests pin the texts, the lookup under a folder and the test for a trashed
 * file being back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Ledger/FileIDText.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Ledger/RegrowthCalculator.hpp"
#include "Ledger/RegrowthStore.hpp"
#include "LedgerFixtures.hpp"
#include "Model/L10n.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using How = ReclaimLedgerItem::How;
using test::at;
using test::GB;
using test::MB;

const std::string regrowthPlanA = "0A0A0A0A-0000-4000-8000-000000000001";
const std::string regrowthPlanB = "0B0B0B0B-0000-4000-8000-000000000002";

// An empty remaining means the removal was never measured, which differs from 0, where nothing was
// left. The removed bytes are planned minus remaining: 5 GB planned with 1 GB left is 4 GB
// removed.
ReclaimLedgerItem cleaned(const std::string& path, std::int64_t planned,
                          std::optional<std::int64_t> remaining) {
    return {path, planned, remaining, How::cleaned, std::nullopt};
}

// Paths in restored are items this run has put back. The calculator passes over them in this entry
// and goes on to an older one.
ReclaimLedgerEntry entry(const std::string& planId, Date recordedAt, std::vector<ReclaimLedgerItem> items,
                         std::vector<std::string> restored = {}) {
    ReclaimLedgerEntry e;
    e.planId = planId;
    e.recordedAt = recordedAt;
    e.items = std::move(items);
    e.restoredPaths = std::move(restored);
    return e;
}

// Size and allocated size are equal, so the expectations do not depend on which of the two is
// added up.
void writeRecord(IndexStore& store, const std::string& scanId, const std::string& path, std::int64_t bytes,
                 bool folder = false) {
    ScanRecord record;
    record.path = path;
    record.fileResourceIdentifier = {1, 2};
    record.size = bytes;
    record.allocSize = bytes;
    record.linkCount = 1;
    record.isDirectory = folder;
    record.isRegularFile = !folder;
    record.scanId = scanId;
    ScanRecordStore::write(store, {record});
}

// Takes the place of the file system check, so the made-up paths need not exist on disk.
const auto noPutBack = [](const ReclaimLedgerItem&) { return false; };

// The time limit is exclusive: an entry recorded at the scan's start is ignored, one a millisecond
// earlier counts. The rows are expected in path order, not in the order in which the entries list
// them.
TEST(RegrowthCalculator, ChoosesEachPathsLatestRemovalBeforeTheScan) {
    const Date start = at(1000);
    const std::vector<ReclaimLedgerEntry> entries = {
        // Newest first: at the scan's start exactly (too late), then earlier runs.
        entry(regrowthPlanA, start, {cleaned("/late", 10 * GB, 0)}),
        entry(regrowthPlanB, start - std::chrono::milliseconds(1),
              {cleaned("/x", 10 * GB, std::nullopt), cleaned("/y", 10 * GB, 0), cleaned("/z", 5 * GB, GB)},
              {"/y"}),
        entry("0C0C0C0C-0000-4000-8000-000000000003", at(10),
              {cleaned("/x", 10 * GB, 0), cleaned("/y", 8 * GB, 0), cleaned("/late", 10 * GB, 0),
               cleaned("/gone", 10 * GB, 0), cleaned("/small", 10 * GB, 0)}),
    };
    // Keeps a log of the lookups. /x must not show up in it, because a path whose latest removal
    // was not measured is dropped before its size is needed.
    std::vector<std::string> asked;
    const auto sizes = [&](const std::string& path) -> std::optional<std::int64_t> {
        asked.push_back(path);
        // A path without a size in the scan gives no row at all, so /gone is asked about but not
        // reported.
        if (path == "/gone") return std::nullopt;
        if (path == "/small") return 500;
        return 3 * GB;
    };
    const auto rows = RegrowthCalculator::regrowth(entries, start, noPutBack, sizes);
    // /x: the newer run never measured it, so neither run counts; /y: put back
    // by the newer run, so the older one counts; /late: only the older run.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0],
              (Regrowth{"/late", "0C0C0C0C-0000-4000-8000-000000000003", at(10), 10 * GB, 0, 3 * GB}));
    EXPECT_EQ(rows[1].path, "/small");
    EXPECT_EQ(rows[1].cameBackBytes(), 500);
    EXPECT_EQ(rows[2], (Regrowth{"/y", "0C0C0C0C-0000-4000-8000-000000000003", at(10), 8 * GB, 0, 3 * GB}));
    // 5 GB planned minus 1 GB left gives 4 GB removed. With 3 GB there now and 1 GB left by the
    // cleanup, 2 GB came back.
    EXPECT_EQ(rows[3], (Regrowth{"/z", regrowthPlanB, start - std::chrono::milliseconds(1), 4 * GB, GB, 3 * GB}));
    EXPECT_EQ(rows[3].cameBackBytes(), 2 * GB);
    // Sorting hides the order of the lookups but keeps duplicates, so asking twice for one path
    // would still fail.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"/gone", "/late", "/small", "/y", "/z"}));  // each once

    // An item whose file is back from the Trash gives no row.
    const auto putBack = [](const ReclaimLedgerItem& item) { return item.path == "/z"; };
    EXPECT_EQ(RegrowthCalculator::regrowth(entries, start, putBack, sizes).size(), 3u);
}

TEST(RegrowthCalculator, MeaningfulRowsAndRuns) {
    // Both limits are inclusive: at least 1 GB, and at least a tenth of what was removed. 1 GB out
    // of 10 GB passes, and a single further removed byte pushes it under the tenth.
    EXPECT_FALSE(Regrowth::isMeaningful(999'999'999, 0));
    EXPECT_TRUE(Regrowth::isMeaningful(GB, 10 * GB));
    EXPECT_FALSE(Regrowth::isMeaningful(GB, 10 * GB + 1));
    // A negative removed figure does not block a row that is large enough.
    EXPECT_TRUE(Regrowth::isMeaningful(GB, -5));
    // The size now is below what the cleanup left, 4 against 10, so the result is held at 0
    // instead of -6.
    EXPECT_EQ((Regrowth{"/a", regrowthPlanA, at(0), 5, 10, 4}.cameBackBytes()), 0);

    // Two small rows of one run: no meaningful path, a meaningful run.
    const std::vector<Regrowth> rows = {
        {"/a/one", regrowthPlanA, at(5), 2500 * MB, 0, 600 * MB},
        {"/a/two", regrowthPlanA, at(5), 2500 * MB, 0, 600 * MB},
        {"/b", regrowthPlanB, at(9), 4 * GB, 0, 2 * GB},
    };
    // The limits apply to paths and runs separately, and the run sums include rows too small for
    // byPath. Plan A has 600 MB twice, each under 1 GB, but together 1200 MB of 5 GB, which is 24
    // %.
    const auto report = RegrowthCalculator::report(std::string("scan"), rows);
    EXPECT_EQ(report.scanId, "scan");
    ASSERT_EQ(report.byPath.size(), 1u);
    EXPECT_TRUE(report.byPath.contains("/b"));
    ASSERT_EQ(report.byRun.size(), 2u);
    EXPECT_EQ(report.byRun.at(regrowthPlanA), (RunRegrowth{regrowthPlanA, at(5), 1200 * MB, 5 * GB}));
    EXPECT_EQ(report.byRun.at(regrowthPlanB), (RunRegrowth{regrowthPlanB, at(9), 2 * GB, 4 * GB}));
    EXPECT_EQ(RegrowthReport::empty(), RegrowthReport{});
}

TEST(RegrowthReport, RegrowthUnderAFolder) {
    RegrowthReport report;
    // Each row left 0 bytes behind, so its last figure is also what came back. /cd is there to
    // catch a prefix match that ignores the slash.
    report.byPath = {{"/a", {"/a", regrowthPlanA, at(50), 0, 0, 2 * GB}},
                     {"/a/b", {"/a/b", regrowthPlanA, at(10), 0, 0, 7 * GB}},
                     {"/c/d", {"/c/d", regrowthPlanA, at(30), 0, 0, 3 * GB}},
                     {"/c/e", {"/c/e", regrowthPlanB, at(20), 0, 0, 4 * GB}},
                     {"/cd", {"/cd", regrowthPlanB, at(5), 0, 0, 9 * GB}}};
    // A row for the folder itself wins: the 7 GB of /a/b are not added to it.
    EXPECT_EQ(report.regrowth("/a"), (RegrowthReport::UnderFolder{2 * GB, at(50)}));
    // Without a row of its own, a folder gets the sum of the rows below it, 3 GB + 4 GB, and the
    // earliest of their dates.
    EXPECT_EQ(report.regrowth("/c"), (RegrowthReport::UnderFolder{7 * GB, at(20)}));
    EXPECT_EQ(report.regrowth("/x"), std::nullopt);
    // The lookup goes downwards only. Rows for /a and /a/b say nothing about a path inside them.
    EXPECT_EQ(report.regrowth("/a/b/c"), std::nullopt);
}

TEST(Regrowth, SizeTexts) {
    // Values under 10 in a unit keep one decimal, larger ones none, and the choice is made after
    // rounding. So 9,950 becomes 10 KB rather than 10.0 KB, and 999,500 moves up to 1.0 MB instead
    // of 1000 KB. TB is the last unit, so larger values just grow in digits.
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},
        {999, "999 B"},
        {1'000, "1.0 KB"},
        {9'950, "10 KB"},
        {999'500, "1.0 MB"},
        {1'500'000'000, "1.5 GB"},
        {12'345'678'901, "12 GB"},
        {999'499'999'999, "999 GB"},
        {2'000'000'000'000'000, "2000 TB"},
        {-1'500'000'000, "-1.5 GB"},
    };
    for (const auto& c : cases) EXPECT_EQ(Regrowth::size(c.bytes), c.text) << c.bytes;
}

TEST(Regrowth, LinesAndDays) {
    // A German environment must not change the texts, which stay English until a locale is set
    // through L10n. LC_ALL is cleared because it would take precedence over LANG.
    test::ScopedEnv lang("LANG", "de_DE.UTF-8");
    test::ScopedEnv all("LC_ALL", std::nullopt);
    const Calendar utc("UTC", 1);
    const Date march4 = at(0);               // 2026-03-04 10:00 UTC
    const Date later = at(200 * 86'400);     // same year
    const Date nextYear = at(400 * 86'400);  // 2027
    EXPECT_EQ(Regrowth::day(march4, later, utc), "Mar 4");
    EXPECT_EQ(Regrowth::day(march4, nextYear, utc), "Mar 4, 2026");
    // 10:00 UTC plus 14 hours is midnight, so the day is already the next one there.
    EXPECT_EQ(Regrowth::day(march4, later, Calendar("Pacific/Kiritimati", 1)), "Mar 5");  // UTC+14
    EXPECT_EQ(Regrowth::shortText(1'500'000'000), "Came back 1.5 GB");
    EXPECT_EQ(Regrowth::line(1'500'000'000, march4, later, utc), "Came back 1.5 GB since Mar 4");
    EXPECT_EQ(Regrowth::line(1'500'000'000, march4, nextYear, utc), "Came back 1.5 GB since Mar 4, 2026");
    // Came back is 3.1 GB now minus the 1 GB left, not the full size now.
    const Regrowth row{"/a", regrowthPlanA, march4, 0, GB, 3'100'000'000};
    EXPECT_EQ(row.line(later, utc), "Came back 2.1 GB since Mar 4");
    EXPECT_EQ((RunRegrowth{regrowthPlanA, march4, 2 * GB, 0}.line(nextYear, utc)),
              "Came back 2.0 GB since Mar 4, 2026");

    // The year form is a translatable text.
    L10n::setEnabled(true);
    // The English date pattern is the key that gets translated. The month name is not: it stays
    // Mar in the result.
    L10n::setLocale("de_DE", {{"MMM d, yyyy", "d. MMM yyyy"}});
    EXPECT_EQ(Regrowth::day(march4, nextYear, utc), "4. Mar 2026");
    // These settings outlive the test, so they are put back for the tests that run after it.
    L10n::setLocale("en_US_POSIX");
    L10n::setEnabled(false);
}

// GoogleTest builds a new fixture for each test, so no records or ledger entries carry over
// between them.
struct RegrowthIndex : ::testing::Test {
    test::TempIndex index;
    const std::string scanId = "scan-1";
    const Date started = at(10'000);

    ScanSummary scan(std::vector<std::string> roots) {
        // The metadata has to be written before roots is moved into the summary, since a
        // moved-from vector may be empty.
        ScanSummaryStore::writeScanMetadata(*index.store, scanId, started, roots);
        ScanSummary summary;
        summary.scanId = scanId;
        summary.createdAt = started;
        summary.rootPaths = std::move(roots);
        return summary;
    }
};

TEST_F(RegrowthIndex, ReportOfAScan) {
    const auto summary = scan({"/Users/a"});
    // The folder's own record has 0 bytes. The 3 GB expected for it below come from the blob
    // inside.
    writeRecord(*index.store, scanId, "/Users/a/cache", 0, true);
    writeRecord(*index.store, scanId, "/Users/a/cache/blob", 3 * GB);
    writeRecord(*index.store, scanId, "/Users/ab/cache", 9 * GB);
    writeRecord(*index.store, scanId, "/Users/a/small1", 600 * MB);
    writeRecord(*index.store, scanId, "/Users/a/small2", 600 * MB);
    writeRecord(*index.store, scanId, "/Users/a/exact", 9 * GB);
    // The entries are stored newest first, so the limit of 2 further down must go by recordedAt,
    // not by insertion. It then picks plan A, which is too late to count, and plan B, leaving one
    // run.
    ReclaimLedgerStore::recordLedger(*index.store,
                                     entry(regrowthPlanA, started, {cleaned("/Users/a/exact", 9 * GB, 0)}));
    ReclaimLedgerStore::recordLedger(
        *index.store, entry(regrowthPlanB, started - std::chrono::milliseconds(1),
                            {cleaned("/Users/a/cache", 5 * GB, 0), cleaned("/Users/ab/cache", 9 * GB, 0)}));
    const std::string planC = "0C0C0C0C-0000-4000-8000-000000000003";
    ReclaimLedgerStore::recordLedger(
        *index.store,
        entry(planC, at(5), {cleaned("/Users/a/small1", 2 * GB, 0), cleaned("/Users/a/small2", 3 * GB, 0)}));
    const auto report = RegrowthStore::regrowthReport(*index.store, summary, 500);
    EXPECT_EQ(report.scanId, scanId);
    // Recorded exactly at the start: not used; /Users/ab is not under /Users/a;
    // two small rows make their run meaningful without a path of their own.
    ASSERT_EQ(report.byPath.size(), 1u);
    EXPECT_EQ(report.byPath.at("/Users/a/cache").sizeNowBytes, 3 * GB);
    ASSERT_EQ(report.byRun.size(), 2u);
    // The removed total is 5 GB, not 14 GB: the item outside the scan's roots is left out of the
    // run as well.
    EXPECT_EQ(report.byRun.at(regrowthPlanB),
              (RunRegrowth{regrowthPlanB, started - std::chrono::milliseconds(1), 3 * GB, 5 * GB}));
    EXPECT_EQ(report.byRun.at(planC), (RunRegrowth{planC, at(5), 1200 * MB, 5 * GB}));
    // Only the newest entries are read.
    EXPECT_EQ(RegrowthStore::regrowthReport(*index.store, summary, 2).byRun.size(), 1u);

    // A legacy scan and an empty ledger give an empty report with the id.
    ScanSummary legacy;
    legacy.scanId = "old";
    EXPECT_EQ(RegrowthStore::regrowthReport(*index.store, legacy, 500),
              (RegrowthReport{std::string("old"), {}, {}}));
    test::TempIndex empty;
    EXPECT_EQ(RegrowthStore::regrowthReport(*empty.store, summary, 500), (RegrowthReport{scanId, {}, {}}));
}

TEST_F(RegrowthIndex, APathUnderARootOnlyThroughALinkIsLookedUpResolved) {
    const fs::path real = index.dir / "real";
    fs::create_directories(real / "cache");
    fs::create_directory_symlink(real, index.dir / "link");
    const std::string resolvedCache = test::realPath(real / "cache");
    // The root is stored in resolved form, while the ledger names the folder through the link.
    // Compared as plain text, the ledger path would not be under the root.
    const auto summary = scan({test::realPath(real)});
    writeRecord(*index.store, scanId, resolvedCache, 2 * GB);
    ReclaimLedgerStore::recordLedger(
        *index.store, entry(regrowthPlanA, at(0), {cleaned((index.dir / "link" / "cache").string(), 2 * GB, 0)}));
    const auto report = RegrowthStore::regrowthReport(*index.store, summary, 500);
    ASSERT_EQ(report.byPath.size(), 1u);
    // Reads the single row through begin(), so the test does not fix which spelling of the path is
    // the key.
    EXPECT_EQ(report.byPath.begin()->second.sizeNowBytes, 2 * GB);
}

TEST_F(RegrowthIndex, AFailedSizeLookupFailsTheReport) {
    const auto summary = scan({"/Users/a"});
    ReclaimLedgerStore::recordLedger(*index.store, entry(regrowthPlanA, at(0), {cleaned("/Users/a/x", 2 * GB, 0)}));
    // The ledger stays readable and only the size lookup breaks. The error must reach the caller,
    // because treating it as a missing size would silently drop the row.
    index.store->write([](SQLiteDatabase& db) { db.execute("DROP TABLE scan_records"); });
    EXPECT_THROW(RegrowthStore::regrowthReport(*index.store, summary, 500), IndexStoreError);
}

TEST(RegrowthStore, PutBackMeansTheSameFileAtThePath) {
    test::TempDir dir;
    const fs::path file = dir / "cache.bin";
    test::writeFile(file, "data");
    ReclaimLedgerItem item{file.string(), 4, 0, How::trashed, fileIDText(file.string())};
    // Without an identifier the later checks for false would pass for the wrong reason.
    ASSERT_TRUE(item.fileID);
    EXPECT_TRUE(RegrowthStore::isPutBack(item));
    // The same file is still at the path, but an item that was cleaned rather than trashed never
    // counts as put back.
    item.how = How::cleaned;
    EXPECT_FALSE(RegrowthStore::isPutBack(item));
    item.how = How::trashed;
    // Kept aside (so its inode stays taken): a new file at the path is regrowth.
    fs::rename(file, dir / "aside.bin");
    EXPECT_FALSE(RegrowthStore::isPutBack(item));
    test::writeFile(file, "new data");
    EXPECT_FALSE(RegrowthStore::isPutBack(item));
    // With no identifier to compare, a file at the path is not enough.
    item.fileID.reset();
    EXPECT_FALSE(RegrowthStore::isPutBack(item));
}

}  // namespace
}  // namespace velmora
