/*
 * Checks how one cleanup step is stored and how a plan of such steps is rated. An item names its
 * target by URL, from which filePath() recovers the local path, and it travels as JSON together
 * with its safety, command and source. The plan derives its tier and its byte total from the items
 * still to be cleaned.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Action/ReclaimPlan.hpp"

using namespace velmora;

// The last path ends in a byte that is not valid UTF-8; it must survive, or the item would point
// at a different file.
TEST(ReclaimPlanItem, FileURLsRoundTripEveryByte) {
    for (std::string path : {"/a b/100%/caf\xc3\xa9", "/x?y#z", "/plain-path_1.~", "/bad\xff"}) {
        ReclaimPlanItem item{ReclaimPlanItem::fileURL(path), 0, ReclaimSafety::auto_,
                             CleanCommand::removeDirectory(), ReclaimSource::path("")};
        EXPECT_EQ(item.filePath(), path);
    }
    // Slashes stay as separators, while a space and a literal "%" are escaped. The host is empty,
    // hence three slashes.
    EXPECT_EQ(ReclaimPlanItem::fileURL("/a b/%"), "file:///a%20b/%25");
    // Another scheme, a named host, a cut-off escape and one with non-hex digits all give no path,
    // rather than a partly decoded one.
    for (const char* notFile :
         {"docker://local/images", "file://host/x", "file:///bad%2", "file:///bad%zz"}) {
        ReclaimPlanItem item{notFile, 0, ReclaimSafety::auto_, CleanCommand::removeDirectory(),
                             ReclaimSource::path("")};
        EXPECT_EQ(item.filePath(), std::nullopt) << notFile;
    }
}

TEST(ReclaimPlanItem, JSONRoundTripAndRequiredKeys) {
    const ReclaimPlanItem item{ReclaimPlanItem::fileURL("/Users/me/.npm"), 42, ReclaimSafety::confirm,
                               CleanCommand::shellCommand("npm", {"cache", "clean", "--force"}),
                               ReclaimSource::appBundle("com.x", "X")};
    // Compares whole items, so a field lost on the way through JSON shows up if equality covers
    // it.
    EXPECT_EQ(ReclaimPlanItem::fromJSON(item.toJSON()), item);
    auto noSource = item.toJSON();
    noSource.erase("source");
    EXPECT_THROW(ReclaimPlanItem::fromJSON(noSource), std::invalid_argument);
    auto badSafety = item.toJSON();
    // Safety names are matched with their case, and an unknown one throws instead of falling back
    // to a default level.
    badSafety["safety"] = "Auto";
    EXPECT_THROW(ReclaimPlanItem::fromJSON(badSafety), std::invalid_argument);
    EXPECT_EQ(ReclaimSource::fromJSON(ReclaimSource::unused("neverOpenedDownload", "a.dmg").toJSON()),
              ReclaimSource::unused("neverOpenedDownload", "a.dmg"));
}

// The strictest item decides: one destructive item lifts the whole plan to the consequence
// warning.
TEST(ReclaimPlan, TierFollowsTheRemainingItems) {
    auto item = [](ReclaimSafety s) {
        return ReclaimPlanItem{"file:///x", 1, s, CleanCommand::removeDirectory(), ReclaimSource::path("x")};
    };
    ReclaimPlan plan;
    // An empty plan needs no confirmation and counts zero bytes.
    EXPECT_EQ(plan.tier(), PlanTier::auto_);
    EXPECT_EQ(plan.totalBytes(), 0);
    plan.items = {item(ReclaimSafety::auto_), item(ReclaimSafety::confirm)};
    EXPECT_EQ(plan.tier(), PlanTier::requiresConfirmation);
    // Items already gone do not raise the tier, even a destructive one.
    plan.alreadyGone = {item(ReclaimSafety::destructive)};
    EXPECT_EQ(plan.tier(), PlanTier::requiresConfirmation);
    plan.items.push_back(item(ReclaimSafety::destructive));
    EXPECT_EQ(plan.tier(), PlanTier::requiresConsequenceWarning);
    // Three remaining items of 1 byte each; the one in alreadyGone would make it 4.
    EXPECT_EQ(plan.totalBytes(), 3);
}
