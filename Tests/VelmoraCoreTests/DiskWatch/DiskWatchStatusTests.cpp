// The disk-watch card's status rule, its texts and the limit labels.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DiskWatch/DiskWatchStatus.hpp"
#include "DiskWatch/DiskWatchThresholdCopy.hpp"
#include "DiskWatchFixtures.hpp"

namespace velmora {
namespace {

using test::GB;
using test::eventOf;
using test::minute;

// Fixes the growth limit at 30 GB and turns both flags on, so the cases differ only in floor, free
// space and events.
DiskWatchSettings floorOf(std::int64_t floor) {
    return DiskWatchSettings(30 * GB, floor, true, true);
}

// The rules are tried in this order: no reading gives measuring, free space under the floor gives
// low space, an open growth event gives growing, and anything else is calm.
TEST(DiskWatchStatusTests, choosesTheFirstRuleThatApplies) {
    const auto earlier = eventOf(1, WatchEventKind::growth, minute(0), 1, 2, 31 * GB, 30 * GB);
    const auto later = eventOf(2, WatchEventKind::growth, minute(60), 1, 2, 40 * GB, 30 * GB);
    // Opened after the other two growth events but already closed, so it must lose to them despite
    // its later date.
    auto closed = eventOf(3, WatchEventKind::growth, minute(120), 1, 2, 50 * GB, 30 * GB);
    closed.closedAt = minute(130);
    // The latest event of all, but of the low-space kind. The status takes low space from the free
    // figure and the floor, not from such events.
    const auto low = eventOf(4, WatchEventKind::lowFree, minute(200), 1, 2, 0, 0);
    struct Case {
        std::string name;
        std::optional<std::int64_t> free;
        std::int64_t floor;
        std::vector<GrowthEvent> events;
        DiskWatchStatus expected;
    };
    // In the "later growth wins" row the open growth events date from minutes 0 and 60, so event 2
    // is chosen with its 40 GB. When dates are equal, the event listed first stays. A floor of 0
    // turns the low-space rule off, so 1 GB free is still calm.
    const Case cases[] = {
        {"no sample", std::nullopt, 20 * GB, {later}, DiskWatchStatus::measuring()},
        {"low outranks growth", 19 * GB, 20 * GB, {later}, DiskWatchStatus::lowSpace(19 * GB, 20 * GB)},
        {"exactly at the floor", 20 * GB, 20 * GB, {}, DiskWatchStatus::calm(20 * GB)},
        {"floor off", 1 * GB, 0, {}, DiskWatchStatus::calm(1 * GB)},
        {"later growth wins", 50 * GB, 20 * GB, {earlier, later, closed, low}, DiskWatchStatus::growing(2, 40 * GB)},
        {"equal dates: first", 50 * GB, 20 * GB, {later, eventOf(5, WatchEventKind::growth, minute(60), 1, 2, 1, 1)},
         DiskWatchStatus::growing(2, 40 * GB)},
        {"only low-space and closed", 50 * GB, 20 * GB, {closed, low}, DiskWatchStatus::calm(50 * GB)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DiskWatchStatus::make(c.free, floorOf(c.floor), c.events), c.expected) << c.name;
    }
    // Only growing and low space count as alerts; calm and measuring do not.
    EXPECT_TRUE(DiskWatchStatus::growing(1, 1).isAlert());
    EXPECT_TRUE(DiskWatchStatus::lowSpace(1, 2).isAlert());
    EXPECT_FALSE(DiskWatchStatus::calm(1).isAlert());
    EXPECT_FALSE(DiskWatchStatus::measuring().isAlert());
}

TEST(DiskWatchStatusTests, textsOfEachStatus) {
    struct Case {
        DiskWatchStatus status;
        std::string pill;
        std::string help;
    };
    // Negative figures are shown as 0 B, and 31.5 GB of growth is shown as the whole number 32.
    // The low-space help names the floor, while its pill shows the free space.
    const Case cases[] = {
        {DiskWatchStatus::measuring(), "Measuring", "Waiting for the first reading"},
        {DiskWatchStatus::calm(120 * GB), "120 GB free", "Free space on the startup disk"},
        {DiskWatchStatus::calm(-5), "0 B free", "Free space on the startup disk"},
        {DiskWatchStatus::lowSpace(19 * GB, 20 * GB), "19 GB free", "Free space is under your 20 GB floor"},
        {DiskWatchStatus::growing(7, 31'500'000'000), "Grew 32 GB",
         "Grew past your daily limit. Click to see it in Time Range"},
        {DiskWatchStatus::growing(7, -3 * GB), "Grew 0 B",
         "Grew past your daily limit. Click to see it in Time Range"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.status.pillText(), c.pill);
        // The wording is fixed to macOS here so that the expected texts hold on whichever system
        // runs the test.
        EXPECT_EQ(c.status.helpText(PlatformWords::macOS()), c.help);
    }
    // This system names its own disk.
    EXPECT_EQ(DiskWatchStatus::calm(1).helpText(),
              PlatformWords::system().adapt("Free space on the startup disk"));
}

TEST(DiskWatchStatusTests, limitLabels) {
    // A floor of 0 or less reads as off. Limits keep a needed decimal, so 1,500,000,000 bytes
    // reads as 1.5 GB, and whole figures show none.
    const std::pair<std::string, std::string> cases[] = {
        {DiskWatchThresholdCopy::floor(0), "Free space alert off"},
        {DiskWatchThresholdCopy::floor(-1), "Free space alert off"},
        {DiskWatchThresholdCopy::floor(20 * GB), "Alert when less than 20 GB is free"},
        {DiskWatchThresholdCopy::growth(30 * GB), "Alert if it grows 30 GB in a day"},
        {DiskWatchThresholdCopy::growth(1'500'000'000), "Alert if it grows 1.5 GB in a day"},
        {DiskWatchThresholdCopy::value(0), "Off"},
        {DiskWatchThresholdCopy::value(5 * GB), "5 GB"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace velmora
