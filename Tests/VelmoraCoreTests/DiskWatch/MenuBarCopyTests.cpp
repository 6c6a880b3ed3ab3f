/*
 * Checks the words and figures that the menu bar extra shows about the disk, along with its
 * settings, its icon and the notice after a scan. The functions under test turn byte counts, dates
 * and watch events into short texts, meter segments or tile fills. Clock, calendar and locale are
 * passed in as arguments, so the tests fix them and compare exact results. Many cases sit right at
 * a rounding step or limit, or feed in negative and extreme numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include <nlohmann/json.hpp>

#include "DiskWatch/DiskMeter.hpp"
#include "DiskWatch/MenuBarCopy.hpp"
#include "DiskWatch/MenuBarIconFill.hpp"
#include "DiskWatch/MenuBarSettings.hpp"
#include "DiskWatch/ScanCompleteText.hpp"
#include "DiskWatchFixtures.hpp"
#include "Model/ShortBytes.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

// Fixed so that month names such as "Mar" don't depend on the machine's language.
constexpr std::string_view kLocale = "en_US";

// Varies the floor alone. The tests use a floor of 0 to switch the low space warning off.
DiskWatchSettings floorAt(std::int64_t floor) {
    return DiskWatchSettings(30 * GB, floor, false, false);
}

}  // namespace

TEST(MenuBarSettings, TheExtraIsShownUntilTurnedOff) {
    TempDir dir;
    const UserDefaults defaults(dir / "velmora/defaults.json");
    // Nothing has been stored yet, and a missing value counts as shown.
    EXPECT_TRUE(MenuBarSettings::show(defaults));
    MenuBarSettings::setShow(false, defaults);
    EXPECT_FALSE(MenuBarSettings::show(defaults));
    // Stored as a JSON boolean, not as a number or a text.
    EXPECT_EQ(defaults.object(MenuBarSettings::showKey), nlohmann::json(false));
    MenuBarSettings::setShow(true, defaults);
    EXPECT_TRUE(MenuBarSettings::show(defaults));

    // One true argument is enough, both here and for running on without windows. With all of them
    // false the answer is no.
    EXPECT_FALSE(MenuBarSettings::isInserted(false, false));
    EXPECT_TRUE(MenuBarSettings::isInserted(false, true));
    EXPECT_TRUE(MenuBarSettings::isInserted(true, false));
    EXPECT_FALSE(MenuBarSettings::keepsRunningWithoutWindows(false, false, false));
    EXPECT_TRUE(MenuBarSettings::keepsRunningWithoutWindows(false, false, true));
    EXPECT_TRUE(MenuBarSettings::keepsRunningWithoutWindows(false, true, false));
    EXPECT_TRUE(MenuBarSettings::keepsRunningWithoutWindows(true, false, false));
}

TEST(MenuBarCopy, UsageAndPercent) {
    EXPECT_EQ(MenuBarCopy::usage(412 * GB, 88 * GB), "412 GB used \u00b7 88 GB free");
    // Negative figures are shown as 0 B.
    EXPECT_EQ(MenuBarCopy::usage(-1, -1), "0 B used \u00b7 0 B free");
    // df's Use% of used and available: rounded up, "-" with neither.
    struct Case {
        std::int64_t used;
        std::int64_t available;
        std::string text;
    };
    // The share is used / (used + available), rounded up: 821 of 1'000 is 82.1% and gives 83%,
    // while 820 is exactly 82% and stays there. One byte in about a million still shows 1%. A
    // negative used figure counts as 0. 71 of 102 GB is 69.6%, so 70%.
    const Case cases[] = {{0, 0, "-"},       {826, 174, "83%"},    {820, 180, "82%"},
                          {821, 179, "83%"}, {2000, 0, "100%"},    {-5, 1000, "0%"},
                          {0, 1, "0%"},      {1, 1'000'000, "1%"}, {71 * GB, 31 * GB, "70%"}};
    for (const auto& c : cases) EXPECT_EQ(MenuBarCopy::usedPercent(c.used, c.available), c.text) << c.used;
}

TEST(MenuBarCopy, FloorWarningAndDayDelta) {
    EXPECT_EQ(MenuBarCopy::lowFreeWarning(19 * GB, 500 * GB, floorAt(20 * GB)), "Under your 20 GB floor");
    // Exactly at the floor is not under it.
    EXPECT_EQ(MenuBarCopy::lowFreeWarning(20 * GB, 500 * GB, floorAt(20 * GB)), std::nullopt);
    // A floor of 0 means no floor, so even a full disk gives no warning.
    EXPECT_EQ(MenuBarCopy::lowFreeWarning(0, 500 * GB, floorAt(0)), std::nullopt);

    // Changes smaller than 50 MB either way count as none. The smallest 64-bit value has no
    // positive counterpart, so its sign can't simply be flipped to format the size; it must give
    // the same text as shortBytes.
    const std::pair<std::int64_t, std::string> deltas[] = {
        {49'999'999, "No change"}, {-49'999'999, "No change"}, {50'000'000, "+50 MB"},
        {-50'000'000, "-50 MB"},   {3'400'000'000, "+3.4 GB"}, {std::numeric_limits<std::int64_t>::min(),
                                                               GrowthExplainer::shortBytes(
                                                                   std::numeric_limits<std::int64_t>::min())},
    };
    for (const auto& [bytes, text] : deltas) EXPECT_EQ(MenuBarCopy::dayDelta(bytes), text) << bytes;
}

TEST(MenuBarCopy, AgoCountsWholeMinutesHoursAndDays) {
    const Date now = minute(100'000);
    // Units are cut off, not rounded: 119 minutes is still 1 h. Hours run up to 47 and days begin
    // at 2'880 minutes, which is 48 hours. A time in the future, here 10 minutes ahead, reads as
    // just now.
    const std::pair<double, std::string> cases[] = {
        {59.0 / 60, "just now"}, {1, "1 min ago"},   {59, "59 min ago"}, {60, "1 h ago"},
        {119, "1 h ago"},        {2879, "47 h ago"}, {2880, "2 d ago"},  {-10, "just now"},
    };
    for (const auto& [minutesBack, text] : cases) {
        // Goes through microseconds because the first case is a fraction of a minute, 59 seconds.
        EXPECT_EQ(MenuBarCopy::ago(now - std::chrono::microseconds(static_cast<std::int64_t>(minutesBack * 60e6)), now),
                  text)
            << minutesBack;
    }
    // Days are the largest unit, so even a very distant date is counted in them.
    EXPECT_EQ(MenuBarCopy::ago(distantPast(), now), "739744 d ago");
}

TEST(MenuBarCopy, DayWordsFollowTheCalendar) {
    // In a fixed zone midnight falls at the same moment on every machine, and the day words hinge
    // on midnight.
    const Calendar utc("UTC", 1);
    const Date now = dateAt("2026-03-05 08:00:00");
    EXPECT_EQ(MenuBarCopy::dayWord(dateAt("2026-03-05 00:00:00"), now, utc, kLocale), "today");
    // A date after today also reads as today, so a clock that was set back gives no odd wording.
    EXPECT_EQ(MenuBarCopy::dayWord(dateAt("2026-03-06 00:00:00"), now, utc, kLocale), "today");
    // Just eight hours earlier, but on the other side of midnight: the calendar day decides, not
    // the hours passed.
    EXPECT_EQ(MenuBarCopy::dayWord(dateAt("2026-03-04 23:59:00"), now, utc, kLocale), "yesterday");
    // Less than 48 hours back, yet two calendar days, so the date is written out.
    EXPECT_EQ(MenuBarCopy::dayWord(dateAt("2026-03-03 23:59:00"), now, utc, kLocale), "Mar 3");
}

TEST(MenuBarCopy, EventLines) {
    const Calendar utc("UTC", 1);
    const Date now = dateAt("2026-03-05 08:00:00");
    const auto settings = floorAt(20 * GB);

    auto low = eventOf(1, WatchEventKind::lowFree, dateAt("2026-03-04 10:00:00"), 1, 2, 14 * GB, 20 * GB);
    // The sample's 14 GB is used when the caller passes no current figure.
    low.latest = freeSampleAt(2, dateAt("2026-03-04 10:00:00"), 14 * GB);
    using Line = MenuBarCopy::EventLine;
    // Open and under the floor: the latest sample's figures stand in for unknown ones.
    EXPECT_EQ(MenuBarCopy::eventLine(low, std::nullopt, std::nullopt, settings, now, utc, kLocale),
              (Line{"14 GB free, below 20 GB limit", true}));
    // A current figure wins over the sample: 12 GB is shown, not 14.
    EXPECT_EQ(MenuBarCopy::eventLine(low, 12 * GB, 500 * GB, settings, now, utc, kLocale),
              (Line{"12 GB free, below 20 GB limit", true}));
    // Open but back above the floor, or with the floor off.
    EXPECT_EQ(MenuBarCopy::eventLine(low, 25 * GB, 500 * GB, settings, now, utc, kLocale),
              (Line{"Ran low on space yesterday", false}));
    // With the floor off, even 1 GB free is no warning, and the line just tells what happened.
    EXPECT_EQ(MenuBarCopy::eventLine(low, 1 * GB, 500 * GB, floorAt(0), now, utc, kLocale),
              (Line{"Ran low on space yesterday", false}));
    // Without any figures.
    auto bare = low;
    // Neither a current figure nor a sample is left, so it can't be said that space is still low.
    bare.latest.reset();
    EXPECT_EQ(MenuBarCopy::eventLine(bare, std::nullopt, 500 * GB, settings, now, utc, kLocale),
              (Line{"Ran low on space yesterday", false}));
    // Closed: never a warning, even under the floor again.
    auto closed = low;
    closed.openedAt = dateAt("2026-03-05 01:00:00");
    closed.closedAt = dateAt("2026-03-05 02:00:00");
    EXPECT_EQ(MenuBarCopy::eventLine(closed, 1 * GB, 500 * GB, settings, now, utc, kLocale),
              (Line{"Ran low on space today", false}));

    auto grew = eventOf(2, WatchEventKind::growth, dateAt("2026-03-05 07:00:00"), 3, 4, 6'200'000'000, 30 * GB);
    // The span runs from the baseline at 05:00 to now at 08:00, three hours. Counted from the
    // opening of the event at 07:00 it would be one.
    grew.baseline = sampleAt(3, dateAt("2026-03-05 05:00:00"), 100 * GB);
    EXPECT_EQ(MenuBarCopy::eventLine(grew, std::nullopt, std::nullopt, settings, now, utc, kLocale),
              (Line{"Grew 6.2 GB in the last 3 hours", true}));
    // With the baseline gone and the event closed, the line loses both its span and its warning
    // flag.
    grew.baseline.reset();
    grew.closedAt = now;
    EXPECT_EQ(MenuBarCopy::eventLine(grew, std::nullopt, std::nullopt, settings, now, utc, kLocale),
              (Line{"Grew 6.2 GB", false}));
}

TEST(MenuBarCopy, CompactCounts) {
    // One decimal is kept below 100 of a unit and dropped if it is zero: 1'060 gives 1.1K and
    // 99'950 rounds up to 100K. From there whole numbers are shown, so 999'500 gives 1000K. The
    // step to M comes at 999'950, which is 1000.0K at one decimal. There is no unit above M, and
    // negative counts show as 0.
    const std::pair<std::int64_t, std::string> cases[] = {
        {-5, "0"},          {0, "0"},           {999, "999"},         {1'000, "1K"},      {1'060, "1.1K"},
        {1'234, "1.2K"},    {12'000, "12K"},    {99'940, "99.9K"},    {99'950, "100K"},   {999'400, "999K"},
        {999'500, "1000K"}, {999'949, "1000K"}, {999'950, "1M"},      {2'450'000, "2.5M"}, {1'234'567, "1.2M"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036855M"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(MenuBarCopy::compactCount(count), text) << count;
}

TEST(ScanCompleteText, FilesAndReclaimableBytes) {
    // The count uses the compact form, so 1'234'567 files read as 1.2M.
    EXPECT_EQ(ScanCompleteText::make(1'234'567, 38 * GB),
              (NotificationText{"Scan complete", "1.2M files, 38 GB reclaimable"}));
    // One file takes the singular, and with nothing to reclaim the second part is left out
    // together with its comma.
    EXPECT_EQ(ScanCompleteText::make(1, 0), (NotificationText{"Scan complete", "1 file"}));
    EXPECT_EQ(ScanCompleteText::make(0, 1), (NotificationText{"Scan complete", "0 files, 1 B reclaimable"}));
}

TEST(DiskMeter, SegmentsAddUpToTheUsedSpace) {
    // Segments come out in this order, whatever the order of the figures passed in.
    const std::vector<Category> order(Categories::allCases.begin(), Categories::allCases.end());
    const auto sum = [](const std::vector<DiskMeterSegment>& segments) {
        return std::accumulate(segments.begin(), segments.end(), std::int64_t{0},
                               [](std::int64_t total, const DiskMeterSegment& s) { return total + s.bytes; });
    };
    // Below the used space: figures kept, the rest as a remainder.
    EXPECT_EQ(DiskMeter::segments(100, {{Category::media, 30}, {Category::apps, 20}, {Category::media, 5}}, order),
              (std::vector<DiskMeterSegment>{{Category::apps, 20}, {Category::media, 35}, {std::nullopt, 45}}));
    // Above it: scaled down, the rounding losses in the remainder.
    const auto scaled = DiskMeter::segments(
        100, {{Category::apps, 100}, {Category::devCache, 100}, {Category::other, 100}, {Category::documents, -4}},
        order);
    // The figures claim 300 of 100 used bytes, so each is scaled to 100 * 100 / 300 = 33, and the
    // lost byte goes to the remainder. The negative figure counts as nothing.
    EXPECT_EQ(scaled, (std::vector<DiskMeterSegment>{{Category::apps, 33}, {Category::devCache, 33},
                                                     {Category::other, 33}, {std::nullopt, 1}}));
    EXPECT_EQ(sum(scaled), 100);
    // The two figures together exceed the 64-bit range, and so would a plain product with the used
    // space. The sum of the segments must still come to exactly 7.
    const auto huge = DiskMeter::segments(
        7, {{Category::apps, std::numeric_limits<std::int64_t>::max()}, {Category::media, 3}}, order);
    EXPECT_EQ(sum(huge), 7);
    // Only the categories asked for are placed.
    EXPECT_EQ(DiskMeter::segments(10, {{Category::media, 4}}, {Category::apps}),
              (std::vector<DiskMeterSegment>{{std::nullopt, 10}}));
    // With no used space there is nothing to divide, so there is no segment at all.
    EXPECT_TRUE(DiskMeter::segments(0, {{Category::apps, 5}}, order).empty());
    // A sole figure of zero gives no meter either, not a remainder of 50.
    EXPECT_TRUE(DiskMeter::segments(50, {{Category::apps, 0}}, order).empty());
}

TEST(MenuBarIconFill, TilesFillInSteps) {
    using Fills = std::array<double, 5>;
    // Half of five tiles is 2.5: two full tiles, one half full and two empty.
    EXPECT_EQ(MenuBarIconFill::tileFills(0.5, 50), (Fills{1, 1, 0.5, 0, 0}));
    // Counted from 0, so this is the third tile, the one that is partly filled.
    EXPECT_EQ(MenuBarIconFill::activeTile(0.5, 50), 2);
    EXPECT_EQ(MenuBarIconFill::tileFills(1, 50), (Fills{1, 1, 1, 1, 1}));
    // Once every tile is full, none is left to be filling.
    EXPECT_EQ(MenuBarIconFill::activeTile(1, 50), std::nullopt);
    // 0.519 of 50 steps is 25.95, cut to 25, which gives the same tiles as 0.5.
    EXPECT_EQ(MenuBarIconFill::tileFills(0.519, 50), (Fills{1, 1, 0.5, 0, 0}));  // whole steps only
    // A fraction that isn't a number draws an empty icon.
    EXPECT_EQ(MenuBarIconFill::tileFills(std::nan(""), 50), (Fills{0, 0, 0, 0, 0}));
    EXPECT_EQ(MenuBarIconFill::tileFills(-1, 50), (Fills{0, 0, 0, 0, 0}));
    // Values outside 0 to 1 are brought to the nearer end, so 7 is full here and -1 was empty
    // above. A step count of 0 works as 1.
    EXPECT_EQ(MenuBarIconFill::tileFills(7, 0), (Fills{1, 1, 1, 1, 1}));
    EXPECT_EQ(MenuBarIconFill::tileFills(0.5, 0), (Fills{0, 0, 0, 0, 0}));  // one step: nothing until full
    // An empty icon already has an active tile, the first one.
    EXPECT_EQ(MenuBarIconFill::activeTile(0, 50), 0);
}
