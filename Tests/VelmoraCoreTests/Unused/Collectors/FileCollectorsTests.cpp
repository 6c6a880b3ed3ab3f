// The downloads and documents collectors on a home folder that velmora-scan
// scanned and classified: what they examine, the notes they give on this
// system, and the items an injected desktop-search reader makes possible.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "IndexStore/IndexStore.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"
#include "Unused/Collectors/DownloadsCollector.hpp"
#include "Unused/Collectors/StaleDocumentCollector.hpp"
#include "Unused/UnusedFormat.hpp"
#include "Unused/UnusedIndex.hpp"
#include "Unused/UnusedRule.hpp"

namespace fs = std::filesystem;

namespace velmora {
namespace {

// One day in seconds, the unit for shifting the fixed clocks below: 400 * fileDay is 34,560,000
// seconds.
constexpr long long fileDay = 86'400;
const UnusedDate fileNow = UnusedDate(std::chrono::seconds(1'709'294'400));  // 2024-03-01 12:00:00 UTC

// The order in which a collector returns candidates is not part of what these tests check, so the
// paths are sorted first. Expected lists must follow byte order, in which capitals come before
// small letters: "Tool.app" precedes "setup.iso".
std::vector<std::string> pathsOf(const UnusedCollection& collection) {
    std::vector<std::string> paths;
    for (const auto& c : collection.candidates) paths.push_back(c.path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Desktop-search records for chosen paths; every other path is unknown.
class TableReader : public SpotlightReading {
public:
    explicit TableReader(std::map<std::string, SpotlightInfo> table) : table_(std::move(table)) {}
    // A path without a record is left out of the result instead of getting an empty one, so a
    // caller sees the difference between no record and a blank record. A path asked for twice
    // still gives one entry.
    std::map<std::string, SpotlightInfo> info(const std::vector<std::string>& paths) const override {
        std::map<std::string, SpotlightInfo> found;
        for (const auto& path : paths) {
            if (auto hit = table_.find(path); hit != table_.end()) found.insert(*hit);
        }
        return found;
    }

private:
    std::map<std::string, SpotlightInfo> table_;
};

// Each test fills home_ with files, runs scan() to index them, and then collects with a context
// from liveContext(). That order is fixed, because liveContext() dereferences store_, which is
// null until a scan has succeeded.
class FileCollectorsOnScan : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "home");
        home_ = test::realPath(dir_ / "home");
        // The database lies beside the home folder, not in it, so a scan of home_ does not meet
        // its own index file.
        database_ = dir_ / "index.sqlite";
    }

    // fallocate reserves blocks without writing data, which keeps large files cheap. Its MB and KB
    // suffixes are decimal, so "11MB" is 11,000,000 bytes. A failed ASSERT returns from this
    // helper only; the calling test is marked as failed but runs on.
    void allocate(const fs::path& path, const std::string& size) {
        fs::create_directories(path.parent_path());
        const auto result = test::runProgram("/usr/bin/fallocate", {"-l", size, path.string()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }

    // Several scans may share the database as long as each has its own id. If either program
    // fails, the method returns before it replaces store_.
    void scan(const fs::path& root, const std::string& scanId) {
        // Classification works on the rows of a finished scan, so the two commands must run in
        // this order and with the same id.
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {"scan", root.string(), "--db", database_.string(), "--scan-id", scanId},
                 {"classify", "--scan-id", scanId, "--db", database_.string()}}) {
            const auto result = test::runProgram(VELMORA_SCAN_BINARY, args);
            ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        }
        // This destroys the store of an earlier scan, on which earlier contexts were built. Take a
        // new context after every scan.
        store_ = std::make_unique<IndexStore>(database_);
    }

    // The live environment of this system, for the temporary home folder.
    UnusedContext liveContext(const std::string& scanId) {
        // The override ends when this method returns, so the environment has to be built within
        // it. The first test reads context.home() later and still expects the temporary folder.
        test::ScopedEnv home("HOME", home_.string());
        UnusedContext context;
        context.scanId = scanId;
        context.index = std::make_shared<UnusedIndex>(*store_);
        context.env = UnusedEnvironment::system(UnusedThresholds::standard());
        return context;
    }

    // Members are destroyed in reverse order, so store_ goes before the folder that holds its
    // database.
    test::TempDir dir_;
    fs::path home_;
    fs::path database_;
    std::unique_ptr<IndexStore> store_;
};

const std::string noSearchForDownloads =
    "Linux has no desktop search that records when files in Downloads were opened, so none of them is "
    "marked as unused.";

TEST_F(FileCollectorsOnScan, OldDownloadsGiveCandidatesTheDesktopSearchNoteAndNoItem) {
    // Ten files over the size limit, then one hidden and one too small. The sizes place the limit
    // between 9,000,000 and 11,000,000 bytes without naming it.
    for (int i = 0; i < 10; ++i)
        allocate(home_ / "Downloads" / ("file" + std::to_string(i) + ".zip"), "11MB");
    allocate(home_ / "Downloads" / ".hidden.zip", "11MB");
    allocate(home_ / "Downloads" / "small.zip", "9MB");
    scan(home_, "s");
    // Seen four hundred days after they arrived: old enough for a strong
    // added-date signal, yet with no desktop search that is the only family.
    auto context = liveContext("s");
    EXPECT_EQ(context.home(), home_.string());
    // The date added may be missing from the index. The clock then starts from fileNow, and the
    // loop below expects no signals at all.
    const auto arrived = context.index->unusedEntry("s", (home_ / "Downloads/file0.zip").string())->addedAt;
    context.env.clock =
        std::make_shared<FixedClock>(arrived.value_or(fileNow) + std::chrono::seconds(400 * fileDay));
    const auto collection = DownloadsCollector().collect(context);
    ASSERT_EQ(collection.candidates.size(), 10u);
    // The note is given once for the whole collection, not once for each of the ten downloads.
    ASSERT_EQ(collection.notes.size(), 1u);
    EXPECT_EQ(collection.notes[0], (UnusedSourceNote{"Desktop search", UnusedSourceNote::Status::unavailable,
                                                     noSearchForDownloads}));
    for (const auto& candidate : collection.candidates) {
        EXPECT_EQ(candidate.kind, UnusedKind::neverOpenedDownload);
        EXPECT_EQ(candidate.title, fs::path(candidate.path).filename().string());
        // Allocated size is counted in whole blocks and may exceed the requested length, hence a
        // lower bound.
        EXPECT_GE(candidate.allocSize, 11'000'000);
        if (arrived) {
            ASSERT_EQ(candidate.signals.size(), 1u);
            EXPECT_EQ(candidate.signals[0].kind, UnusedSignalKind::dateAdded);
            EXPECT_EQ(candidate.signals[0].verdict, UnusedVerdict::unused);
            EXPECT_TRUE(candidate.signals[0].isStrong);
        } else {
            EXPECT_TRUE(candidate.signals.empty());
        }
        // Even a strong signal makes no item when it stands alone.
        EXPECT_FALSE(UnusedRule::evaluate(candidate));
    }
}

TEST_F(FileCollectorsOnScan, TheDesktopSearchNoteComesWithTheFirstDownloadPassedOver) {
    allocate(home_ / "Downloads" / ".hidden.zip", "11MB");
    allocate(home_ / "Downloads" / "small.zip", "9MB");
    // Neither file qualifies, so there is nothing the missing search could have decided and no
    // note is due.
    scan(home_, "none");
    const auto none = DownloadsCollector().collect(liveContext("none"));
    EXPECT_TRUE(none.candidates.empty());
    EXPECT_TRUE(none.notes.empty());

    allocate(home_ / "Downloads" / "setup.iso", "11MB");
    // The second scan covers the same folder under a new id. The hidden and the small file are
    // still there, so the single candidate must be setup.iso.
    scan(home_, "one");
    const auto one = DownloadsCollector().collect(liveContext("one"));
    ASSERT_EQ(one.candidates.size(), 1u);
    ASSERT_EQ(one.notes.size(), 1u);
    EXPECT_EQ(one.notes[0].message, noSearchForDownloads);
}

TEST_F(FileCollectorsOnScan, AScanWithoutDownloadsAsksForAccessWhenTheFolderHoldsFiles) {
    allocate(home_ / "Documents" / "a.pdf", "1MB");
    test::writeFile(home_ / "Downloads" / ".only-hidden", "x");
    // Only Documents is scanned, so the index holds no rows from Downloads. The hidden file there
    // does not count as content, and the collection stays empty.
    scan(home_ / "Documents", "docs");
    EXPECT_EQ(DownloadsCollector().collect(liveContext("docs")), UnusedCollection{});

    // The file is written after the scan, and the same scan id is used again. The note therefore
    // depends on what the folder holds now, not on the index.
    test::writeFile(home_ / "Downloads" / "visible.txt", "x");
    const auto collection = DownloadsCollector().collect(liveContext("docs"));
    EXPECT_TRUE(collection.candidates.empty());
    ASSERT_EQ(collection.notes.size(), 1u);
    EXPECT_EQ(
        collection.notes[0],
        (UnusedSourceNote{"Downloads", UnusedSourceNote::Status::permissionDenied,
                          "This scan has no files from Downloads. Grant Velmora access to Downloads (or Full "
                          "Disk Access) and rescan."}));
}

TEST_F(FileCollectorsOnScan, ARecordOfANeverOpenedOldDownloadMakesAnItem) {
    allocate(home_ / "Downloads" / "setup.iso", "11MB");
    fs::create_directories(home_ / "Downloads" / "Plain folder");
    allocate(home_ / "Downloads" / "Plain folder" / "inner.bin", "11MB");
    allocate(home_ / "Downloads" / "Tool.app" / "Contents" / "binary", "11MB");
    scan(home_, "s");
    SpotlightInfo record;
    // The record is in the store but has no date of last use, which is what yields "Never opened"
    // below.
    record.isInStore = true;
    record.contentType = "public.disk-image";
    // 400 days before fileNow is 2023-01-26, old enough for the strong date signal expected below.
    record.dateAdded = fileNow - std::chrono::seconds(400 * fileDay);
    record.whereFroms = {"https://downloads.example.com/setup.iso", "https://example.com/"};
    SpotlightInfo bundle;
    bundle.contentType = "com.apple.application-bundle";
    UnusedContext context = liveContext("s");
    // liveContext() fills the whole environment from the system, so the fixed clock and the table
    // must replace its parts afterwards.
    context.env.clock = std::make_shared<FixedClock>(fileNow);
    context.env.spotlight = std::make_shared<TableReader>(
        std::map<std::string, SpotlightInfo>{{(home_ / "Downloads/setup.iso").string(), record},
                                             {(home_ / "Downloads/Tool.app").string(), bundle}});
    const auto collection = DownloadsCollector().collect(context);
    // The plain folder is no candidate; the one typed as a bundle is.
    EXPECT_EQ(pathsOf(collection), (std::vector<std::string>{(home_ / "Downloads/Tool.app").string(),
                                                             (home_ / "Downloads/setup.iso").string()}));
    // The collector's own order is left open here, so the disk image is picked by its name.
    const auto& iso = collection.candidates[0].path.ends_with("setup.iso") ? collection.candidates[0]
                                                                           : collection.candidates[1];
    ASSERT_EQ(iso.signals.size(), 3u);
    EXPECT_EQ(iso.signals[0].detail, "Never opened");
    EXPECT_TRUE(iso.signals[0].isStrong);
    EXPECT_EQ(iso.signals[0].source, "Desktop search");
    EXPECT_EQ(iso.signals[1].kind, UnusedSignalKind::dateAdded);
    EXPECT_EQ(iso.signals[1].verdict, UnusedVerdict::unused);
    // The date comes from the search record: the file itself was created moments ago, yet it
    // counts as added 400 days before fileNow.
    EXPECT_EQ(iso.signals[1].detail, "Added " + UnusedFormat::day(*record.dateAdded, fileNow));
    EXPECT_TRUE(iso.signals[1].isStrong);
    // Only the host of the first address is shown; the second address does not appear.
    EXPECT_EQ(iso.signals[2].detail, "From downloads.example.com");
    const auto item = UnusedRule::evaluate(iso);
    ASSERT_TRUE(item);
    // Never opened and added long ago are both strong, and together they give high confidence.
    EXPECT_EQ(item->confidence, UnusedConfidence::high);
}

TEST_F(FileCollectorsOnScan, DocumentsOutsideDownloadsLibrariesAndDottedFolders) {
    allocate(home_ / "report.pdf", "2MB");
    allocate(home_ / "Documents" / "thesis.pdf", "2MB");
    allocate(home_ / "Downloads" / "manual.pdf", "2MB");
    allocate(home_ / "Library" / "Caches" / "cached.pdf", "2MB");
    allocate(home_ / ".local" / "share" / "hidden.pdf", "2MB");
    // The dot in this folder's name is in the middle, unlike in ".local", and the document inside
    // is passed over as well.
    allocate(home_ / "Project.v2" / "spec.pdf", "2MB");
    allocate(home_ / "Documents" / "small.pdf", "100KB");
    scan(home_, "s");
    UnusedContext context = liveContext("s");
    context.env.clock = std::make_shared<FixedClock>(fileNow + std::chrono::seconds(3650 * fileDay));
    // The lowered limit lets the 2,000,000-byte files through and still stops small.pdf with its
    // 100,000 bytes.
    context.env.thresholds.documentMinBytes = 1'000'000;
    const auto collection = StaleDocumentCollector().collect(context);
    EXPECT_EQ(pathsOf(collection), (std::vector<std::string>{(home_ / "Documents/thesis.pdf").string(),
                                                             (home_ / "report.pdf").string()}));
    ASSERT_EQ(collection.notes.size(), 1u);
    EXPECT_EQ(collection.notes[0].message,
              "Linux has no desktop search that records when documents and media were opened, so none of "
              "them is marked as unused.");
    for (const auto& candidate : collection.candidates) {
        EXPECT_EQ(candidate.kind, UnusedKind::staleDocument);
        ASSERT_FALSE(candidate.signals.empty());
        // Written now, seen ten years from now: not modified for long.
        EXPECT_EQ(candidate.signals[0].kind, UnusedSignalKind::contentModified);
        EXPECT_EQ(candidate.signals[0].verdict, UnusedVerdict::unused);
        // The rest of the text depends on the day of the run, so only its beginning is compared.
        EXPECT_TRUE(candidate.signals[0].detail.starts_with("Not modified since "))
            << candidate.signals[0].detail;
    }
}

}  // namespace
}  // namespace velmora
