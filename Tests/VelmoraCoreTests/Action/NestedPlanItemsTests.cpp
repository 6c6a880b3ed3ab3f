#include <gtest/gtest.h>

#include "Action/NestedPlanItems.hpp"

namespace velmora {
namespace {

ReclaimPlanItem item(const std::string& path, int64_t size, ReclaimSafety safety = ReclaimSafety::confirm,
                     CleanCommand command = CleanCommand::removeDirectory()) {
    return {ReclaimPlanItem::fileURL(path), size, safety, std::move(command), ReclaimSource::path("x")};
}

ReclaimPlan planOf(std::vector<ReclaimPlanItem> items) {
    ReclaimPlan plan;
    plan.id = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
    plan.scanId = "S";
    plan.items = std::move(items);
    return plan;
}

// An item at or inside another Trash move of the plan is taken along by it:
// it leaves the items (and the total), is listed with the item that covers
// it, and the covering item asks what the strictest covered item asks.
TEST(NestedPlanItems, ItemsInsideATrashMoveAreFoldedIntoTheOutermost) {
    const auto inner = item("/h/p/sub/deep", 5, ReclaimSafety::destructive);
    const auto middle = item("/h/p/sub", 20);
    const auto outer = item("/h/p/", 100, ReclaimSafety::auto_);
    const auto twice = item("/h/p", 100);
    const auto sibling = item("/h/pq", 7);
    const auto folded = NestedPlanItems::fold(planOf({inner, middle, outer, twice, sibling}));
    ASSERT_EQ(folded.plan.items.size(), 2u);
    EXPECT_EQ(folded.plan.items[0].path, outer.path);
    EXPECT_EQ(folded.plan.items[0].safety, ReclaimSafety::destructive);
    EXPECT_EQ(folded.plan.items[1], sibling);
    EXPECT_EQ(folded.plan.totalBytes(), 107);
    EXPECT_EQ(folded.covered,
              (std::vector<CoveredPlanItem>{{inner, "/h/p"}, {middle, "/h/p"}, {twice, "/h/p"}}));
    // The same path chosen again is named as repeated, and is no item inside another.
    EXPECT_EQ(folded.repeated, (std::vector<std::string>{"/h/p"}));
    EXPECT_EQ(NestedPlanItems::insideOthers(folded.covered),
              (std::vector<CoveredPlanItem>{{inner, "/h/p"}, {middle, "/h/p"}}));
}

// A path chosen three times is named once; each repeated path once, in order.
TEST(NestedPlanItems, RepeatedPathsAreNamedOnceEach) {
    const auto a = item("/h/a", 10);
    const auto b = item("/h/b/", 20);
    const auto folded = NestedPlanItems::fold(
        planOf({a, b, item("/h/a/", 10), item("/h/b", 20), item("/h/a", 10), item("/h/a/x", 1)}));
    EXPECT_EQ(folded.plan.items, (std::vector<ReclaimPlanItem>{a, b}));
    EXPECT_EQ(folded.plan.totalBytes(), 30);
    EXPECT_EQ(folded.repeated, (std::vector<std::string>{"/h/a", "/h/b"}));
    EXPECT_EQ(folded.covered.size(), 4u);
    EXPECT_EQ(NestedPlanItems::insideOthers(folded.covered),
              (std::vector<CoveredPlanItem>{{item("/h/a/x", 1), "/h/a"}}));
}

// A tool's command may leave part of its folder, so it covers nothing; what
// a Trash move holds is covered whatever its own command.
TEST(NestedPlanItems, ToolCommandsCoverNothingAndPseudoLocationsStay) {
    const auto tool =
        item("/h/.npm", 50, ReclaimSafety::auto_, CleanCommand::shellCommand("npm", {"cache", "clean"}));
    const auto logs = item("/h/.npm/_logs", 3);
    const auto inHome =
        item("/h/cache/tool", 8, ReclaimSafety::auto_, CleanCommand::shellCommand("/bin/true", {}));
    const auto home = item("/h/cache", 40);
    const auto images =
        ReclaimPlanItem{ReclaimPlanItem::planURL("docker://images"), 9, ReclaimSafety::auto_,
                        CleanCommand::shellCommand("docker", {}), ReclaimSource::devCache("Docker")};
    const auto folded = NestedPlanItems::fold(planOf({tool, logs, inHome, home, images}));
    EXPECT_EQ(folded.plan.items, (std::vector<ReclaimPlanItem>{tool, logs, home, images}));
    EXPECT_EQ(folded.covered, (std::vector<CoveredPlanItem>{{inHome, "/h/cache"}}));
}

}  // namespace
}  // namespace velmora
