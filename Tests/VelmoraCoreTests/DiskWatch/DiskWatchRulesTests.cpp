/*
 * Runs the disk-watch rules on hand-built sample histories and compares the complete list of
 * actions they return, order included. A table of cases supplies the samples, the open and
 * recently closed events, the current time and an optional quiet time, and one test passes each
 * row to the evaluation with a 30 GB growth threshold and a 20 GB free-space floor. Samples are
 * listed oldest first, the last one being judged, and events refer to them by id. Separate tests
 * cover a floor that is switched off, extreme stored figures and the helpers that pick the
 * baseline and the confirming sample.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "DiskWatch/DiskWatchRules.hpp"
#include "DiskWatchFixtures.hpp"

using namespace velmora;
using namespace velmora::test;

namespace velmora {

// Readable failures for action lists.
void PrintTo(const WatchAction& action, std::ostream* out) {
    // GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the
    // namespace of WatchAction; in the unnamed namespace below it would be ignored and failures
    // would not show these texts.
    std::visit(
        [&](const auto& change) {
            using T = std::decay_t<decltype(change)>;
            // The alternatives have different members, so the branches that do not apply must be
            // discarded at compile time; a plain if would not compile. The last branch takes every
            // alternative not named above it.
            if constexpr (std::is_same_v<T, WatchAction::Open>) {
                *out << "open(" << rawValue(change.draft.kind) << " base " << change.draft.baselineSampleId
                     << " latest " << change.draft.latestSampleId << " delta " << change.draft.deltaBytes
                     << " threshold " << change.draft.thresholdBytes << ")";
            } else if constexpr (std::is_same_v<T, WatchAction::Update>) {
                *out << "update(" << rawValue(change.kind) << " #" << change.eventId << " latest "
                     << change.latestSampleId << " delta " << change.deltaBytes << ")";
            } else if constexpr (std::is_same_v<T, WatchAction::Notify>) {
                *out << "notify(" << rawValue(change.kind) << " bytes " << change.notice.bytes << ")";
            } else {
                *out << "close(" << rawValue(change.kind) << " #" << change.eventId << ")";
            }
        },
        action.change);
}

}  // namespace velmora

namespace {

using Actions = std::vector<WatchAction>;

WatchAction growthOpen(Date now, std::int64_t base, std::int64_t latest, std::int64_t delta,
                       std::int64_t threshold = 30 * GB) {
    // The default threshold equals the growth setting used by the table test, so a change to one
    // needs the same change to the other.
    return WatchAction::open(WatchEventDraft{WatchEventKind::growth, now, base, latest, delta, threshold});
}

WatchAction growthNotify(std::int64_t bytes, Date since) {
    // The byte count goes in twice, once in the notice and once as the action's own figure. A
    // growth notice carries the time it is measured from and no free-space limit.
    return WatchAction::notify(WatchEventKind::growth,
                               WatchNotice{WatchEventKind::growth, bytes, since, std::nullopt}, bytes);
}

WatchAction lowNotify(std::int64_t free, std::int64_t floor = 20 * GB) {
    // The reverse of a growth notice: the bytes are the space still free, there is no start time,
    // and the floor is given as the limit.
    return WatchAction::notify(
        WatchEventKind::lowFree,
        WatchNotice{WatchEventKind::lowFree, free, std::nullopt, LowFreeLimit::ofBytes(floor)}, free);
}

// The cases fill this struct with positional braces, so the order of the members matters: `open`
// and `closed` have the same type, and swapping them would still compile. An empty `expected`
// means that no action at all may be returned.
struct RuleCase {
    std::string name;
    std::vector<VolumeSample> samples;
    std::vector<GrowthEvent> open;
    std::vector<GrowthEvent> closed;
    Date now;
    std::optional<Date> quietUntil;
    Actions expected;
};

// A day of growth: 100 GB used at minute 0, `before` at 23:50, `after` at 24:00.
std::vector<VolumeSample> dayOfGrowth(std::int64_t before, std::int64_t after,
                                      std::optional<std::int64_t> rawJump = std::nullopt) {
    // The raw jump is counted from `before`, which is also the second sample's raw figure, so the
    // raw difference between the last two samples is exactly `rawJump`. Without it, raw used space
    // follows `after`.
    auto last = sampleAt(3, minute(1440), after, rawJump ? std::optional(before + *rawJump) : std::nullopt);
    return {sampleAt(1, minute(0), 100 * GB), sampleAt(2, minute(1430), before), last};
}

std::vector<RuleCase> ruleCases() {
    // The same moment as the newest sample, which puts the sample at minute 0 exactly a day back,
    // where it can still be the baseline.
    const Date now = minute(1440);
    const Date farFuture = dateAt("9999-01-01 00:00:00");
    std::vector<RuleCase> cases;

    // Growth is 131 - 100 = 31 GB at the newest sample and 130 - 100 = 30 GB at the confirming
    // one, so reaching the threshold exactly is enough to confirm.
    cases.push_back({"31 GB confirmed by 30 GB ten minutes earlier opens and notifies since the baseline",
                     dayOfGrowth(130 * GB, 131 * GB),
                     {},
                     {},
                     now,
                     std::nullopt,
                     {growthOpen(now, 1, 3, 31 * GB), growthNotify(31 * GB, minute(0))}});
    // The newest sample alone would pass with 31 GB; the confirming one shows 129 - 100 = 29 GB,
    // so a single high reading is not enough.
    cases.push_back({"29 GB at the confirming sample opens nothing",
                     dayOfGrowth(129 * GB, 131 * GB),
                     {},
                     {},
                     now,
                     std::nullopt,
                     {}});
    // Used space is level at 131 GB while raw used space goes from 131 to 131.5 GB. The limit
    // itself is still accepted; the next case is one byte over it.
    cases.push_back({"a raw jump of exactly 500,000,000 bytes is no purgeable space",
                     dayOfGrowth(131 * GB, 131 * GB, 500'000'000),
                     {},
                     {},
                     now,
                     std::nullopt,
                     {growthOpen(now, 1, 3, 31 * GB), growthNotify(31 * GB, minute(0))}});
    cases.push_back({"a raw jump of 500,000,001 bytes is purgeable space and opens nothing",
                     dayOfGrowth(131 * GB, 131 * GB, 500'000'001),
                     {},
                     {},
                     now,
                     std::nullopt,
                     {}});
    // Growth of 32 and then 31 GB would open an event by itself. Raw used space, however, rises
    // from 132 to 132.6 GB between the last two samples, and that blocks it even though used space
    // fell.
    cases.push_back({"a raw jump of 600 MB while used space fell opens nothing",
                     {sampleAt(1, minute(0), 100 * GB), sampleAt(2, minute(1430), 132 * GB),
                      sampleAt(3, minute(1440), 131 * GB, 132 * GB + 600'000'000)},
                     {},
                     {},
                     now,
                     std::nullopt,
                     {}});
    cases.push_back(
        {"a scan's quiet time opens nothing", dayOfGrowth(130 * GB, 131 * GB), {}, {}, now, farFuture, {}});
    // With quietUntil equal to now the quiet time is already over, so the actions are the same as
    // without one.
    cases.push_back({"quiet time ends strictly before now",
                     dayOfGrowth(130 * GB, 131 * GB),
                     {},
                     {},
                     now,
                     now,
                     {growthOpen(now, 1, 3, 31 * GB), growthNotify(31 * GB, minute(0))}});
    // The second sample is too close to confirm, and the only other earlier one is the baseline
    // itself, which shows no growth. Ten minutes are enough in the cases above.
    cases.push_back({"samples five minutes apart have no confirmation yet",
                     {sampleAt(1, minute(0), 100 * GB), sampleAt(2, minute(1435), 131 * GB),
                      sampleAt(3, minute(1440), 131 * GB)},
                     {},
                     {},
                     now,
                     std::nullopt,
                     {}});
    cases.push_back({"a newest sample without id gives no actions",
                     [] {
                         // The lambda runs on the spot to alter one sample inside the braced list.
                         // Without an id, a new event would have nothing to name as its latest
                         // sample.
                         auto s = dayOfGrowth(130 * GB, 131 * GB);
                         s.back().id.reset();
                         return s;
                     }(),
                     {},
                     {},
                     now,
                     std::nullopt,
                     {}});

    // An open growth event measured from sample 1 (100 GB used).
    const auto base = sampleAt(1, minute(0), 100 * GB);
    auto openGrowth = [&](Date openedAt) {
        auto e = eventOf(9, WatchEventKind::growth, openedAt, 1, 2, 31 * GB, 30 * GB);
        // The event carries its own baseline sample, so its growth is always measured from 100 GB.
        // The case with the lost base sample leaves this out on purpose.
        e.baseline = base;
        return e;
    };
    // The last two samples hold the same figure, so the newest is confirmed by the one ten minutes
    // earlier and only the amount decides the outcome.
    auto withGrowth = [&](std::int64_t used) {
        return std::vector<VolumeSample>{base, sampleAt(2, minute(1430), used),
                                         sampleAt(3, minute(1440), used)};
    };
    // Half of the 30 GB threshold is 15, and 114 - 100 = 14 falls below it. Being also under 30,
    // the growth opens no new event after the close.
    cases.push_back({"growth down to 14 GB (under half the threshold) closes the event",
                     withGrowth(114 * GB),
                     {openGrowth(minute(1000))},
                     {},
                     now,
                     std::nullopt,
                     {WatchAction::close(WatchEventKind::growth, 9)}});
    cases.push_back({"growth of exactly 15 GB keeps the event open",
                     withGrowth(115 * GB),
                     {openGrowth(minute(1000))},
                     {},
                     now,
                     std::nullopt,
                     {WatchAction::update(WatchEventKind::growth, 9, 3, 15 * GB)}});
    // The growth is the same 15 GB that kept the event open above, so only its age closes it. It
    // is also too little to open another.
    cases.push_back({"an event open exactly 7 days closes",
                     withGrowth(115 * GB),
                     {openGrowth(now - std::chrono::days(7))},
                     {},
                     now,
                     std::nullopt,
                     {WatchAction::close(WatchEventKind::growth, 9)}});
    cases.push_back({"an event open a second short of 7 days stays",
                     withGrowth(115 * GB),
                     {openGrowth(now - std::chrono::days(7) + std::chrono::seconds(1))},
                     {},
                     now,
                     std::nullopt,
                     {WatchAction::update(WatchEventKind::growth, 9, 3, 15 * GB)}});
    // A further notice needs the last notified growth plus a whole threshold: 35 + 30 = 65 GB. At
    // 64 GB the event is only updated.
    cases.push_back({"notified at 35 GB, 64 GB does not notify again",
                     withGrowth(164 * GB),
                     {notified(openGrowth(minute(1000)), minute(1100), 35 * GB)},
                     {},
                     now,
                     std::nullopt,
                     {WatchAction::update(WatchEventKind::growth, 9, 3, 64 * GB)}});
    // Exactly 65 GB is enough. The update comes before the notice, and the expected list depends
    // on that order.
    cases.push_back(
        {"notified at 35 GB, 65 GB confirmed notifies again",
         withGrowth(165 * GB),
         {notified(openGrowth(minute(1000)), minute(1100), 35 * GB)},
         {},
         now,
         std::nullopt,
         {WatchAction::update(WatchEventKind::growth, 9, 3, 65 * GB), growthNotify(65 * GB, minute(0))}});
    cases.push_back({"quiet time still updates an open event but does not notify",
                     withGrowth(165 * GB),
                     {notified(openGrowth(minute(1000)), minute(1100), 35 * GB)},
                     {},
                     now,
                     farFuture,
                     {WatchAction::update(WatchEventKind::growth, 9, 3, 65 * GB)}});
    // Sample 1 is missing from the list and the event carries no baseline, so its growth cannot be
    // worked out. The samples that remain are level at 100 GB, so nothing new opens.
    cases.push_back({"a lost base sample closes the event and judges afresh",
                     {sampleAt(2, minute(1430), 100 * GB), sampleAt(3, minute(1440), 100 * GB)},
                     {eventOf(9, WatchEventKind::growth, minute(1000), 1, 2, 31 * GB, 30 * GB)},
                     {},
                     now,
                     std::nullopt,
                     {WatchAction::close(WatchEventKind::growth, 9)}});
    {
        // Closed after 7 days, last notified at 40 GB less than a day ago:
        // 60 GB of new growth opens without a notice (60 < 30 + 40).
        auto e = notified(openGrowth(now - std::chrono::days(7)), now - std::chrono::hours(2), 40 * GB);
        // The 60 GB are confirmed at minute 1430, so a new event is due; only the notice is held
        // back.
        std::vector<VolumeSample> s{sampleAt(1, minute(0), 100 * GB), sampleAt(2, minute(1430), 160 * GB),
                                    sampleAt(3, minute(1440), 160 * GB)};
        cases.push_back({"a closing event's recent notice covers the new event",
                         s,
                         {e},
                         {},
                         now,
                         std::nullopt,
                         {WatchAction::close(WatchEventKind::growth, 9), growthOpen(now, 1, 3, 60 * GB)}});
        // The same event, now handed over as already closed. With no event open there is nothing
        // to close, yet its notice at 40 GB still holds back the new one.
        auto closedOne = closedAt(e, now - std::chrono::hours(1));
        closedOne.id = 8;
        cases.push_back({"a recently closed event's notice counts as well",
                         s,
                         {},
                         {closedOne},
                         now,
                         std::nullopt,
                         {growthOpen(now, 1, 3, 60 * GB)}});
    }
    {
        // After three days without samples, growth counts from before the pause.
        std::vector<VolumeSample> s{sampleAt(1, minute(0), 100 * GB), sampleAt(2, minute(4320), 140 * GB),
                                    sampleAt(3, minute(4335), 140 * GB)};
        cases.push_back({"growth over a pause of days is measured from before it",
                         s,
                         {},
                         {},
                         minute(4335),
                         std::nullopt,
                         {growthOpen(minute(4335), 1, 3, 40 * GB), growthNotify(40 * GB, minute(0))}});
    }

    // Low space, floor 20 GB.
    const auto low1 = freeSampleAt(1, minute(0), 19'500'000'000);
    const auto low2 = freeSampleAt(2, minute(10), 19 * GB);
    // Both samples are under the 20 GB floor. For low space the draft's delta holds the free
    // bytes, 19 GB, not a change.
    cases.push_back(
        {"19 GB free confirmed by 19.5 GB ten minutes earlier opens and notifies",
         {low1, low2},
         {},
         {},
         minute(10),
         std::nullopt,
         {WatchAction::open(WatchEventDraft{WatchEventKind::lowFree, minute(10), 1, 2, 19 * GB, 20 * GB}),
          lowNotify(19 * GB)}});
    // Free space equal to the floor does not count as below it, so the newest sample's 19 GB stays
    // unconfirmed.
    cases.push_back({"20 GB free at the confirming sample opens nothing",
                     {freeSampleAt(1, minute(0), 20 * GB), low2},
                     {},
                     {},
                     minute(10),
                     std::nullopt,
                     {}});
    // Already notified at minute 10 with 19 GB free, so 15 minutes later neither of the next two
    // cases is due another notice.
    auto openLow = notified(eventOf(7, WatchEventKind::lowFree, minute(10), 1, 2, 19 * GB, 20 * GB),
                            minute(10), 19 * GB);
    // The event closes at 22 GB, above the 20 GB floor at which it opens, so free space that
    // hovers around the floor does not open and close it again and again.
    cases.push_back({"21 GB free keeps the low-space event open (21 < 22)",
                     {low1, low2, freeSampleAt(3, minute(25), 21 * GB)},
                     {openLow},
                     {},
                     minute(25),
                     std::nullopt,
                     {WatchAction::update(WatchEventKind::lowFree, 7, 3, 21 * GB)}});
    cases.push_back({"22 GB free closes it",
                     {low1, low2, freeSampleAt(3, minute(25), 22 * GB)},
                     {openLow},
                     {},
                     minute(25),
                     std::nullopt,
                     {WatchAction::close(WatchEventKind::lowFree, 7)}});
    {
        // Replaces the notice at 19 GB in a copy, so openLow itself stays as it was. Half of 16 is
        // 8 GB, the mark for an early second notice.
        auto at16 = notified(openLow, minute(10), 16 * GB);
        // All samples show the same free space, so the reading is confirmed and there is no growth
        // to add actions of its own.
        auto series = [&](std::int64_t free) {
            return std::vector<VolumeSample>{freeSampleAt(1, minute(0), free),
                                             freeSampleAt(2, minute(10), free),
                                             freeSampleAt(3, minute(25), free)};
        };
        cases.push_back({"notified at 16 GB, 8 GB free (halved) notifies again",
                         series(8 * GB),
                         {at16},
                         {},
                         minute(25),
                         std::nullopt,
                         {WatchAction::update(WatchEventKind::lowFree, 7, 3, 8 * GB), lowNotify(8 * GB)}});
        // 9 GB is still more than half of 16, and only 15 minutes have passed since the notice, so
        // neither reason to notify again applies.
        cases.push_back({"notified at 16 GB, 9 GB free within the day does not",
                         series(9 * GB),
                         {at16},
                         {},
                         minute(25),
                         std::nullopt,
                         {WatchAction::update(WatchEventKind::lowFree, 7, 3, 9 * GB)}});
        // Only now moves on, to minute 1450, exactly 1440 minutes after the notice; the newest
        // sample is still from minute 25. The wait is therefore counted up to now, and a full day
        // is enough.
        cases.push_back({"a day after the last notice it notifies again",
                         series(9 * GB),
                         {at16},
                         {},
                         minute(10 + 1440),
                         std::nullopt,
                         {WatchAction::update(WatchEventKind::lowFree, 7, 3, 9 * GB), lowNotify(9 * GB)}});
    }
    return cases;
}

TEST(DiskWatchRules, EvaluateFollowsTheGrowthAndLowSpaceRules) {
    // Every figure in the table rests on these two: a 30 GB growth threshold and a 20 GB floor.
    const DiskWatchSettings settings(30 * GB, 20 * GB, false, false);
    for (const auto& c : ruleCases()) {
        // EXPECT_EQ carries on after a mismatch, so one run reports every failing case, each by
        // its name.
        EXPECT_EQ(DiskWatchRules::evaluate(c.samples, settings, c.open, c.now, c.quietUntil, c.closed),
                  c.expected)
            << c.name;
    }
}

TEST(DiskWatchRules, FloorOffClosesAndNeverOpens) {
    // A floor of 0 switches the low-space rule off, so even 1 GB free opens nothing.
    const DiskWatchSettings off(30 * GB, 0, false, false);
    std::vector<VolumeSample> s{freeSampleAt(1, minute(0), 1 * GB), freeSampleAt(2, minute(10), 1 * GB)};
    EXPECT_TRUE(DiskWatchRules::evaluate(s, off, {}, minute(10), std::nullopt).empty());
    // This event dates from a floor of 20 GB. It has to be closed once the floor is off, or it
    // would stay open with no limit to judge it by.
    auto open = eventOf(7, WatchEventKind::lowFree, minute(0), 1, 2, GB, 20 * GB);
    EXPECT_EQ(DiskWatchRules::evaluate(s, off, {open}, minute(10), std::nullopt),
              (Actions{WatchAction::close(WatchEventKind::lowFree, 7)}));
}

TEST(DiskWatchRules, AbsurdStoredFiguresSaturateInsteadOfOverflowing) {
    const DiskWatchSettings settings;
    // The threshold and the last notified growth are both at the maximum, so a plain sum of the
    // two for the next notice would overflow, which is undefined for signed integers.
    auto e = notified(eventOf(9, WatchEventKind::growth, minute(1000), 1, 2, 0, INT64_MAX), minute(1100),
                      INT64_MAX);
    // Halves of the extremes keep the subtractions inside sampleAt itself in range, so an overflow
    // report can only come from the rules.
    std::vector<VolumeSample> s{sampleAt(1, minute(0), INT64_MIN / 2),
                                sampleAt(2, minute(1430), INT64_MAX / 2),
                                sampleAt(3, minute(1440), INT64_MAX / 2)};
    s[0].totalBytes = INT64_MAX;
    // Copied only after the total has been changed, so the event's baseline and the first sample
    // hold the same figures.
    e.baseline = s[0];
    // Only that it runs to the end under the sanitizers matters here.
    auto actions = DiskWatchRules::evaluate(s, settings, {e}, minute(1440), std::nullopt);
    EXPECT_LE(actions.size(), 5u);  // growth: close, open, notify; low space: open, notify
}

TEST(DiskWatchRules, BuildingBlocks) {
    // Baseline: the oldest sample within a day, or the one before a day-long pause.
    std::vector<VolumeSample> s{sampleAt(1, minute(0), 0), sampleAt(2, minute(60), 0),
                                sampleAt(3, minute(1440), 0), sampleAt(4, minute(1500), 0)};
    // The helpers take a position in the list, not a sample id: position 0 is the sample with id
    // 1, and nothing comes before it.
    EXPECT_EQ(DiskWatchRules::baselineIndex(0, s), std::nullopt);
    EXPECT_EQ(DiskWatchRules::baselineIndex(2, s), 0u);  // exactly a day back is within the window
    // Minute 1500 less a day is minute 60, which is position 1; the sample at minute 0 is already
    // too old.
    EXPECT_EQ(DiskWatchRules::baselineIndex(3, s), 1u);
    // A position past the end gives no value instead of reading beyond the list.
    EXPECT_EQ(DiskWatchRules::baselineIndex(4, s), std::nullopt);
    EXPECT_EQ(DiskWatchRules::confirmationIndex(1, s), 0u);
    EXPECT_EQ(DiskWatchRules::confirmationIndex(0, s), std::nullopt);
    auto reading = DiskWatchRules::growth(3, s);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->baseline.id, 2);
    // The span is in seconds: 1500 - 60 = 1440 minutes, or 86,400 seconds.
    EXPECT_DOUBLE_EQ(reading->span, 1440 * 60.0);
    // The first sample has no earlier one to measure a raw jump from, so it does not count as
    // purgeable.
    EXPECT_FALSE(DiskWatchRules::isPurgeable(0, s));
}

}  // namespace
