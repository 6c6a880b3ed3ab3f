/*
 * Checks which stored scan is offered as the default for a home folder. The policy tests work on
 * plain summaries and a callback, while the DefaultScan tests use a real index file. The choice
 * prefers the first eligible scan that covers home and otherwise falls back to the first eligible
 * one in the list. Coverage comes from the scan's root paths, or, for a legacy scan without roots,
 * from looking for rows at a few known paths under home.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "IndexStore/DefaultScan.hpp"
#include "IndexStore/DefaultScanPolicy.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;

namespace {

const std::string kHome = "/Users/ann";

// Every summary made here has the same start time, so in these tests only the position in the list
// decides which scan comes first.
ScanSummary scan(const std::string& id, std::vector<std::string> roots, bool complete = true) {
    ScanSummary s;
    s.scanId = id;
    s.createdAt = Date{std::chrono::seconds{1'700'000'000}};
    if (complete) s.completedAt = Date{std::chrono::seconds{1'700'000'100}};
    s.rootPaths = std::move(roots);
    return s;
}

// A legacy scan: no start time, no roots.
ScanSummary legacy(const std::string& id) {
    // completedAt stays empty as well, yet such a scan can still be chosen, so an empty
    // completedAt alone does not rule a scan out.
    ScanSummary s;
    s.scanId = id;
    return s;
}

std::optional<std::string> chosenId(const std::optional<ScanSummary>& s) {
    return s ? std::optional(s->scanId) : std::nullopt;
}

// Inserts a directory row directly through SQL. Only the path and the scan id matter to the
// probes; the other columns get filler values.
void addRecord(IndexStore& store, const std::string& scanId, const std::string& path) {
    store.write([&](SQLiteDatabase& db) {
        db.run(
            "INSERT INTO scan_records (path, fileResourceIdentifier, size, allocSize, linkCount, "
            "mayShareBlocks, "
            "modifiedAt, isDirectory, isRegularFile, scanId) VALUES (?, x'00', 1, 1, 1, 0, "
            "'2024-01-01 00:00:00.000', 1, 0, ?)",
            path, scanId);
    });
}

}  // namespace

TEST(DefaultScanPolicy, RootsCoverTheHomeFolder) {
    // Covering means that a root equals home or is one of its parent folders, compared by whole
    // path components. Trailing slashes on either side make no difference, and one covering root
    // among several is enough.
    const struct {
        std::vector<std::string> roots;
        std::string home;
        bool covers;
    } cases[] = {
        {{"/Users/ann"}, "/Users/ann/", true},
        {{"/Users/ann/"}, "/Users/ann", true},
        {{"/"}, "/Users/ann", true},
        {{"/Users"}, "/Users/ann", true},
        {{"/Users/an"}, "/Users/ann", false},  // cut in the middle of a name
        {{"/Users/ann/Documents"}, "/Users/ann", false},
        {{"/Volumes/Backup", "/Users/"}, "/Users/ann", true},
        {{}, "/Users/ann", false},
        {{"/Users/Ame\u0301lie"}, "/Users/Am\u00e9lie", true},  // canonically equivalent
        {{"/home"}, "/home/ann", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefaultScanPolicy::rootsCover(c.roots, c.home), c.covers)
            << (c.roots.empty() ? "(none)" : c.roots[0]) << " / " << c.home;
    }
}

TEST(DefaultScanPolicy, NormalizedAndProbePaths) {
    // Trailing slashes are dropped, but a path made only of slashes must stay "/" and not become
    // empty.
    EXPECT_EQ(DefaultScanPolicy::normalized("/"), "/");
    EXPECT_EQ(DefaultScanPolicy::normalized("///"), "/");
    EXPECT_EQ(DefaultScanPolicy::normalized("/a//"), "/a");
    EXPECT_EQ(DefaultScanPolicy::normalized("/a"), "/a");
    // The home path is normalized before the folder names are appended, so the trailing slash
    // leaves no double slash in the probes.
    EXPECT_EQ(DefaultScanPolicy::homeProbePaths("/Users/ann/"),
              (std::vector<std::string>{"/Users/ann", "/Users/ann/Library", "/Users/ann/Documents",
                                        "/Users/ann/Desktop", "/Users/ann/Downloads"}));
}

TEST(DefaultScanPolicy, ChoiceTable) {
    // The lists run from newest to oldest, as the case names assume. Each case gives the id
    // expected from that order, the excluded ids and the coverage of home.
    const struct {
        const char* name;
        std::vector<ScanSummary> scans;
        std::set<std::string> excluded;
        std::optional<std::string> expected;
    } cases[] = {
        {"an older scan of home beats a newer drive scan",
         {scan("drive", {"/Volumes/Ext"}), scan("home", {kHome})},
         {},
         "home"},
        {"a newer scan inside home does not displace home",
         {scan("docs", {kHome + "/Documents"}), scan("home", {kHome})},
         {},
         "home"},
        {"a scan of / covers home", {scan("drive", {"/Volumes/Ext"}), scan("root", {"/"})}, {}, "root"},
        {"incomplete scans are skipped",
         {scan("running", {kHome}, false), scan("home", {kHome})},
         {},
         "home"},
        {"no scan covers home: the newest complete",
         {scan("running", {kHome}, false), scan("a", {"/x"}), scan("b", {"/y"})},
         {},
         "a"},
        {"ties go to the earlier in the list",
         {scan("first", {kHome}), scan("second", {kHome})},
         {},
         "first"},
        {"excluded scans are skipped", {scan("mine", {kHome}), scan("home", {kHome})}, {"mine"}, "home"},
        {"only incomplete scans", {scan("a", {kHome}, false)}, {}, std::nullopt},
        {"every complete scan excluded", {scan("a", {kHome}), scan("b", {"/x"}, false)}, {"a"}, std::nullopt},
        {"no scans", {}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Coverage is passed in as a callback, so the policy needs no index store; here it looks
        // at the roots only.
        const auto chosen = DefaultScanPolicy::choose(c.scans, c.excluded, [](const ScanSummary& s) {
            return DefaultScanPolicy::rootsCover(s.rootPaths, kHome);
        });
        EXPECT_EQ(chosenId(chosen), c.expected) << c.name;
    }
}

TEST(DefaultScanPolicy, ACallbackErrorEndsTheChoice) {
    int calls = 0;
    EXPECT_THROW(DefaultScanPolicy::choose({scan("a", {"/x"}), scan("b", {kHome})}, {},
                                           [&](const ScanSummary&) -> bool {
                                               ++calls;
                                               throw std::runtime_error("probe failed");
                                           }),
                 std::runtime_error);
    // The error from the first scan leaves choose at once. The second scan would have covered home
    // but is never asked about.
    EXPECT_EQ(calls, 1);
}

TEST(DefaultScan, LegacyScansAreProbedAtExactPaths) {
    TempDir dir;
    IndexStore store(dir / "index.sqlite");
    addRecord(store, "legacy-docs", kHome + "/Documents");
    // This scan has a row below Documents but none at a probe path itself, so it does not count as
    // covering home.
    addRecord(store, "legacy-deep", kHome + "/Documents/Work");
    EXPECT_TRUE(DefaultScan::scanHasRows(store, "legacy-docs", DefaultScanPolicy::homeProbePaths(kHome)));
    EXPECT_FALSE(DefaultScan::scanHasRows(store, "legacy-deep", DefaultScanPolicy::homeProbePaths(kHome)));
    // With no paths to look for there can be no match, even though the scan has rows.
    EXPECT_FALSE(DefaultScan::scanHasRows(store, "legacy-docs", {}));
    // Paths are values, never patterns.
    EXPECT_FALSE(DefaultScan::scanHasRows(store, "legacy-docs", {kHome + "/Doc%"}));

    const std::vector<ScanSummary> list{scan("drive", {"/Volumes/Ext"}), legacy("legacy-deep"),
                                        legacy("legacy-docs")};
    // legacy-docs is last in the list but is the only one with a row at a probe path, so it beats
    // the completed drive scan ahead of it.
    EXPECT_EQ(chosenId(DefaultScan::defaultScan(store, list, {}, kHome)), "legacy-docs");
    // With legacy-docs excluded nothing covers home, and the first remaining scan in the list is
    // taken.
    EXPECT_EQ(chosenId(DefaultScan::defaultScan(store, list, {"legacy-docs"}, kHome)), "drive");
    // An empty list means that there are no scans to choose from; it is not the same as passing no
    // list, which reads the stored scans.
    EXPECT_EQ(chosenId(DefaultScan::defaultScan(store, std::vector<ScanSummary>{}, {}, kHome)), std::nullopt);
}

TEST(DefaultScan, AFailingProbeFailsTheChoice) {
    TempDir dir;
    IndexStore store(dir / "index.sqlite");
    // Dropping the table makes the row probe fail while the store itself stays open.
    store.write([](SQLiteDatabase& db) { db.execute("DROP TABLE scan_records"); });
    // The legacy scan comes first so that its probe runs before the home scan is reached. If the
    // error were swallowed, home would be returned and the test would fail.
    const std::vector<ScanSummary> list{legacy("legacy"), scan("home", {kHome})};
    try {
        DefaultScan::defaultScan(store, list, {}, kHome);
        FAIL() << "the failed probe was ignored";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::readFailed);
    }
}

TEST(DefaultScan, ListsTheStoredScansWhenNoneAreGiven) {
    TempDir dir;
    IndexStore store(dir / "index.sqlite");
    // With nothing stored, reading the list gives no default and no error.
    EXPECT_EQ(DefaultScan::defaultScan(store, std::nullopt, {}, kHome), std::nullopt);

    const Date earlier{std::chrono::seconds{1'700'000'000}};
    const Date later{std::chrono::seconds{1'700'100'000}};
    ScanSummaryStore::writeScanMetadata(store, "home", earlier, {kHome});
    addRecord(store, "home", kHome);
    ScanSummaryStore::markScanComplete(store, "home", earlier + std::chrono::seconds(60));
    // The drive scan starts 100,000 seconds after the home scan, so it is the newer of the two
    // completed ones.
    ScanSummaryStore::writeScanMetadata(store, "drive", later, {"/Volumes/Ext"});
    addRecord(store, "drive", "/Volumes/Ext");
    ScanSummaryStore::markScanComplete(store, "drive", later + std::chrono::seconds(60));
    // The newest scan covers home but is never marked complete, so it must not be chosen in either
    // call below.
    ScanSummaryStore::writeScanMetadata(store, "running", later + std::chrono::seconds(120), {kHome});
    addRecord(store, "running", kHome);

    EXPECT_EQ(chosenId(DefaultScan::defaultScan(store, std::nullopt, {}, kHome)), "home");
    // With home excluded, the unfinished scan is still passed over although it covers home, and
    // the completed drive scan is the fallback.
    EXPECT_EQ(chosenId(DefaultScan::defaultScan(store, std::nullopt, {"home"}, kHome)), "drive");
}
