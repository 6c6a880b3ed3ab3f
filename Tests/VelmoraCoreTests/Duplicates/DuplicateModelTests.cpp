/*
 * Pins down how much space duplicates free, how copies are ordered and which copy is kept by
 * default. Files made in memory go into DuplicateCopy::make, copies into DuplicateGroup::make and
 * groups into DuplicateSearchResult, so the bytes expected at each level are sums that can be
 * traced to the files below. The byte tests depend on the ordering rules, because the copy that
 * sorts first is the one kept and its bytes are left out.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Duplicates/DuplicateChoice.hpp"
#include "Duplicates/DuplicateGroup.hpp"
#include "Duplicates/DuplicateSearchResult.hpp"

using namespace velmora;

namespace {

// One number serves as both size and allocSize, so these tests cannot show which of the two a sum
// was taken from. An absent private size or clone count means not known, which is different from
// 0.
DuplicateFile file(std::string path, std::int64_t alloc, std::optional<std::int64_t> privateSize = std::nullopt,
                   std::optional<std::uint32_t> refs = std::nullopt, bool mayShare = false) {
    DuplicateFile f;
    f.path = std::move(path);
    f.size = alloc;
    f.allocSize = alloc;
    f.privateSize = privateSize;
    f.cloneRefCount = refs;
    f.mayShareBlocks = mayShare;
    return f;
}

Date year(int y) {
    using namespace std::chrono;
    // Counts from the epoch to midnight UTC on 1 January, so the local time zone cannot change the
    // order of two years.
    return Date{sys_days{std::chrono::year{y} / 1 / 1}.time_since_epoch()};
}

// The size is the same 10 for each file, which leaves only dates, paths and file counts to decide
// an order.
DuplicateFile dated(std::string path, std::optional<Date> added, std::optional<Date> modified = std::nullopt) {
    auto f = file(std::move(path), 10);
    f.addedAt = added;
    f.modifiedAt = modified;
    return f;
}

}  // namespace

TEST(DuplicateModel, ExclusiveAndSnapshotBytesOfCopies) {
    struct Case {
        const char* what;
        DuplicateCopy copy;
        std::int64_t exclusive, afterSnapshots, held;
    };
    // In each row held is afterSnapshots less exclusive, as in 100 - 60 = 40. A private size above
    // the allocation is capped at 100. Two clones with a count of 3 have a third sharer outside
    // the copy and free nothing; with a count of 2 both sharers go together, and the blocks count
    // once, as the larger 120.
    const Case cases[] = {
        {"private 0", DuplicateCopy::make({file("/a", 100, 0)}), 0, 100, 100},
        {"private above alloc", DuplicateCopy::make({file("/a", 100, 150)}), 100, 100, 0},
        {"no private size", DuplicateCopy::make({file("/a", 100)}), 100, 100, 0},
        {"snapshot held", DuplicateCopy::make({file("/a", 100, 60)}), 60, 100, 40},
        {"may share", DuplicateCopy::make({file("/a", 100, 60, std::nullopt, true)}), 60, 60, 0},
        {"clones shared outside", DuplicateCopy::make({file("/a", 100, 0, 3), file("/b", 120, 0, 3)}), 0, 0, 0},
        {"clones of the copy", DuplicateCopy::make({file("/a", 100, 0, 2), file("/b", 120, 0, 2)}), 120, 120, 0},
        {"hard links", DuplicateCopy::make({file("/a", 100), file("/b", 100)}), 100, 100, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.copy.exclusiveBytes(), c.exclusive) << c.what;
        EXPECT_EQ(c.copy.exclusiveBytesAfterSnapshots(), c.afterSnapshots) << c.what;
        EXPECT_EQ(c.copy.snapshotHeldBytes(), c.held) << c.what;
    }
    // The paths come unsorted, yet the id is the first in text order. The saving of 24 is the
    // total of 34 less the smallest file, 10; taking off the largest would give 22.
    const auto three = DuplicateCopy::make({file("/c", 12), file("/a", 10), file("/b", 12)});
    EXPECT_EQ(three.cloneSavedBytes(), 24);
    EXPECT_EQ(three.id(), "/a");
    EXPECT_TRUE(three.isCloneSet());
    EXPECT_EQ(DuplicateCopy::make({file("/a", 10)}).cloneSavedBytes(), 0);
}

TEST(DuplicateModel, GroupOrderOfCopies) {
    // Oldest first; equal dates: shorter first path, then text order; more files beat any date.
    const auto a2019 = DuplicateCopy::make({dated("/zzzzzz", year(2019))});
    const auto a2020 = DuplicateCopy::make({dated("/a", year(2020))});
    const auto five = DuplicateCopy::make({dated("/bbbb", year(2021))});
    const auto six = DuplicateCopy::make({dated("/aaaaa", year(2021))});
    const auto sixLater = DuplicateCopy::make({dated("/aaaab", year(2021))});
    // With no added date the modified date stands in, so 2018 puts this copy ahead of the one
    // added in 2019.
    const auto modifiedOnly = DuplicateCopy::make({dated("/m", std::nullopt, year(2018))});
    const auto undated = DuplicateCopy::make({dated("/u", std::nullopt)});
    // Has the latest date of all but two files, and so must still come first.
    const auto pair = DuplicateCopy::make({dated("/p1", year(2030)), dated("/p2", year(2030))});

    const auto ordered =
        DuplicateGroup::ordered({undated, sixLater, a2020, six, five, a2019, modifiedOnly, pair});
    std::vector<std::string> ids;
    for (const auto& copy : ordered) ids.push_back(copy.id());
    EXPECT_EQ(ids, (std::vector<std::string>{"/p1", "/m", "/zzzzzz", "/a", "/bbbb", "/aaaaa", "/aaaab", "/u"}));
    // A copy without dates counts as infinitely young, which sorts it last and keeps it from being
    // the default one to keep.
    EXPECT_EQ(undated.oldestDate(), distantFuture());
}

TEST(DuplicateModel, FreeableBytesSavingsAndTheDefaultChoice) {
    // The exclusive bytes are 60, 100, 40 and, for the clone pair whose two sharers are both
    // inside, 100. The pair is kept by default because it has the most files.
    const auto group = DuplicateGroup::make(
        "id", 100,
        {DuplicateCopy::make({file("/b", 100, 60)}), DuplicateCopy::make({file("/a", 100, 100)}),
         DuplicateCopy::make({file("/c", 100, 40)}), DuplicateCopy::make({file("/d1", 100, 0, 2), file("/d2", 90, 0, 2)})},
        false);
    EXPECT_EQ(group.defaultKeep(), "/d1");
    EXPECT_EQ(group.name(), "d1");
    EXPECT_EQ(group.fileCount(), 5u);
    EXPECT_EQ(group.freeableBytes("/d1"), 60 + 100 + 40);
    EXPECT_EQ(group.freeableBytes("/a"), 60 + 40 + 100);
    // Once snapshots are gone, the three copies that are not kept free their full 100 each.
    EXPECT_EQ(group.freeableBytesAfterSnapshots("/d1"), 300);
    EXPECT_EQ(group.freeableBytes("/d2"), 300);  // not a copy's id: nothing is kept
    EXPECT_EQ(group.cloneSavedBytes(), 100);
    ASSERT_NE(group.copy("/c"), nullptr);
    // A copy is found by its id alone, not by the path of another file in it.
    EXPECT_EQ(group.copy("/d2"), nullptr);

    EXPECT_EQ(DuplicateChoice::defaultFor(group), (DuplicateChoice{"/d1", DuplicateMode::trash}));
    auto eligible = group;
    eligible.cloneEligible = true;
    EXPECT_EQ(DuplicateChoice::defaultFor(eligible), (DuplicateChoice{"/d1", DuplicateMode::clone}));

    DuplicateSearchResult result;
    EXPECT_EQ(result.freeableBytes(), 0);
    result.groups = {group};
    result.cloneSets = {DuplicateCopy::make({file("/x", 7), file("/y", 9), file("/z", 9)})};
    // The result assumes the default choice in each group, here 60 + 100 + 40. The clone set adds
    // nothing to this sum, only to the saved bytes: 25 - 7 = 18.
    EXPECT_EQ(result.freeableBytes(), 200);
    EXPECT_EQ(result.freeableBytesAfterSnapshots(), 300);
    EXPECT_EQ(result.cloneSavedBytes(), 100 + 18);
}

// A copy that is a hard link of a file outside the group (its other name is
// not a copy) frees nothing when it goes: the blocks stay with that name.
// What the group can free, and the result's headline, leave it out.
TEST(DuplicateModel, AHardLinkWhoseOtherNameStaysFreesNothing) {
    auto linked = file("/Desktop/wallpaper-link.jpg", 25'000'000, 25'000'000);
    // Two names exist but the copy will hold one path, so one name is left outside it. The
    // distinct file ids below keep the three files from passing as links of each other.
    linked.linkCount = 2;
    linked.fileID = 7;
    auto kept = file("/Pictures/wall.jpg", 25'000'000, 25'000'000);
    kept.fileID = 8;
    auto plain = file("/Downloads/wallpaper.jpg", 25'000'000, 25'000'000);
    plain.fileID = 9;
    const auto onlyLink = DuplicateGroup::make(
        "link", 25'000'000, {DuplicateCopy::make({kept}), DuplicateCopy::make({linked})}, false);
    // Neither copy has a date, so the shorter path is kept. The last check of this test relies on
    // it, since the result's sum follows the default.
    ASSERT_EQ(onlyLink.defaultKeep(), "/Pictures/wall.jpg");
    EXPECT_EQ(onlyLink.freeableBytes("/Pictures/wall.jpg"), 0);
    EXPECT_EQ(onlyLink.freeableBytesAfterSnapshots("/Pictures/wall.jpg"), 0);
    // Kept, the link costs nothing more: the other copy frees its bytes.
    EXPECT_EQ(onlyLink.freeableBytes("/Desktop/wallpaper-link.jpg"), 25'000'000);

    const auto three = DuplicateGroup::make(
        "three", 25'000'000,
        {DuplicateCopy::make({kept}), DuplicateCopy::make({linked}), DuplicateCopy::make({plain})}, false);
    EXPECT_EQ(three.freeableBytes("/Pictures/wall.jpg"), 25'000'000);

    // Both names in one copy: removing the copy frees the file.
    auto otherName = linked;
    // The second name keeps file id 7 and link count 2, so both links are inside the copy and the
    // 25,000,000 bytes count once.
    otherName.path = "/Desktop/wallpaper-link-2.jpg";
    EXPECT_EQ(DuplicateCopy::make({linked, otherName}).exclusiveBytes(), 25'000'000);

    DuplicateSearchResult result;
    result.groups = {onlyLink};
    EXPECT_EQ(result.freeableBytes(), 0);
}
