/*
 * Compares the plan summary prompt with its expected text: the totals, the confirmation tier, the
 * items per tier and the listing, largest first. The plans are built by hand with round sizes, so
 * each total can be checked by adding up. Both tests pass a limit of 20 listed items; the second
 * one goes past it, and also covers a single item and an empty plan.
 */
#include <gtest/gtest.h>

#include <string>

#include "Explain/PlanSummaryPrompt.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

ReclaimPlanItem item(const std::string& path, std::int64_t bytes, ReclaimSafety safety, ReclaimSource source) {
    ReclaimPlanItem i;
    i.path = ReclaimPlanItem::fileURL(path);
    i.sizeBytes = bytes;
    i.safety = safety;
    i.source = std::move(source);
    return i;
}

// The plan takes the strictest tier among its items: one destructive item is enough. The sizes add
// up to 5,000 bytes, shown as 5.00 KB because a KB is 1,000 bytes. The two items of 1,000 bytes
// stay in plan order behind the larger one, and each kind of source has its own wording.
TEST(PlanSummaryPrompt, ListsTotalsTiersAndTheLargestItems) {
    ReclaimPlan plan;
    plan.items = {item("/home/ann/.npm", 1000, ReclaimSafety::auto_, ReclaimSource::devCache("Node")),
                  item("/home/ann/Library/Caches/com.x", 3000, ReclaimSafety::confirm,
                       ReclaimSource::appBundle("com.x", "X")),
                  item("/home/ann/old.dmg", 1000, ReclaimSafety::destructive,
                       ReclaimSource::unused("staleDocument", "stale document"))};
    EXPECT_EQ(PlanSummaryPrompt::prompt(plan, 20, "/home/ann"),
              "Plan total: 5.00 KB in 3 items.\n"
              "Plan confirmation tier: destructive (consequence warning shown).\n"
              "Items per tier: auto: 1 item, 1.00 KB; confirm: 1 item, 3.00 KB; destructive: 1 item, 1.00 KB.\n"
              "Items, largest first:\n"
              "- X app data, \"~/Library/Caches/com.x\", 3.00 KB, tier confirm\n"
              "- Node cache, \"~/.npm\", 1.00 KB, tier auto\n"
              "- unused stale document, \"~/old.dmg\", 1.00 KB, tier destructive\n"
              "Write the summary.");
}

TEST(PlanSummaryPrompt, OneItemAndManyItems) {
    ReclaimPlan one;
    one.items = {item("/tmp/a", 10, ReclaimSafety::auto_, ReclaimSource::path("Build output"))};
    const auto oneLines = test::lines(PlanSummaryPrompt::prompt(one, 20, "/home/ann"));
    EXPECT_EQ(oneLines.at(0), "Plan total: 10 B in 1 item.");
    EXPECT_EQ(oneLines.at(1), "Plan confirmation tier: auto (no extra confirmation).");
    // Tiers without items are left out of the line.
    EXPECT_EQ(oneLines.at(2), "Items per tier: auto: 1 item, 10 B.");

    ReclaimPlan many;
    for (int i = 0; i < 25; ++i)
        many.items.push_back(item("/tmp/f" + std::to_string(i), i < 20 ? 1000 : 100, ReclaimSafety::confirm,
                                  ReclaimSource::path("f" + std::to_string(i))));
    const auto lines = test::lines(PlanSummaryPrompt::prompt(many, 20, "/home/ann"));
    // Four lines of heading, 20 listed items, then the summed rest and the closing request. The
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 4u + 20u + 2u);
    EXPECT_EQ(lines[4], "- f0, \"/tmp/f0\", 1.00 KB, tier confirm");  // equal sizes keep plan order
    EXPECT_EQ(lines[23], "- f19, \"/tmp/f19\", 1.00 KB, tier confirm");
    // The rest is f20 to f24, five items of 100 bytes.
    EXPECT_EQ(lines[24], "- and 5 more items totalling 500 B");
    EXPECT_EQ(lines[25], "Write the summary.");

    // An empty plan still gets the line, with nothing between the colon and the full stop.
    EXPECT_EQ(test::lines(PlanSummaryPrompt::prompt(ReclaimPlan{}, 20, "/home/ann")).at(2), "Items per tier: .");
}

}  // namespace
}  // namespace velmora
