// The disk watch's attribution of pending growth events end to end: a real
// scanned home, growth events in the index, the change history scripted, and
// the answers and the watch cursor read back from the index.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ChangeJournal/FSEventsJournal.hpp"
#include "DiskWatch/BoundedSizer.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "DiskWatch/PendingGrowthAttributor.hpp"
#include "DiskWatchFixtures.hpp"
#include "IndexStore/IndexStore.hpp"
#include "ScanFixture.hpp"
#include "ScriptedFileEventHistory.hpp"
#include "TestSupport.hpp"
#include "Unused/UnusedIndex.hpp"

namespace velmora {
namespace {

using test::allocated;

namespace fs = std::filesystem;

const auto kFileCreated = FileEventFlag::itemCreated | FileEventFlag::itemIsFile;

class PendingGrowthAttributorTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string home = test::realPath(dir / "home");
    fs::path h{home};
    fs::path indexPath = dir / "index.sqlite";
    std::shared_ptr<IndexStore> store;
    std::shared_ptr<ScriptedFileEventHistory> history = std::make_shared<ScriptedFileEventHistory>();

    void SetUp() override {
        for (const char* folder : {"a", "b/deep", "c", ".npm/_cacache"}) {
            test::writeFile(h / folder / "old.bin", std::string(20'000, 'o'));
        }
        store = std::make_shared<IndexStore>(indexPath);
        test::workflowScan(*store, "s1", h);
        // Builds the scan's folder rollups, as any earlier reading would.
        ASSERT_TRUE(UnusedIndex(*store).unusedEntry("s1", home).has_value());
    }

    PendingGrowthAttributor attributor(const std::optional<std::string>& scanId) {
        PendingGrowthAttributor::Setup setup;
        setup.journal = std::make_shared<FSEventsJournal>(history);
        setup.sizer = std::make_shared<BoundedSizer>(256);
        setup.home = home;
        return PendingGrowthAttributor(store, scanId, setup);
    }

    // A stored sample of "V", with the history's event id when given.
    VolumeSample sample(double atMinute, std::optional<std::uint64_t> eventId) {
        auto s = test::sampleAt(0, test::minute(atMinute), 100 * test::GB);
        s.id.reset();
        s.fsEventId = eventId;
        return DiskWatchStore::insertVolumeSample(*store, s);
    }

    // Opens an event of the kind between two samples, as the rules do, and
    // returns the events the write touched.
    std::vector<GrowthEvent> open(WatchEventKind kind, const VolumeSample& baseline,
                                  const VolumeSample& latest, std::int64_t delta) {
        WatchEventDraft draft{kind, latest.takenAt, *baseline.id, *latest.id, delta, 1};
        return DiskWatchStore::applyWatchActions(*store, {WatchAction::open(draft)}, "V", latest.takenAt);
    }

    std::int64_t cursorRows() { return test::countOf(store->pool(), "SELECT count(*) FROM watch_cursors"); }

    std::string sqlite3(const std::string& sql) {
        const auto run = test::runProgram("sqlite3", {indexPath.string(), sql});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }
};

TEST_F(PendingGrowthAttributorTest, storesTheFoldersThatGrewSinceTheBaselineAndAttributesOnce) {
    const auto baseline = sample(0, 10);
    const auto latest = sample(60, 20);
    DiskWatchStore::setWatchCursor(*store, "V", 5, test::minute(0));

    test::writeFile(h / "a/new.bin", std::string(6'000'000, 'a'));
    test::writeFile(h / "b/deep/new.bin", std::string(3'000'000, 'b'));
    test::writeFile(h / "c/new.bin", std::string(1'000'000, 'c'));
    const std::int64_t grownA = allocated(h / "a/new.bin");
    const std::int64_t grownB = allocated(h / "b/deep/new.bin");
    const std::int64_t grownC = allocated(h / "c/new.bin");
    history->batches = {{{home + "/a/new.bin", kFileCreated, 11},
                         {home + "/b/deep/new.bin", kFileCreated, 12},
                         {home + "/c/new.bin", kFileCreated, 13},
                         {"", FileEventFlag::historyDone, 14}}};

    auto touched = open(WatchEventKind::growth, baseline, latest, grownA + grownB + grownC);
    // A low-space event is never attributed.
    const auto low = open(WatchEventKind::lowFree, baseline, latest, 5 * test::GB);
    touched.insert(touched.end(), low.begin(), low.end());
    ASSERT_EQ(touched.size(), 2u);

    const auto pending = attributor("s1");
    const auto outcomes = pending.attributePending(touched);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].eventId, touched[0].id);
    EXPECT_TRUE(outcomes[0].stored);
    EXPECT_FALSE(outcomes[0].cursorDeleted);

    // The replay covered the scan's root from the baseline's event id, not
    // from the older cursor.
    const auto opened = history->opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].since, 10u);
    EXPECT_EQ(opened[0].paths, std::vector<std::string>{home});

    const auto stored = DiskWatchStore::growthEvent(*store, touched[0].id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->attributionState, AttributionState::complete);
    const auto attribution = stored->attribution();
    ASSERT_TRUE(attribution.has_value());
    // Stored as returned (the stored dates keep whole seconds).
    EXPECT_EQ(attribution->jsonString(), outcomes[0].attribution.jsonString());
    EXPECT_EQ(attribution->indexScanId, "s1");
    EXPECT_EQ(attribution->fallbackReason, std::nullopt);
    ASSERT_EQ(attribution->rows.size(), 3u);
    const std::pair<std::string, std::int64_t> expected[] = {
        {home + "/a", grownA}, {home + "/b/deep", grownB}, {home + "/c", grownC}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(attribution->rows[i].path, expected[i].first);
        EXPECT_EQ(attribution->rows[i].deltaBytes, expected[i].second);
        EXPECT_EQ(attribution->rows[i].source, AttributionSource::journal);
        EXPECT_EQ(attribution->rows[i].events, 1);
    }
    EXPECT_EQ(sqlite3("SELECT attributionState FROM growth_events WHERE kind = 'lowFree'"), "pending\n");
    EXPECT_EQ(cursorRows(), 1);

    // Read again, the event is no longer pending: nothing is replayed twice.
    const auto again = DiskWatchStore::openGrowthEvents(*store, "V");
    EXPECT_TRUE(pending.attributePending(again).empty());
    EXPECT_EQ(history->opened().size(), 1u);
}

TEST_F(PendingGrowthAttributorTest, wrappedIdsFromTheCursorDeleteIt) {
    // A baseline without an event id falls through to the volume's cursor.
    const auto baseline = sample(0, std::nullopt);
    const auto latest = sample(60, std::nullopt);
    DiskWatchStore::setWatchCursor(*store, "V", 900, test::minute(0));
    DiskWatchStore::setWatchCursor(*store, "W", 900, test::minute(0));
    history->batches = {{{home + "/a/x", kFileCreated, 901},
                         {"", FileEventFlag::eventIdsWrapped, 902},
                         {"", FileEventFlag::historyDone, 903}}};
    test::writeFile(h / ".npm/_cacache/new.bin", std::string(2'000'000, 'n'));

    const auto touched = open(WatchEventKind::growth, baseline, latest, 2'000'000);
    const auto outcomes = attributor("s1").attributePending(touched);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].cursorDeleted);
    ASSERT_EQ(history->opened().size(), 1u);
    EXPECT_EQ(history->opened()[0].since, 900u);

    const auto attribution = DiskWatchStore::growthEvent(*store, touched[0].id)->attribution();
    ASSERT_TRUE(attribution.has_value());
    EXPECT_EQ(attribution->fallbackReason, AttributionFallbackReason::idsWrapped);
    ASSERT_TRUE(attribution->journal.has_value());
    EXPECT_TRUE(attribution->journal->idsWrapped);
    // The fallback measures the scan's developer caches: npm's grew.
    EXPECT_EQ(attribution->state, AttributionState::partial);
    ASSERT_EQ(attribution->rows.size(), 1u);
    EXPECT_EQ(attribution->rows[0].path, home + "/.npm/_cacache");
    EXPECT_EQ(attribution->rows[0].source, AttributionSource::devCache);
    EXPECT_EQ(attribution->rows[0].deltaBytes, allocated(h / ".npm/_cacache/new.bin"));
    // Only this volume's cursor is gone.
    EXPECT_EQ(sqlite3("SELECT volumeUUID FROM watch_cursors"), "W\n");
}

TEST_F(PendingGrowthAttributorTest, withoutAStartOrAScanNothingIsReplayedOrCompared) {
    struct Case {
        std::string name;
        std::optional<std::string> scanId;
        std::optional<std::string> expectedScanId;
        AttributionState expectedState;
    };
    const Case cases[] = {
        // The scan's developer cache grew: a fallback row.
        {"compared with the scan", "s1", "s1", AttributionState::partial},
        // No indexed size is known, so no folder can show growth.
        {"no scan named", std::nullopt, std::nullopt, AttributionState::unavailable},
        {"a scan the index does not know", "gone", std::nullopt, AttributionState::unavailable},
    };
    test::writeFile(h / ".npm/_cacache/new.bin", std::string(1'000'000, 'n'));
    for (const auto& c : cases) {
        // No event id on the baseline and no cursor of this volume.
        const auto baseline = sample(0, std::nullopt);
        const auto latest = sample(60, std::nullopt);
        DiskWatchStore::setWatchCursor(*store, "W", 900, test::minute(0));
        const auto touched = open(WatchEventKind::growth, baseline, latest, 1'000'000);
        const auto outcomes = attributor(c.scanId).attributePending(touched);
        ASSERT_EQ(outcomes.size(), 1u) << c.name;
        const auto attribution = DiskWatchStore::growthEvent(*store, touched[0].id)->attribution();
        ASSERT_TRUE(attribution.has_value()) << c.name;
        EXPECT_EQ(attribution->fallbackReason, AttributionFallbackReason::noCursor) << c.name;
        EXPECT_EQ(attribution->journal, std::nullopt) << c.name;
        EXPECT_EQ(attribution->state, c.expectedState) << c.name;
        EXPECT_EQ(attribution->indexScanId, c.expectedScanId) << c.name;
        EXPECT_FALSE(outcomes[0].cursorDeleted) << c.name;
        EXPECT_EQ(cursorRows(), 1) << c.name;
    }
    EXPECT_TRUE(history->opened().empty());
}

}  // namespace
}  // namespace velmora
