#include <gtest/gtest.h>

#include "Action/NestedPlanItems.hpp"

namespace velmora {
namespace {

ReclaimPlanItem nestedItem(const std::string& path, int64_t size, ReclaimSafety safety = ReclaimSafety::confirm,
                     CleanCommand command = CleanCommand::removeDirectory()) {
    return {ReclaimPlanItem::fileURL(path), size, safety, std::move(command), ReclaimSource::path("x")};
}

ReclaimPlan nestedPlanOf(std::vector<ReclaimPlanItem> items) {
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
    const auto inner = nestedItem("/h/p/sub/deep", 5, ReclaimSafety::destructive);
    const auto middle = nestedItem("/h/p/sub", 20);
    const auto outer = nestedItem("/h/p/", 100, ReclaimSafety::auto_);
    const auto twice = nestedItem("/h/p", 100);
    const auto sibling = nestedItem("/h/pq", 7);
    const auto folded = NestedPlanItems::fold(nestedPlanOf({inner, middle, outer, twice, sibling}));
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
    const auto a = nestedItem("/h/a", 10);
    const auto b = nestedItem("/h/b/", 20);
    const auto folded = NestedPlanItems::fold(
        nestedPlanOf({a, b, nestedItem("/h/a/", 10), nestedItem("/h/b", 20), nestedItem("/h/a", 10), nestedItem("/h/a/x", 1)}));
    EXPECT_EQ(folded.plan.items, (std::vector<ReclaimPlanItem>{a, b}));
    EXPECT_EQ(folded.plan.totalBytes(), 30);
    EXPECT_EQ(folded.repeated, (std::vector<std::string>{"/h/a", "/h/b"}));
    EXPECT_EQ(folded.covered.size(), 4u);
    EXPECT_EQ(NestedPlanItems::insideOthers(folded.covered),
              (std::vector<CoveredPlanItem>{{nestedItem("/h/a/x", 1), "/h/a"}}));
}

// A tool's command may leave part of its folder, so it covers nothing; what
// a Trash move holds is covered whatever its own command.
TEST(NestedPlanItems, ToolCommandsCoverNothingAndPseudoLocationsStay) {
    const auto tool =
        nestedItem("/h/.npm", 50, ReclaimSafety::auto_, CleanCommand::shellCommand("npm", {"cache", "clean"}));
    const auto logs = nestedItem("/h/.npm/_logs", 3);
    const auto inHome =
        nestedItem("/h/cache/tool", 8, ReclaimSafety::auto_, CleanCommand::shellCommand("/bin/true", {}));
    const auto home = nestedItem("/h/cache", 40);
    const auto images =
        ReclaimPlanItem{ReclaimPlanItem::planURL("docker://images"), 9, ReclaimSafety::auto_,
                        CleanCommand::shellCommand("docker", {}), ReclaimSource::devCache("Docker")};
    const auto folded = NestedPlanItems::fold(nestedPlanOf({tool, logs, inHome, home, images}));
    EXPECT_EQ(folded.plan.items, (std::vector<ReclaimPlanItem>{tool, logs, home, images}));
    EXPECT_EQ(folded.covered, (std::vector<CoveredPlanItem>{{inHome, "/h/cache"}}));
}

}  // namespace
}  // namespace velmora
