// The figures every reader derives from an investigation: its name, the
// dominant family, the preferred age profile and the reclaimable sums.
#include <gtest/gtest.h>

#include "Query/FolderInvestigation.hpp"

namespace velmora {
namespace {

// Puts all dated bytes into the `older` bucket, so `dated` is exactly what `datedBytes()` should
// report and `dated + undated` is the total.
AgeProfile profile(FileDateField field, std::int64_t dated, std::int64_t undated) {
    return AgeProfile(field, {{AgeBucket::older, dated, 1}, {AgeBucket::undated, undated, 1}});
}

// The path fills both the first and the last field, which is why the id checked further down reads
// "unused|/a|/a", with the path twice.
InvestigationReclaimable reclaimable(ReclaimableSource source, ReclaimSafety tier, std::int64_t bytes,
                                     std::string path) {
    return {path, "t", bytes, tier, source, "d", path};
}

TEST(FolderInvestigationTests, NameIsTheLastComponentOrTheRoot) {
    FolderInvestigation investigation;
    investigation.path = "/";
    EXPECT_EQ(investigation.name(), "/");
    investigation.path = "/Users/a/Downloads";
    EXPECT_EQ(investigation.name(), "Downloads");
}

// The `other` slice is the largest with 90 bytes and images has the most files, yet neither may
// win: the first names no real family and the second holds no bytes. Only when video arrives with
// 5 bytes is there an answer; until then the result is empty and must not be dereferenced.
TEST(FolderInvestigationTests, DominantFamilySkipsOtherAndEmptySlices) {
    FolderInvestigation investigation;
    investigation.typeMix = {{FileTypeFamily::other, 90, 1}, {FileTypeFamily::images, 0, 3}};
    EXPECT_FALSE(investigation.dominantFamily());
    investigation.typeMix.push_back({FileTypeFamily::video, 5, 1});
    ASSERT_TRUE(investigation.dominantFamily());
    EXPECT_EQ(investigation.dominantFamily()->family, FileTypeFamily::video);
}

// Readers may index the slices by position, because missing buckets are still present and input
// order is ignored. When a bucket is given twice the first entry wins: `older` stays 10 rather
// than 30, so the total is 10 + 3 = 13.
TEST(FolderInvestigationTests, AgeProfileAlwaysHoldsSixSlicesInBucketOrder) {
    const AgeProfile none(FileDateField::added, {});
    ASSERT_EQ(none.slices().size(), 6u);
    EXPECT_FALSE(none.hasDates());
    EXPECT_EQ(none.datedBytes(), 0);
    const AgeProfile twice(FileDateField::added, {{AgeBucket::undated, 3, 1}, {AgeBucket::older, 10, 1},
                                                  {AgeBucket::older, 20, 1}});
    EXPECT_EQ(twice.bytes(AgeBucket::older), 10);
    EXPECT_EQ(twice.slices()[4].bucket, AgeBucket::older);
    EXPECT_EQ(twice.slices()[5], (AgeSlice{AgeBucket::undated, 3, 1}));
    EXPECT_EQ(twice.totalBytes(), 13);
    EXPECT_EQ(twice.datedBytes(), 10);
}

// In the third row both profiles hold 100 bytes but no dates, so a plain share of the total would
// reject the added dates; they are still expected as the default. Modified dates take over only
// when they cover bytes that the added dates leave out.
TEST(FolderInvestigationTests, PreferredAgeFollowsTheBytesThatCarryAddedDates) {
    const struct {
        std::int64_t addedDated;
        std::int64_t modifiedDated;
        FileDateField expected;
    } cases[] = {
        {40, 100, FileDateField::modified},  // added dates on less than half
        {50, 100, FileDateField::added},     // exactly half is enough
        {0, 0, FileDateField::added},        // nothing dated
        {0, 100, FileDateField::modified},
    };
    for (const auto& c : cases) {
        FolderInvestigation investigation;
        // The undated part fills each profile up to 100 bytes, so the numbers in the table can be
        // read as percentages.
        investigation.added = profile(FileDateField::added, c.addedDated, 100 - c.addedDated);
        investigation.modified = profile(FileDateField::modified, c.modifiedDated, 100 - c.modifiedDated);
        EXPECT_EQ(investigation.preferredAge().field(), c.expected) << c.addedDated << " " << c.modifiedDated;
    }
}

// The listed items add up to 5 + 12 + 7 = 24, of which confirm holds 5 + 7 = 12. A tier without
// items sums to 0. Both groups end at 12 bytes, and the devCache group comes first although an
// unused item opens the input.
TEST(FolderInvestigationTests, ReclaimableSumsAndGroupsLeaveTheEnclosingLocationOut) {
    FolderInvestigation investigation;
    investigation.reclaimable = {reclaimable(ReclaimableSource::unused, ReclaimSafety::confirm, 5, "/a"),
                                 reclaimable(ReclaimableSource::devCache, ReclaimSafety::auto_, 12, "/b"),
                                 reclaimable(ReclaimableSource::unused, ReclaimSafety::confirm, 7, "/c")};
    // This location contains the three listed items, so adding it would count their space again.
    // Its size is large enough to make such a mistake obvious in every sum.
    investigation.enclosing = reclaimable(ReclaimableSource::devCache, ReclaimSafety::auto_, 1'000'000, "/");
    EXPECT_EQ(investigation.reclaimableBytes(), 24);
    EXPECT_EQ(investigation.reclaimableBytes(ReclaimSafety::confirm), 12);
    EXPECT_EQ(investigation.reclaimableBytes(ReclaimSafety::destructive), 0);
    const std::vector<ReclaimableGroup> expected{{ReclaimableSource::devCache, ReclaimSafety::auto_, 12, 1},
                                                 {ReclaimableSource::unused, ReclaimSafety::confirm, 12, 2}};
    EXPECT_EQ(investigation.reclaimableGroups(), expected);
    EXPECT_EQ(expected[0].id(), "devCache|auto");
    EXPECT_EQ(investigation.reclaimable[0].id(), "unused|/a|/a");
}

// Raw values are what gets stored, so each case in the two lists must survive the way to text and
// back. Source names are matched by exact letter case: "staleWorktree" is known, "StaleWorktree"
// gives no value.
TEST(FolderInvestigationTests, StoredNamesRoundTrip) {
    for (const auto family : FileTypeFamilies::allCases) {
        EXPECT_EQ(FileTypeFamilies::fromRaw(FileTypeFamilies::rawValue(family)), family);
    }
    for (const auto bucket : AgeBuckets::allCases) EXPECT_EQ(AgeBuckets::fromRaw(AgeBuckets::rawValue(bucket)), bucket);
    EXPECT_EQ(FileTypeFamilies::rawValue(FileTypeFamily::diskImages), "diskImages");
    EXPECT_EQ(FileTypeFamilies::noun(FileTypeFamily::codeBuild), "code and build output");
    EXPECT_EQ(AgeBuckets::shortLabel(AgeBucket::last6Months), "6mo");
    EXPECT_EQ(AgeBuckets::displayName(AgeBucket::lastYear), "6 to 12 months");
    EXPECT_EQ(reclaimableSourceFromRaw("staleWorktree"), ReclaimableSource::staleWorktree);
    EXPECT_FALSE(reclaimableSourceFromRaw("StaleWorktree"));
    EXPECT_TRUE(isUnusedItem(ReclaimableSource::buildOutput));
    EXPECT_FALSE(isUnusedItem(ReclaimableSource::agentModel));
}

}  // namespace
}  // namespace velmora
