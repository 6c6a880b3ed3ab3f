/*
 * Splits cleanup plans by a protection list and checks what stays in items and what moves to
 * protectedItems with a reason and, where one entry is the cause, its path. Filtering returns a
 * new plan, so the tests compare it with the untouched original and filter results a second time.
 * The last tests cover the JSON form of a withheld item and a list read from disk, where an
 * unreadable file stops plans but leaves scans running without skips.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Action/ReclaimPlan.hpp"
#include "Protection/ProtectionList.hpp"
#include "Protection/ProtectionStore.hpp"
#include "TestSupport.hpp"

using namespace velmora;

namespace {

// Every item counts 100 bytes, so a plan's total also tells how many of these items are left in
// it.
ReclaimPlanItem fileItem(const std::string& path, ReclaimSafety safety = ReclaimSafety::auto_) {
    return {ReclaimPlanItem::fileURL(path), 100, safety, CleanCommand::removeDirectory(),
            ReclaimSource::path("x")};
}

// alreadyGone is filled so that a filter that dropped or judged those items would show up in the
// comparisons.
ReclaimPlan plan(std::vector<ReclaimPlanItem> items) {
    ReclaimPlan p;
    p.id = "6F1C2B1E-0000-4000-8000-000000000001";
    p.scanId = "scan-1";
    p.items = std::move(items);
    p.alreadyGone = {fileItem("/gone")};
    return p;
}

// Fills the protected half only; the skipped half stays empty.
ProtectionList protecting(std::initializer_list<const char*> paths) {
    ProtectionList list;
    for (const char* p : paths) list.protected_.push_back(ProtectionEntry{p, {}});
    return list;
}

}  // namespace

TEST(PlanProtectionFilter, WithholdsProtectedItemsInOrder) {
    const auto original =
        plan({fileItem("/a"), fileItem("/p/inside", ReclaimSafety::destructive), fileItem("/c")});
    const auto filtered = original.applyingProtection(protecting({"/p"}));
    EXPECT_EQ(filtered.id, original.id);
    EXPECT_EQ(filtered.alreadyGone, original.alreadyGone);
    EXPECT_EQ(filtered.items, (std::vector<ReclaimPlanItem>{fileItem("/a"), fileItem("/c")}));
    ASSERT_EQ(filtered.protectedItems.size(), 1u);
    // The withheld record carries the item unchanged, including its destructive safety level,
    // although that level no longer counts towards the plan's tier.
    EXPECT_EQ(filtered.protectedItems[0].item, original.items[1]);
    EXPECT_EQ(filtered.protectedItems[0].protectedPath, "/p");
    EXPECT_EQ(filtered.protectedItems[0].reason, "Protected");
    // Withholding the destructive item lowers the tier.
    EXPECT_EQ(original.tier(), PlanTier::requiresConsequenceWarning);
    EXPECT_EQ(filtered.tier(), PlanTier::auto_);
    // Two items of 100 remain; the withheld one is not counted.
    EXPECT_EQ(filtered.totalBytes(), 200);
    // Applying the same list again changes nothing.
    EXPECT_EQ(filtered.applyingProtection(protecting({"/p"})), filtered);
}

TEST(PlanProtectionFilter, LaterProtectionAppendsAfterEarlierWithheldItems) {
    const auto first =
        plan({fileItem("/a"), fileItem("/p/x"), fileItem("/q")}).applyingProtection(protecting({"/p"}));
    // "/q" is not protected itself, but removing it would take "/q/deeper" along, so it is
    // withheld as a holder. "/p/x" is already withheld and must neither move nor appear twice.
    const auto second = first.applyingProtection(protecting({"/p", "/q/deeper"}));
    EXPECT_EQ(second.id, first.id);
    ASSERT_EQ(second.protectedItems.size(), 2u);
    EXPECT_EQ(second.protectedItems[0], first.protectedItems[0]);
    EXPECT_EQ(second.protectedItems[1].reason, "Holds a protected item");
    EXPECT_EQ(second.protectedItems[1].protectedPath, "/q/deeper");
    EXPECT_EQ(second.items, std::vector<ReclaimPlanItem>{fileItem("/a")});
}

TEST(PlanProtectionFilter, ListsWithoutProtectedEntriesChangeNothing) {
    auto original = plan({fileItem("/a")});
    // An item withheld earlier stays withheld even when the list at hand has no entry for it;
    // filtering does not put items back.
    original.protectedItems.push_back({fileItem("/old"), std::string("/old"), "Protected"});
    ProtectionList skippedOnly;
    // Skipping concerns scans, so an entry for "/a" in the skipped half leaves the plan's "/a" in
    // place.
    skippedOnly.skipped.push_back({"/a", {}});
    EXPECT_EQ(original.applyingProtection(skippedOnly), original);
    EXPECT_EQ(original.applyingProtection(ProtectionList::empty()), original);
}

TEST(PlanProtectionFilter, UnreadableListWithholdsEverything) {
    // This item is a command with no folder behind it. It is withheld too, since an unreadable
    // list cannot show what it would have allowed.
    ReclaimPlanItem docker{"docker://local/images", 5, ReclaimSafety::confirm,
                           CleanCommand::shellCommand("docker", {"image", "prune"}),
                           ReclaimSource::devCache("Docker")};
    const auto filtered = plan({fileItem("/a"), docker}).applyingProtection(ProtectionList::unreadable());
    EXPECT_TRUE(filtered.items.empty());
    ASSERT_EQ(filtered.protectedItems.size(), 2u);
    for (const auto& withheld : filtered.protectedItems) {
        // No single entry is the cause, so there is no path to name.
        EXPECT_EQ(withheld.protectedPath, std::nullopt);
        EXPECT_EQ(withheld.reason, "Protected list unreadable");
    }
    // A plan with no items falls back to the lowest tier, although a withheld item asks for
    // confirmation.
    EXPECT_EQ(filtered.tier(), PlanTier::auto_);
    EXPECT_EQ(filtered.totalBytes(), 0);
}

TEST(PlanProtectionFilter, ProtectedItemJSONLeavesOutAnAbsentPath) {
    const ProtectedPlanItem withheld(fileItem("/a"), ProtectionVerdict::listUnreadable());
    const auto json = withheld.toJSON();
    EXPECT_FALSE(json.contains("protectedPath"));
    EXPECT_EQ(ProtectedPlanItem::fromJSON(json), withheld);
    // A missing key and an explicit null both read back as no path. The reason, by contrast, is
    // required, and its absence throws.
    auto withNull = json;
    withNull["protectedPath"] = nullptr;
    EXPECT_EQ(ProtectedPlanItem::fromJSON(withNull), withheld);
    const ProtectedPlanItem inside(fileItem("/p/x"), ProtectionVerdict::inside("/p"));
    EXPECT_EQ(ProtectedPlanItem::fromJSON(inside.toJSON()), inside);
    auto noReason = json;
    noReason.erase("reason");
    EXPECT_THROW(ProtectedPlanItem::fromJSON(noReason), std::invalid_argument);
}

// One bad entry makes the whole file unreadable: plans lose every item while
// scans skip nothing.
TEST(PlanProtectionFilter, BrokenFileWithholdsPlansButNotScans) {
    velmora::test::TempDir dir;
    const auto store = ProtectionStore::forDatabase(dir / "index.sqlite");
    // The fraction of a second in the second entry is what breaks the file. The protected half is
    // empty, yet both plan items are withheld, and the valid "/s" is not skipped either.
    velmora::test::writeFile(store.url(), R"({"protected": [], "skipped": [
        {"addedAt": "2025-03-01T09:30:00Z", "path": "/s"},
        {"addedAt": "2025-03-01T09:30:00.5Z", "path": "/t"}]})");
    const auto filtered = plan({fileItem("/a"), fileItem("/b")}).applyingProtection(store.loadForPlanning());
    EXPECT_TRUE(filtered.items.empty());
    EXPECT_EQ(filtered.protectedItems.size(), 2u);
    EXPECT_TRUE(store.loadForScanning().scanSkipList().isEmpty());

    // The same store reads the file afresh on each load. A missing "protected" key counts as an
    // empty half, not as damage.
    velmora::test::writeFile(store.url(),
                             R"({"skipped": [{"addedAt": "2025-03-01T09:30:00Z", "path": "/s"}]})");
    EXPECT_EQ(plan({fileItem("/a")}).applyingProtection(store.loadForPlanning()).items.size(), 1u);
    EXPECT_EQ(store.loadForScanning().scanSkipList().sorted(), std::vector<std::string>{"/s"});
}
