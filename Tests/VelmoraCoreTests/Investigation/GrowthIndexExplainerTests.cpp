// Explaining growth from a home folder that velmora-scan scanned into a
// temporary index: a week of modified files, the categories of grown paths,
// and an event's explanation stored on the event.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "Action/SQLiteUndoLogStore.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Investigation/GrowthExplanationDocument.hpp"
#include "Investigation/GrowthIndexExplainer.hpp"
#include "Model/StoredDateCodec.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace fs = std::filesystem;

namespace velmora {
namespace {

using namespace std::chrono_literals;

// The cast is explicit because a clock with finer ticks does not convert implicitly to
// microseconds; what lies below a microsecond is cut off.
Date systemClockNow() { return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()); }

// Each test gets its own home folder, scanned by the real scan program into its own index. The
// tests then change rows in that index through store_, which leaves the files on disk as they are.
class GrowthIndexExplainerOnScan : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "home");
        // The resolved path is kept because the tests build expected paths from home_ and compare
        // them as plain strings with those in the index.
        home_ = test::realPath(dir_ / "home");
        // The script makes three age groups: large files from two days ago, cache files from
        // January 2024, and one-byte files from April 2025. fallocate reserves the blocks without
        // writing the data, so hundreds of megabytes cost little time. With set -e a failing
        // command ends the script with a nonzero exit code, and TZ=UTC fixes the moments that the
        // touch dates stand for.
        const auto result = test::runProgram("/bin/sh", {"-c", R"(set -e
cd "$HOME"
mkdir -p Downloads code/web/node_modules/p misc .npm/_cacache .cache/yarn/v6 .cache/fontconfig
fallocate -l 300000000 Downloads/big.iso
fallocate -l 120000000 code/web/node_modules/p/b.bin
fallocate -l 50000000 misc/o.bin
touch -d '2 days ago' Downloads/big.iso code/web/node_modules/p/b.bin misc/o.bin
fallocate -l 40000000 .npm/_cacache/old.bin
fallocate -l 30000000 .cache/yarn/v6/old.bin
printf x > .bashrc
printf x > .cache/fontconfig/f
touch -d '2024-01-10 12:00' .npm/_cacache/old.bin .cache/yarn/v6/old.bin
touch -d '2025-04-10 12:00' .bashrc .cache/fontconfig/f
)"},
                                             {"HOME=" + home_, "TZ=UTC"});
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // half-built home or with store_ still null.
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // The scan id "s" is fixed here because every query, cache row and update in the tests
        // names the scan by it.
        const auto scan = test::runProgram(
            VELMORA_SCAN_BINARY, {"scan", home_, "--db", (dir_ / "index.sqlite").string(), "--scan-id", "s"});
        ASSERT_EQ(scan.exitCode, 0) << scan.out << scan.err;
        store_ = std::make_unique<IndexStore>(dir_ / "index.sqlite");
    }

    // Members are destroyed in reverse order, so the store closes the index before the directory
    // that holds it goes away. Keep dir_ declared ahead of store_.
    test::TempDir dir_;
    std::string home_;
    std::unique_ptr<IndexStore> store_;
};

TEST_F(GrowthIndexExplainerOnScan, AWeekOfModifiedFilesIsExplainedByItsPlaces) {
    const Date now = systemClockNow();
    // The interval covers the last seven days, so the three files dated two days ago fall inside
    // it, while the cache files of 2024 and the small files of April 2025 do not.
    const auto explanation = GrowthIndexExplainer::explainPeriod(*store_, "s", DateInterval{now - 7 * 24h, now},
                                                                 FileDateField::modified, home_, home_, std::nullopt);
    EXPECT_EQ(explanation.headline, "Mostly Downloads (300 MB) and node_modules (120 MB)");
    ASSERT_EQ(explanation.groups.size(), 2u);
    for (const auto& group : explanation.groups) EXPECT_EQ(group.source, GrowthExplanationSource::hotFolder);
    EXPECT_EQ(explanation.groups[1].label, "node_modules");
    // The misc folder matches no known growth place, so its bytes form no group and come back as a
    // fact instead.
    EXPECT_NE(std::find(explanation.facts.begin(), explanation.facts.end(), "No known source: 50 MB"),
              explanation.facts.end());
    EXPECT_EQ(explanation.subject.kind, GrowthSubject::Kind::period);
    EXPECT_EQ(explanation.subject.dateField, "modified");
    // A period adds up the files dated inside it; there is no measured change to hold against the
    // sum, so the subject carries no delta.
    EXPECT_FALSE(explanation.subject.deltaBytes);
    EXPECT_EQ(explanation.totalBytes, explanation.explainedBytes + explanation.unexplainedBytes);
    // The file of 50,000,000 bytes needs 12,208 blocks of 4,096 bytes, which makes 50,003,968. The
    // headline and the fact round such sums to whole megabytes.
    EXPECT_EQ(explanation.unexplainedBytes, 50'003'968);  // whole 4 KB blocks

    // All files were created moments ago by the setup, so by their added date none falls in a
    // window that closed twenty days back. Setting old modification times with touch does not
    // change that.
    const auto added = GrowthIndexExplainer::explainPeriod(*store_, "s", DateInterval{now - 30 * 24h, now - 20 * 24h},
                                                           FileDateField::added, std::nullopt, home_, std::nullopt);
    EXPECT_EQ(added.subject.dateField, "added");
    EXPECT_EQ(added.headline, "No growth to explain");
}

TEST_F(GrowthIndexExplainerOnScan, CategoriesFromRollupsOrTheScanRecords) {
    const std::string downloads = home_ + "/Downloads";
    const std::string file = downloads + "/big.iso";
    // The folder and the file in it get different categories, so the answer tells which source was
    // used. Removing the record of the rollup builds forces the lookup back to the scan records.
    store_->write([&](SQLiteDatabase& db) {
        db.run("UPDATE scan_records SET category = 'Media' WHERE path = ?", file);
        db.run("UPDATE scan_records SET category = 'Documents' WHERE path = ?", downloads);
        db.run("DELETE FROM dir_rollup_builds");
    });
    // No rollup: each path's own record.
    auto categories = GrowthIndexExplainer::growthCategories(*store_, "s", {downloads, file, home_ + "/nowhere"});
    // The path that the scan does not know is left out of the map; it gets no default category.
    EXPECT_EQ(categories, (std::map<std::string, Category>{{downloads, Category::documents}, {file, Category::media}}));
    // A rollup: the folder's largest category below it.
    refreshScanCaches(*store_, "s");
    // With the rollup rebuilt, the Documents category on the folder's own record no longer
    // decides. The only file below it, big.iso, is Media, so that is the largest category.
    categories = GrowthIndexExplainer::growthCategories(*store_, "s", {downloads});
    EXPECT_EQ(categories.at(downloads), Category::media);
    EXPECT_TRUE(GrowthIndexExplainer::growthCategories(*store_, "s", {}).empty());
}

TEST_F(GrowthIndexExplainerOnScan, AnEventsExplanationIsStoredOnTheEvent) {
    const Date now = systemClockNow();
    // The row id is read inside the same write as the insert, before another insert on the
    // connection could replace it.
    const auto id = store_->write([&](SQLiteDatabase& db) {
        db.run(
            "INSERT INTO growth_events (volumeUUID, kind, openedAt, baselineSampleId, latestSampleId, "
            "deltaBytes, thresholdBytes, attributionState) VALUES ('V', 'growth', ?, 1, 2, 400000000, 1, 'pending')",
            StoredDateCodec::text(now));
        return db.lastInsertRowId();
    });
    const auto event = DiskWatchStore::growthEvent(*store_, id);
    ASSERT_TRUE(event);
    // The first two items name one folder, with and without a trailing slash, and have to merge:
    // 300,000,000 + 5,000 = 300,005,000. The item that shrank by one byte is no growth and drops
    // out, which leaves one item.
    const std::vector<GrowthItem> items{{home_ + "/Downloads", 300'000'000, "journal"},
                                        {home_ + "/Downloads/", 5'000, "journal"},
                                        {home_ + "/misc", -1, "hotFolder"}};
    const auto explanation = GrowthIndexExplainer::explainGrowth(*store_, "s", items,
                                                                 GrowthSubject::event(*event, std::nullopt), home_, 2);
    // The total is the event's own deltaBytes, not the sum of the items, which is about 100 MB
    // smaller.
    EXPECT_EQ(explanation.totalBytes, 400'000'000);
    ASSERT_EQ(explanation.items.size(), 1u);
    EXPECT_EQ(explanation.items[0].deltaBytes, 300'005'000);
    EXPECT_EQ(explanation.headline, "Mostly Downloads (300 MB)");
    EXPECT_EQ(explanation.snapshotCount, 2);
    // The explanation is written to the event's row, so it is read back through a fresh lookup of
    // the event; the copy loaded earlier does not contain it.
    ASSERT_TRUE(GrowthExplanationDocument::store(*store_, id, explanation));
    const auto stored = DiskWatchStore::growthEvent(*store_, id)->explanationJSON;
    ASSERT_TRUE(stored);
    const auto read = GrowthExplanationDocument::decode(*stored);
    ASSERT_TRUE(read);
    // Items and facts must survive the trip through JSON unchanged, since a stored event is shown
    // from this text.
    EXPECT_EQ(read->items, explanation.items);
    EXPECT_EQ(read->facts, explanation.facts);
}

// A reclaim moved a video of the home into the Trash after the compared scan
// and before the event's last sample: the live sizes show the Trash grown,
// but that is not where the event's space went.
TEST_F(GrowthIndexExplainerOnScan, AnEventLeavesOutWhatAReclaimMovedIntoTheTrash) {
    // The times are set back from one moment: scan at minus three hours, event start at minus two,
    // reclaim at minus one, event end now. The reclaim has to lie between the scan and the end for
    // its bytes to be set aside.
    const Date now = systemClockNow();
    GrowthSubject subject;
    subject.kind = GrowthSubject::Kind::growthEvent;
    subject.eventId = 7;
    subject.start = now - 2h;
    subject.end = now;
    subject.deltaBytes = 400'000'000;
    subject.indexedAt = now - 3h;
    const std::string trash = home_ + "/.local/share/Trash";
    UndoLogEntry run;
    run.planId = "7F000000-0000-4000-8000-000000000001";
    run.scanId = "s";
    run.createdAt = std::chrono::system_clock::time_point((now - 1h).time_since_epoch());
    ReclaimPlanItem video;
    video.path = ReclaimPlanItem::fileURL(home_ + "/Videos/talk.webm");
    video.sizeBytes = 1'070'000'000;
    run.succeededItems.push_back(video);
    // The map is keyed by the file's original URL, the same value as the item's path, and gives
    // the place in the Trash where the file ended up.
    run.trashURLs[video.path] = ReclaimPlanItem::fileURL(trash + "/files/talk.webm");
    SQLiteUndoLogStore(*store_).record(run);
    // The Trash grew by exactly the size of the reclaimed video, so nothing of that item remains
    // once the reclaim is taken out. If it stayed, its 1.07 GB would outweigh Downloads in the
    // headline.
    const std::vector<GrowthItem> items{{trash, 1'070'000'000, "journal"},
                                        {home_ + "/Downloads", 300'000'000, "journal"}};

    const auto explanation =
        GrowthIndexExplainer::explainGrowth(*store_, "s", items, subject, home_, std::nullopt);
    EXPECT_EQ(explanation.headline, "Mostly Downloads (300 MB)");
    ASSERT_FALSE(explanation.facts.empty());
    EXPECT_EQ(explanation.facts.front(), "1.07 GB moved to the Trash by a reclaim, not growth");
    for (const auto& item : explanation.items) EXPECT_NE(item.path, trash);
    // The split must still add up to the total after the Trash item has been taken out.
    EXPECT_EQ(explanation.explainedBytes + explanation.unexplainedBytes, explanation.totalBytes);

    // A period of the scan's own files compares no two moments: nothing is set aside.
    subject.kind = GrowthSubject::Kind::period;
    const auto period =
        GrowthIndexExplainer::explainGrowth(*store_, "s", items, subject, home_, std::nullopt);
    EXPECT_TRUE(std::find(period.facts.begin(), period.facts.end(),
                          "1.07 GB moved to the Trash by a reclaim, not growth") == period.facts.end());
}

// April 2025 holds only a file directly in the home and one directly in
// ~/.cache: their folders grew, but the caches inside them did not, so
// nothing is offered; a cache that holds a file of the period is.
TEST_F(GrowthIndexExplainerOnScan, APeriodOffersOnlyTheReclaimableThingsThatGrewInIt) {
    // Writes a developer-cache row straight into the index, as no detector runs in this fixture.
    const auto cache = [&](const std::string& detector, const std::string& path, std::int64_t bytes) {
        DevCacheRecord row;
        row.scanId = "s";
        row.detectorName = detector;
        row.path = path;
        row.sizeBytes = bytes;
        row.safety = "auto";
        row.cleanCommandJSON = "{}";
        DevCacheStore::write(*store_, row);
    };
    cache("Node", home_ + "/.npm", 40'001'536);
    cache("Yarn", home_ + "/.cache/yarn", 30'001'152);
    const auto april = [](unsigned day) {
        return Date(std::chrono::sys_days{std::chrono::year{2025} / 4 / day});
    };
    // Both ends are midnight UTC, so the month holds the small files of April 10 and the date of
    // April 12 used further down.
    const DateInterval month{april(1), april(30)};

    const auto quiet = GrowthIndexExplainer::explainPeriod(*store_, "s", month, FileDateField::modified,
                                                           std::nullopt, home_, std::nullopt);
    // Shows that the period does hold growth; without it, the empty list of offers below could
    // simply come from an empty period.
    EXPECT_GT(quiet.totalBytes, 0);
    // The streamed message is evaluated only when the check fails, which is when the list has a
    // first element to read.
    EXPECT_TRUE(quiet.reclaimable.empty()) << quiet.reclaimable.front().path;
    for (const auto& fact : quiet.facts) EXPECT_FALSE(fact.starts_with("Reclaimable")) << fact;

    // The yarn cache holds a file of the period: it is offered, npm's is not.
    store_->write([&](SQLiteDatabase& db) {
        // Only the date in the index changes, not the file on disk, and the explanation follows
        // the index. The date goes through the codec so that it has the same text form as the
        // stored dates it is compared with.
        db.run("UPDATE scan_records SET modifiedAt = ? WHERE path = ?", StoredDateCodec::text(april(12)),
               home_ + "/.cache/yarn/v6/old.bin");
    });
    const auto grown = GrowthIndexExplainer::explainPeriod(*store_, "s", month, FileDateField::modified,
                                                           std::nullopt, home_, std::nullopt);
    ASSERT_EQ(grown.reclaimable.size(), 1u);
    // The offer names the cache's own row, two folders above the file that falls in the period.
    EXPECT_EQ(grown.reclaimable[0].planKey, home_ + "/.cache/yarn");

    // A scan-to-scan delta has no dates: what lies inside a grown folder is offered.
    const auto event = GrowthIndexExplainer::explainGrowth(
        *store_, "s", {{home_, 1'000, std::nullopt}}, GrowthSubject::period(month, FileDateField::modified),
        home_, std::nullopt);
    // The home folder is the grown item and both caches lie in it, so npm's is offered here too,
    // although its only file dates from 2024.
    EXPECT_EQ(event.reclaimable.size(), 2u);
}

}  // namespace
}  // namespace velmora
