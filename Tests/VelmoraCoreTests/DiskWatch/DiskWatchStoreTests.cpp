/*
 * Runs DiskWatchStore against a real SQLite index in a temporary folder. A recorded sample is
 * stored, judged by the rules together with earlier samples of its volume, and turned into actions
 * that open, update, close or notify events, with the sample and its events kept or undone
 * together. Other tests cover the queries, the tolerance for unknown stored text, the watch
 * cursor, attribution and the thinning of old history. Samples have to be inserted before the
 * events that refer to them, since the events carry their ids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DiskWatch/DiskWatchStore.hpp"
#include "DiskWatchFixtures.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

// The members are built in this order: folder, path, then store. The store is destroyed first,
// before the folder that holds its database goes away.
class DiskWatchStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path path = dir / "index.sqlite";
    IndexStore store{path};

    // Stores one sample and returns it with the id the database gave it. The id from sampleAt is
    // cleared first so that the store assigns one.
    VolumeSample insert(Date takenAt, std::int64_t used = 100 * GB, std::string volume = "V") {
        auto s = sampleAt(0, takenAt, used);
        s.id.reset();
        s.volumeUUID = std::move(volume);
        return DiskWatchStore::insertVolumeSample(store, s);
    }

    // An event row written directly, for states the rules take long to reach.
    std::int64_t insertEvent(WatchEventKind kind, Date openedAt, std::optional<Date> closedAt,
                             std::int64_t baseline, std::int64_t latest,
                             std::optional<Date> notifiedAt = std::nullopt) {
        // The growth figure, threshold and pending state are fixed, so tests vary only kind, dates
        // and sample ids. notifiedDelta is filled only along with notifiedAt, which keeps the two
        // columns both set or both NULL. No check is made that the sample ids exist.
        return store.write([&](SQLiteDatabase& db) {
            db.run(
                "INSERT INTO growth_events (volumeUUID, kind, openedAt, closedAt, baselineSampleId, "
                "latestSampleId, "
                "deltaBytes, thresholdBytes, notifiedAt, notifiedDelta, attributionState) "
                "VALUES ('V', ?, ?, ?, ?, ?, 1, 2, ?, ?, 'pending')",
                rawValue(kind), StoredDateCodec::text(openedAt),
                closedAt ? std::optional(StoredDateCodec::text(*closedAt)) : std::nullopt, baseline, latest,
                notifiedAt ? std::optional(StoredDateCodec::text(*notifiedAt)) : std::nullopt,
                notifiedAt ? std::optional<std::int64_t>(5) : std::nullopt);
            return db.lastInsertRowId();
        });
    }

    std::int64_t count(const std::string& sql) { return countOf(store.pool(), sql); }

    // Reads the database file through the separate sqlite3 program, so it sees what was committed,
    // not what the store holds in memory.
    std::string sqlite3(const std::string& sql) {
        auto result = runProgram("sqlite3", {path.string(), sql});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }
};

TEST_F(DiskWatchStoreTest, ADayOfSamplesOpensOneGrowthEventAndDeliversOnce) {
    const DiskWatchSettings settings(30 * GB, 20 * GB, false, false);
    int deliveries = 0;
    // 97 samples, 15 minutes apart, cover 24 hours from the first to the last. Usage climbs evenly
    // by 31 GB and passes the 30 GB limit at i = 93, where the rise is about 30.03 GB.
    for (int i = 0; i <= 96; ++i) {
        auto s = sampleAt(0, minute(15 * i), 100 * GB + 31 * GB * i / 96);
        s.id.reset();
        // The sample's own time is passed as the current time, so the simulated day does not
        // depend on the real clock.
        auto evaluation = DiskWatchStore::recordVolumeSample(store, s, settings, s.takenAt, std::nullopt);
        for (const auto& delivery : evaluation.deliveries) {
            ++deliveries;
            EXPECT_EQ(delivery.notice.since, minute(0));
            // An assertion that stops the test, because the next lines index into the list.
            ASSERT_EQ(evaluation.touchedEvents.size(), 1u);
            EXPECT_EQ(evaluation.touchedEvents[0].id, delivery.eventId);
            EXPECT_EQ(evaluation.touchedEvents[0].baseline->takenAt, minute(0));
        }
    }
    // The samples after the crossing are still over the limit, but they must not deliver again.
    EXPECT_EQ(deliveries, 1);
    // The stored growth is the full 31 GB of the last sample, so the open event kept being updated
    // after it was opened.
    EXPECT_EQ(sqlite3("SELECT kind, deltaBytes, thresholdBytes, attributionState FROM growth_events "
                      "WHERE closedAt IS NULL"),
              "growth|31000000000|30000000000|pending\n");
    EXPECT_EQ(count("SELECT count(*) FROM growth_events"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM volume_samples"), 97);
}

TEST_F(DiskWatchStoreTest, AFailingEventInsertLeavesNeitherTheSampleNorAnyAction) {
    const DiskWatchSettings settings;
    // Usage goes from 100 GB to 131 GB across the 1440 minutes up to the new sample. That is 31 GB
    // against the default limit of 30, so the rules ask for a growth event.
    auto s1 = insert(minute(0), 100 * GB);
    insert(minute(1430), 131 * GB);
    const auto lowId = insertEvent(WatchEventKind::lowFree, minute(0), std::nullopt, *s1.id, *s1.id);
    // The trigger has to come after the low-space event above, because it refuses every later
    // insert into growth_events.
    store.write([](SQLiteDatabase& db) {
        db.execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON growth_events BEGIN SELECT RAISE(ABORT, 'refused'); END");
    });

    auto newest = sampleAt(0, minute(1440), 131 * GB);
    newest.id.reset();
    try {
        DiskWatchStore::recordVolumeSample(store, newest, settings, minute(1440), std::nullopt);
        FAIL() << "the write succeeded";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::writeFailed);
    }
    // Only the two samples inserted by hand remain: the new one was rolled back together with the
    // event that failed.
    EXPECT_EQ(count("SELECT count(*) FROM volume_samples"), 2);

    // A close before the failing open is undone as well.
    std::vector<WatchAction> actions{WatchAction::close(WatchEventKind::lowFree, lowId),
                                     WatchAction::open(WatchEventDraft{WatchEventKind::growth, minute(1440),
                                                                       *s1.id, *s1.id, 31 * GB, 30 * GB})};
    // The close comes first in the list and would succeed alone. Since the actions share one
    // transaction, the refused open undoes it.
    EXPECT_THROW(DiskWatchStore::applyWatchActions(store, actions, "V", minute(1440)), IndexStoreError);
    // The low-space event is still the one open event.
    EXPECT_EQ(count("SELECT count(*) FROM growth_events WHERE closedAt IS NULL"), 1);
}

TEST_F(DiskWatchStoreTest, ApplyingActions) {
    auto s = insert(minute(0));
    const std::int64_t id = *s.id;
    // One open event of each kind, so the open below can show that it closes growth and leaves low
    // space alone.
    const auto oldGrowth = insertEvent(WatchEventKind::growth, minute(0), std::nullopt, id, id);
    const auto low = insertEvent(WatchEventKind::lowFree, minute(0), std::nullopt, id, id);
    const Date now = minute(60);

    // An open closes the open event of its kind only; only the new one is touched.
    auto touched = DiskWatchStore::applyWatchActions(
        store, {WatchAction::open(WatchEventDraft{WatchEventKind::growth, now, id, id, 31 * GB, 30 * GB})},
        "V", now);
    ASSERT_EQ(touched.size(), 1u);
    const auto newGrowth = touched[0].id;
    EXPECT_NE(newGrowth, oldGrowth);
    EXPECT_EQ(touched[0].attributionState, AttributionState::pending);
    EXPECT_EQ(touched[0].baseline, s);
    // The replaced event is closed at the time of the call, which is also when its successor
    // opens.
    EXPECT_EQ(DiskWatchStore::growthEvent(store, oldGrowth)->closedAt, now);
    EXPECT_TRUE(DiskWatchStore::growthEvent(store, low)->isOpen());

    // Updated then notified: touched once. A notify finds the newest open event of its kind.
    WatchNotice notice{WatchEventKind::growth, 32 * GB, minute(0), std::nullopt};
    // The update names an event by id, while the notify names only a kind. Both reach the same
    // row, so the returned list holds it once, carrying the changes of both actions.
    touched = DiskWatchStore::applyWatchActions(
        store,
        {WatchAction::update(WatchEventKind::growth, newGrowth, id, 32 * GB),
         WatchAction::notify(WatchEventKind::growth, notice, 32 * GB)},
        "V", now);
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0].deltaBytes, 32 * GB);
    EXPECT_EQ(touched[0].notifiedDelta, 32 * GB);
    EXPECT_EQ(touched[0].notifiedAt, now);

    // Closed events take no update or close; a notify without an open event does nothing.
    touched =
        DiskWatchStore::applyWatchActions(store,
                                          {WatchAction::update(WatchEventKind::growth, oldGrowth, id, 1),
                                           WatchAction::close(WatchEventKind::growth, oldGrowth),
                                           WatchAction::close(WatchEventKind::lowFree, low),
                                           WatchAction::notify(WatchEventKind::lowFree, notice, 1)},
                                          "V", minute(90));
    // Only the low-space close takes effect. The growth event was closed earlier, and the notify
    // runs after the close, when no low-space event is open any more.
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0].id, low);
    // Still minute 60, not 90: closing a second time must not move the closing time.
    EXPECT_EQ(DiskWatchStore::growthEvent(store, oldGrowth)->closedAt, now);
    EXPECT_FALSE(DiskWatchStore::growthEvent(store, low)->notifiedAt);

    // An open followed by a notify reaches the event the open created.
    auto lowEvaluation = DiskWatchStore::applyWatchActions(
        store,
        {WatchAction::open(WatchEventDraft{WatchEventKind::lowFree, now, id, id, GB, 20 * GB}),
         WatchAction::notify(WatchEventKind::lowFree, notice, GB)},
        "V", now);
    // The notify sees the row written by the open just before it, so the order in the list
    // matters.
    ASSERT_EQ(lowEvaluation.size(), 1u);
    EXPECT_EQ(lowEvaluation[0].notifiedDelta, GB);
}

TEST_F(DiskWatchStoreTest, TheRulesSeeTheWindowThePriorSampleAndTheNewSampleLast) {
    const Date now = minute(10'000);
    // The samples at 40 hours and 1 hour fall inside the lookback. The one at 50 hours is the last
    // before it and is kept as a starting point, and the one at 60 hours is left out.
    auto old = insert(now - std::chrono::hours(50));
    auto mid = insert(now - std::chrono::hours(40));
    auto recent = insert(now - std::chrono::hours(1));
    insert(now - std::chrono::hours(60));
    insert(now, 100 * GB, "W");  // another volume
    auto ids = [](const std::vector<VolumeSample>& samples) {
        std::vector<std::int64_t> result;
        for (const auto& s : samples) result.push_back(*s.id);
        return result;
    };
    // The list runs from oldest to newest and holds samples of the asked volume only.
    EXPECT_EQ(ids(DiskWatchStore::volumeSamplesForRules(store, "V", now, DiskWatchStore::rulesLookback)),
              (std::vector<std::int64_t>{*old.id, *mid.id, *recent.id}));

    // A new sample from a clock set back sees only the stored samples not later than it.
    auto back = sampleAt(0, now - std::chrono::hours(45), 100 * GB);
    back.id.reset();
    auto evaluation = DiskWatchStore::recordVolumeSample(store, back, DiskWatchSettings{}, now, std::nullopt);
    EXPECT_TRUE(evaluation.actions.empty());
    EXPECT_EQ(evaluation.sample.takenAt, back.takenAt);
    // The sample is stored even when the rules find nothing to do.
    EXPECT_TRUE(evaluation.sample.id);

    // First sample of a volume: a list of itself only, nothing to do.
    auto first = sampleAt(0, now, 100 * GB);
    first.id.reset();
    // A volume with no history: the samples stored above for V and W must not serve as its
    // baseline.
    first.volumeUUID = "fresh";
    EXPECT_TRUE(DiskWatchStore::recordVolumeSample(store, first, DiskWatchSettings{}, now, std::nullopt)
                    .actions.empty());
}

TEST_F(DiskWatchStoreTest, QueriesOfSamplesAndEvents) {
    auto a = insert(minute(0));
    auto b = insert(minute(0));  // same time, higher id
    insert(minute(-10), 100 * GB, "W");
    // Without a volume the search covers all of them. a and b share the latest time, so the higher
    // id decides.
    EXPECT_EQ(DiskWatchStore::latestVolumeSample(store, std::nullopt)->id, b.id);
    EXPECT_EQ(DiskWatchStore::latestVolumeSample(store, std::string("W"))->volumeUUID, "W");
    EXPECT_FALSE(DiskWatchStore::latestVolumeSample(store, std::string("none")));
    // Both ends of the range count, so a range of a single instant finds the two samples taken at
    // it.
    EXPECT_EQ(DiskWatchStore::volumeSamples(store, "V", minute(0), minute(0)).size(), 2u);
    // Leaving out the end leaves the range open upwards.
    EXPECT_EQ(DiskWatchStore::volumeSamples(store, "V", minute(1)).size(), 0u);

    const Date from = minute(100), to = minute(200);
    // An event belongs to the range if it opened no later than the end and was still open at the
    // start. Of these four, the first never closed and the second closed right at the start, so
    // both count. The third closed 1 ms too early and the fourth opened 1 ms too late. Dates
    // therefore have to keep their milliseconds in storage.
    const auto stillOpen = insertEvent(WatchEventKind::growth, minute(50), std::nullopt, *a.id, *b.id);
    const auto closedAtFrom = insertEvent(WatchEventKind::lowFree, minute(50), from, *a.id, 999);
    insertEvent(WatchEventKind::growth, minute(50), from - std::chrono::milliseconds(1), *a.id, *a.id);
    insertEvent(WatchEventKind::growth, to + std::chrono::milliseconds(1), std::nullopt, *a.id, *a.id);
    auto events = DiskWatchStore::growthEvents(store, from, to);
    ASSERT_EQ(events.size(), 2u);
    // Both events opened at minute 50, and the lower id comes first.
    EXPECT_EQ(events[0].id, stillOpen);
    EXPECT_EQ(events[1].id, closedAtFrom);
    EXPECT_EQ(events[1].baseline, a);
    EXPECT_FALSE(events[1].latest);  // the sample is gone; the event stays
    EXPECT_EQ(DiskWatchStore::growthEvents(store, from, to, std::string("V"), WatchEventKind::lowFree).size(),
              1u);
    EXPECT_TRUE(DiskWatchStore::growthEvents(store, from, to, std::string("W")).empty());
    // The two events without a closing time, including the one that opened after the range.
    EXPECT_EQ(DiskWatchStore::openGrowthEvents(store, "V").size(), 2u);
}

TEST_F(DiskWatchStoreTest, UnknownStoredTextsNeverFailARead) {
    auto s = insert(minute(0));
    const auto growth = insertEvent(WatchEventKind::growth, minute(0), std::nullopt, *s.id, *s.id);
    const auto odd = insertEvent(WatchEventKind::growth, minute(1), std::nullopt, *s.id, *s.id);
    const auto low = insertEvent(WatchEventKind::lowFree, minute(2), std::nullopt, *s.id, *s.id);
    store.write([&](SQLiteDatabase& db) {
        // An event of unknown kind cannot be shown as either kind, so its row is skipped and the
        // others still load.
        db.run("UPDATE growth_events SET kind = 'shrink' WHERE id = ?", odd);
        db.run(
            "UPDATE growth_events SET attributionState = 'later', attributionJSON = 'not json' WHERE id = ?",
            low);
        db.run("UPDATE volume_samples SET source = 'cron'");
    });
    auto events = DiskWatchStore::openGrowthEvents(store, "V");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, growth);
    EXPECT_EQ(events[1].id, low);
    // Unknown text falls back field by field: the state reads as pending, broken JSON as no
    // attribution and an unknown sample source as debug.
    EXPECT_EQ(events[1].attributionState, AttributionState::pending);
    EXPECT_FALSE(events[1].attribution());
    EXPECT_EQ(events[0].baseline->source, VolumeSampleSource::debug);
}

TEST_F(DiskWatchStoreTest, EventIdsAtOrAbove2To63RoundTrip) {
    // SQLite integers are signed 64-bit, so ids from 2^63 up are stored as negative numbers with
    // the same bits. The three values are the first such id, one just above it and the largest.
    for (std::uint64_t id : {std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 5, ~std::uint64_t{0}}) {
        auto s = sampleAt(0, minute(0), GB);
        s.id.reset();
        s.fsEventId = id;
        auto stored = DiskWatchStore::insertVolumeSample(store, s);
        // The samples of all rounds share one time, so the highest id picks the one just inserted.
        EXPECT_EQ(DiskWatchStore::latestVolumeSample(store, std::string("V")), stored);
        EXPECT_EQ(DiskWatchStore::latestVolumeSample(store, std::string("V"))->fsEventId, id);

        // The second call must replace the first cursor, not add a row, and must take both the new
        // id and the new time.
        DiskWatchStore::setWatchCursor(store, "V", 7, minute(1));
        DiskWatchStore::setWatchCursor(store, "V", id, minute(2));
        EXPECT_EQ(DiskWatchStore::watchCursor(store, "V"), (WatchCursor{"V", id, minute(2)}));
    }
    EXPECT_EQ(count("SELECT count(*) FROM watch_cursors"), 1);
    // The largest id has all 64 bits set, which reads as -1 in a signed column.
    EXPECT_EQ(sqlite3("SELECT lastEventId FROM watch_cursors"), "-1\n");
    DiskWatchStore::clearWatchCursor(store, "V");
    EXPECT_FALSE(DiskWatchStore::watchCursor(store, "V"));
}

// The used figure travels through the index; a sample stored without one
// (before it was kept) reads back without one.
TEST_F(DiskWatchStoreTest, TheUsedFigureRoundTrips) {
    auto s = sampleAt(0, minute(0), 30 * GB);
    s.id.reset();
    // Differs from the 30 GB given to sampleAt, so the test can tell which of the two figures
    // usedImportant returns.
    s.usedBytes = 28 * GB;
    const auto stored = DiskWatchStore::insertVolumeSample(store, s);
    EXPECT_EQ(DiskWatchStore::latestVolumeSample(store, std::string("V")), stored);
    EXPECT_EQ(DiskWatchStore::latestVolumeSample(store, std::string("V"))->usedImportant(), 28 * GB);
    // Turns the row into one stored without the figure. usedImportant then falls back to 30 GB,
    // the figure from sampleAt.
    store.write([&](SQLiteDatabase& db) { db.run("UPDATE volume_samples SET usedBytes = NULL"); });
    const auto old = DiskWatchStore::latestVolumeSample(store, std::string("V"));
    EXPECT_FALSE(old->usedBytes);
    EXPECT_EQ(old->usedImportant(), 30 * GB);
}

TEST_F(DiskWatchStoreTest, AttributionExplanationAndAcknowledgement) {
    auto s = insert(minute(0));
    const auto id = insertEvent(WatchEventKind::growth, minute(0), std::nullopt, *s.id, *s.id);
    GrowthAttribution attribution(AttributionState::partial,
                                  {GrowthAttributionRow{"/home/u/.cache", 5, 10, 5, std::nullopt,
                                                        AttributionSource::hotFolder, std::nullopt, false}},
                                  5, minute(3), std::nullopt, AttributionFallbackReason::noCursor);
    // Attribution, explanation and acknowledgement are written by separate calls, and the read
    // below checks that none of them overwrites another.
    DiskWatchStore::setGrowthAttribution(store, id, attribution);
    DiskWatchStore::setGrowthExplanation(store, id, std::string("{\"x\":1}"));
    DiskWatchStore::acknowledgeGrowthEvent(store, id, minute(4));
    // An id without a row changes nothing and raises no error, and the existing event keeps its
    // partial state.
    DiskWatchStore::setGrowthAttribution(store, id + 100, AttributionState::complete,
                                         std::nullopt);  // no such row
    auto event = DiskWatchStore::growthEvent(store, id);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->attributionState, AttributionState::partial);
    EXPECT_EQ(event->attribution(), attribution);
    EXPECT_EQ(event->explanationJSON, "{\"x\":1}");
    EXPECT_EQ(event->acknowledgedAt, minute(4));

    // Text that is not valid UTF-8 cannot be encoded: the state is kept with NULL JSON.
    attribution.rows[0].path = "/home/u/\xff";
    attribution.state = AttributionState::complete;
    DiskWatchStore::setGrowthAttribution(store, id, attribution);
    event = DiskWatchStore::growthEvent(store, id);
    EXPECT_EQ(event->attributionState, AttributionState::complete);
    // The JSON stored by the earlier call is cleared, so old rows are not left beside the new
    // state.
    EXPECT_FALSE(event->attributionJSON);
}

TEST_F(DiskWatchStoreTest, RetentionThinsTheHistoryAndKeepsWhatEventsNeed) {
    // A fixed date keeps each sample on its intended side of the hour, day and age limits.
    const Date now = dateAt("2026-03-01 12:00:00");
    using std::chrono::days;
    using std::chrono::hours;
    using std::chrono::minutes;
    // Each sample goes into one of these two sets as it is inserted. The expected result and the
    // final comparison are built from them.
    std::set<std::int64_t> kept, deleted;
    auto keep = [&](VolumeSample s) {
        kept.insert(*s.id);
        return s;
    };
    auto drop = [&](VolumeSample s) {
        deleted.insert(*s.id);
        return s;
    };

    auto recent = keep(insert(now - days(1)));
    keep(insert(now - days(1) + minutes(5)));  // the last 7 days keep everything
    // Hourly band: equal times keep the lower id.
    const Date hour = dateAt("2026-02-19 05:20:00");
    // About ten days old, in the band that keeps one sample an hour. 05:20 is stored twice and
    // 05:50 lies in the same hour, so only the first of the three stays.
    keep(insert(hour));
    drop(insert(hour));
    drop(insert(hour + minutes(30)));
    // Daily band: the first of the day, and a later one an event refers to.
    const Date day = now - days(100);
    // With now at noon, these are 02:00, 03:00 and 04:00 of one day. The daily rule keeps the
    // first, the event below holds the second, and the third goes.
    keep(insert(day - hours(10)));
    auto referenced = keep(insert(day - hours(9)));
    drop(insert(day - hours(8)));
    // A day cut by the 90-day bound keeps one sample on each side of it.
    const Date b90 = now - days(90);
    // On the older side of the bound, 11:00 stays as the day's first and 11:30 goes. The bound
    // itself already falls under the hourly rule, so 12:00 stays, 12:10 goes and 13:00 starts a
    // new hour.
    keep(insert(b90 - hours(1)));
    drop(insert(b90 - minutes(30)));
    keep(insert(b90));
    drop(insert(b90 + minutes(10)));
    keep(insert(b90 + hours(1)));
    // Older than 730 days: gone unless an open event refers to it.
    drop(insert(now - days(800)));
    // Three years old, but the baseline of an event that is still open, so age alone does not
    // remove it.
    auto ancient = keep(insert(now - days(3 * 365)));
    auto closedBase = drop(insert(now - days(740)));

    // An open event has no closing date to age from, so it stays however long ago it began.
    insertEvent(WatchEventKind::growth, now - days(3 * 365), std::nullopt, *ancient.id, *recent.id);
    // Closed 50 days ago and still kept, so it goes on holding its sample even though it is no
    // longer open.
    insertEvent(WatchEventKind::lowFree, now - days(120), now - days(50), *referenced.id, *referenced.id);
    // Closed 731 days ago, just past the 730-day limit. The event is removed, and so it no longer
    // holds its 740-day-old sample.
    insertEvent(WatchEventKind::growth, now - days(745), now - days(731), *closedBase.id, *closedBase.id);

    auto result = DiskWatchStore::pruneWatchHistory(store, now);
    // Seven samples and one event are deleted.
    EXPECT_EQ(result, (WatchRetentionResult{static_cast<std::int64_t>(deleted.size()), 1}));
    std::set<std::int64_t> remaining;
    store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare("SELECT id FROM volume_samples");
        while (st.step()) remaining.insert(st.columnInt64(0));
    });
    // Compares the ids themselves, since a matching count could hide the wrong sample being
    // dropped.
    EXPECT_EQ(remaining, kept);
    EXPECT_EQ(count("SELECT count(*) FROM growth_events"), 2);
    // A second run at the same time finds nothing more to remove, so thinning does not eat further
    // into what it kept.
    EXPECT_EQ(DiskWatchStore::pruneWatchHistory(store, now), (WatchRetentionResult{0, 0}));
}

}  // namespace
