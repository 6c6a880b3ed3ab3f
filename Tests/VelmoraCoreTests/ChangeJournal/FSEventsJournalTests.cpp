/*
 * Feeds scripted records through FSEventsJournal and checks which ones reach the caller and how
 * the rest shape the report; a second group fixes the report's JSON form. A test fills the
 * scripted history first, replay() then runs one journal over it, and opened() afterwards shows
 * how the stream was requested. The reports fall into grades: a loss marker or a failure makes one
 * unusable, a spent budget leaves it usable but incomplete, and reaching the end of history
 * without loss makes it complete.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "ChangeJournal/FSEventsJournal.hpp"
#include "ScriptedFileEventHistory.hpp"

namespace velmora {
namespace {

namespace Flag = FileEventFlag;

FileEventRecord ordinary(std::string path, std::uint64_t id) {
    return {std::move(path), Flag::itemModified | Flag::itemIsFile, id};
}
// The end marker carries no path. The id defaults to 0 for tests in which it plays no part.
FileEventRecord historyDone(std::uint64_t id = 0) {
    return {"", Flag::historyDone, id};
}

struct Replayed {
    JournalReplayReport report;
    std::vector<FSEvent> handed;
};

// The budget holds an event limit and then a time limit. The defaults are far above what the
// scripts need, so only tests that pass their own budget run into one.
Replayed replay(const std::shared_ptr<ScriptedFileEventHistory>& history,
                JournalBudget budget = {2'000'000, 20}, std::vector<std::string> roots = {"/r"}) {
    Replayed result;
    FSEventsJournal journal(history);
    // `since` is fixed at 7, which is why scripted ordinary events start at id 8.
    result.report = journal.replay(roots, 7, budget, [&](const FSEvent& e) { result.handed.push_back(e); });
    return result;
}

TEST(FSEventsJournal, EmptyRootListFailsWithoutOpeningAStream) {
    auto history = std::make_shared<ScriptedFileEventHistory>();
    const auto result = replay(history, {10, 1}, {});
    // Comparing against a whole report also catches any other field being set by mistake.
    JournalReplayReport expected;
    expected.failed = true;
    EXPECT_EQ(result.report, expected);
    // The empty list is rejected before any stream is requested.
    EXPECT_TRUE(history->opened().empty());
}

TEST(FSEventsJournal, StreamFailureReportsFailedAndNothingElse) {
    auto history = std::make_shared<ScriptedFileEventHistory>();
    history->failsToOpen = true;
    const auto result = replay(history);
    JournalReplayReport expected;
    expected.failed = true;
    EXPECT_EQ(result.report, expected);
    EXPECT_FALSE(result.report.isUsable());
}

TEST(FSEventsJournal, OpensOneStreamFromSinceWithTheRootWatchFlag) {
    auto history = std::make_shared<ScriptedFileEventHistory>();
    history->batches = {{historyDone()}};
    replay(history, {10, 5}, {"/a", "/b"});
    ASSERT_EQ(history->opened().size(), 1u);
    EXPECT_EQ(history->opened()[0].paths, (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(history->opened()[0].since, 7u);
    EXPECT_EQ(history->opened()[0].flags, 0x17u);
}

TEST(FSEventsJournal, HistoryDoneAloneIsComplete) {
    auto history = std::make_shared<ScriptedFileEventHistory>();
    history->batches = {{historyDone(9)}};
    const auto result = replay(history);
    EXPECT_TRUE(result.report.historyDone);
    EXPECT_EQ(result.report.eventsSeen, 0);
    // The marker's id 9 is not taken as the last event id, because that id comes from events
    // handed on and there were none.
    EXPECT_FALSE(result.report.lastEventId);
    EXPECT_TRUE(result.report.isComplete());
    EXPECT_TRUE(result.report.isUsable());
}

TEST(FSEventsJournal, HandsOnOrdinaryEventsAndFlushedLiveOnes) {
    auto history = std::make_shared<ScriptedFileEventHistory>();
    history->batches = {{ordinary("/r/a", 8), ordinary("/r/b", 9)}, {historyDone(9)}};
    // These arrive when the stream is flushed, after the end marker. They are still handed on and
    // counted, and the last id moves from 9 to 10.
    history->flushEvents = {ordinary("/r/c", 10)};
    const auto result = replay(history);
    ASSERT_EQ(result.handed.size(), 3u);
    EXPECT_EQ(result.handed[0].path, "/r/a");
    EXPECT_EQ(result.handed[2].path, "/r/c");
    EXPECT_EQ(result.report.eventsSeen, 3);
    EXPECT_EQ(result.report.lastEventId, 10u);
    EXPECT_TRUE(result.report.isComplete());
}

TEST(FSEventsJournal, LossMarkersAreReportedNotHandedOn) {
    struct Case {
        std::uint32_t flags;
        bool mustScan, wrapped, rootChanged;
    };
    for (const Case c :
         {Case{Flag::mustScanSubDirs, true, false, false}, Case{Flag::userDropped, true, false, false},
          Case{Flag::kernelDropped, true, false, false}, Case{Flag::eventIdsWrapped, false, true, false},
          Case{Flag::rootChanged, false, false, true}}) {
        auto history = std::make_shared<ScriptedFileEventHistory>();
        // The marker sits between an ordinary event and the end of history, so each case shows
        // both that it is held back and that the replay carries on after it.
        history->batches = {{ordinary("/r/a", 8), {"/r/x", c.flags, 9}, historyDone(9)}};
        const auto result = replay(history);
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(result.handed.size(), 1u);
        // The marker has id 9, but the last id stays at that of the ordinary event before it.
        EXPECT_EQ(result.report.lastEventId, 8u);
        EXPECT_EQ(result.report.mustScanSubDirs, c.mustScan);
        EXPECT_EQ(result.report.mustScanPaths,
                  c.mustScan ? std::vector<std::string>{"/r/x"} : std::vector<std::string>{});
        EXPECT_EQ(result.report.idsWrapped, c.wrapped);
        EXPECT_EQ(result.report.rootChanged, c.rootChanged);
        // Reaching the end of history does not make up for a loss, so a caller must check
        // usability and not historyDone alone.
        EXPECT_FALSE(result.report.isUsable());
        EXPECT_TRUE(result.report.historyDone);
    }
}

TEST(FSEventsJournal, HistoryDoneWithMustScanSetsBoth) {
    auto history = std::make_shared<ScriptedFileEventHistory>();
    // One record carries both bits, so the journal must test them independently; stopping at the
    // end marker would lose the path to scan.
    history->batches = {{{"/r/x", Flag::historyDone | Flag::mustScanSubDirs, 5}}};
    const auto result = replay(history);
    EXPECT_TRUE(result.report.historyDone);
    EXPECT_TRUE(result.report.mustScanSubDirs);
    EXPECT_EQ(result.report.mustScanPaths, std::vector<std::string>{"/r/x"});
}

TEST(FSEventsJournal, KeepsTheFirstHundredMustScanPaths) {
    auto history = std::make_shared<ScriptedFileEventHistory>();
    std::vector<FileEventRecord> batch;
    // Paths /r/100 to /r/129 are dropped, so a list of 100 entries may not name every folder that
    // needs a scan.
    for (int i = 0; i < 130; ++i) batch.push_back({"/r/" + std::to_string(i), Flag::mustScanSubDirs, 1});
    batch.push_back(historyDone());
    history->batches = {batch};
    const auto result = replay(history);
    ASSERT_EQ(result.report.mustScanPaths.size(), 100u);
    EXPECT_EQ(result.report.mustScanPaths.front(), "/r/0");
    EXPECT_EQ(result.report.mustScanPaths.back(), "/r/99");
}

TEST(FSEventsJournal, ZeroEventBudgetStillHandsOnOneEvent) {
    auto history = std::make_shared<ScriptedFileEventHistory>();
    history->batches = {{ordinary("/r/a", 8), ordinary("/r/b", 9), historyDone(9)}};
    // The limit is checked after an event is handed on: /r/a brings the count to 1, which is over
    // 0, and the replay stops before /r/b and the end marker.
    const auto result = replay(history, {0, 20});
    EXPECT_EQ(result.handed.size(), 1u);
    EXPECT_EQ(result.report.eventsSeen, 1);
    EXPECT_TRUE(result.report.budgetExhausted);
    EXPECT_FALSE(result.report.historyDone);
    EXPECT_TRUE(result.report.isUsable());
    EXPECT_FALSE(result.report.isComplete());
}

TEST(FSEventsJournal, NoHistoryEndWithinTheTimeBudgetIsExhausted) {
    auto history = std::make_shared<ScriptedFileEventHistory>();
    // Without an end marker, only the time limit can finish this replay. The event may or may not
    // get through before a limit that short or already past, hence the bound of at most one.
    history->batches = {{ordinary("/r/a", 8)}};
    for (double duration : {-1.0, 0.05}) {
        const auto result = replay(history, {100, duration});
        EXPECT_TRUE(result.report.budgetExhausted);
        EXPECT_FALSE(result.report.historyDone);
        EXPECT_LE(result.report.eventsSeen, 1);
    }
}

TEST(JournalReplayReport, StoredFormKeepsFieldOrderAndOmitsAbsentId) {
    JournalReplayReport report;
    report.eventsSeen = 3;
    report.mustScanPaths = {"/a"};
    // The text is compared as a whole, so key order counts, and a missing last id must leave its
    // key out instead of writing null.
    EXPECT_EQ(report.toJSON().dump(),
              R"({"eventsSeen":3,"historyDone":false,"mustScanSubDirs":false,"mustScanPaths":["/a"],)"
              R"("idsWrapped":false,"rootChanged":false,"budgetExhausted":false,"failed":false})");
    // This id is 2^64 - 16, too large for a signed 64-bit integer and not exact as a double, so
    // the round trip passes only if ids stay unsigned integers.
    report.lastEventId = 0xFFFFFFFFFFFFFFF0ull;
    report.historyDone = true;
    const auto json = report.toJSON();
    EXPECT_EQ(JournalReplayReport::fromJSON(nlohmann::json::parse(json.dump())), report);
}

TEST(JournalReplayReport, DecodingNeedsEveryKeyButTheLastId) {
    auto json = nlohmann::json::parse(JournalReplayReport{}.toJSON().dump());
    // A default report has no last id, so decoding it proves that this key may be absent.
    EXPECT_EQ(JournalReplayReport::fromJSON(json), JournalReplayReport{});
    json.erase("failed");
    EXPECT_THROW(JournalReplayReport::fromJSON(json), nlohmann::json::exception);
}

}  // namespace
}  // namespace velmora
