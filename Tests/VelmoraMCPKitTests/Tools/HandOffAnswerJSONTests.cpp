/*
 * Encodes hand-off answers, opened and refused, and checks the JSON a client receives key by key.
 * Answers are built directly through the ReclaimHandOffAnswer factories, so neither the app nor a
 * scan takes part. Besides the values, the tests pin which keys must be absent, because a client
 * can tell the kinds of answer apart by them. The selectors are handed to the encoder separately
 * from the answer.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlantedNames.hpp"
#include "Tools/HandOffAnswerJSON.hpp"

using namespace velmora;

namespace {

// Numbered paths make the order visible, so a test can tell which entries survive a cut.
std::vector<ReclaimHandOffLeftOut> leftOut(int count) {
    std::vector<ReclaimHandOffLeftOut> out;
    for (int i = 0; i < count; ++i) out.push_back({"/p" + std::to_string(i), "Scan first."});
    return out;
}

// Both opened and refused answers must carry exactly this text.
const std::string note =
    "Nothing ran. Only the user can run this plan, from the sheet in Velmora. Never claim space was freed.";

}  // namespace

TEST(HandOffAnswerJSON, OpenedPlan) {
    // The fields are filled by position. The three counts differ (3 items, 1 protected, 2 already
    // gone), so a mix-up between them would show in the checks below.
    ReclaimHandOffOpened opened{"0F2C", "scan-1",    3, 1'500'000, PlanTier::requiresConsequenceWarning, 1,
                                2,      std::nullopt};
    auto json = HandOffAnswerJSON::encode(ReclaimHandOffAnswer::openedPlan(opened, leftOut(1)),
                                          {"path:/p0", "dev-cache:Node"});
    EXPECT_EQ(json["selectors"], nlohmann::json({"path:/p0", "dev-cache:Node"}));
    EXPECT_EQ(json["note"], note);
    EXPECT_EQ(json["status"], "opened");
    EXPECT_EQ(json["opened"], true);
    EXPECT_EQ(json["message"], "Velmora opened the plan for the user to review.");
    EXPECT_EQ(json["plan_id"], "0F2C");
    EXPECT_EQ(json["scan_id"], "scan-1");
    EXPECT_EQ(json["item_count"], 3);
    EXPECT_EQ(json["total_bytes"], 1'500'000);
    EXPECT_EQ(json["total_human"], "1.50 MB");
    EXPECT_EQ(json["tier"], "requires_consequence_warning");
    EXPECT_EQ(json["protected_count"], 1);
    EXPECT_EQ(json["already_gone_count"], 2);
    // These keys are left out rather than set to null: app without an application name, reason
    // when nothing was refused.
    EXPECT_FALSE(json.contains("app"));
    EXPECT_FALSE(json.contains("reason"));
    EXPECT_EQ(json["left_out"], nlohmann::json::parse(R"([{"path":"/p0","reason":"Scan first."}])"));

    // Setting a name is enough to turn the same plan into a removal, with its own message and the
    // app key.
    opened.appName = "Slack";
    opened.tier = PlanTier::auto_;
    auto removal =
        HandOffAnswerJSON::encode(ReclaimHandOffAnswer::openedPlan(opened, {}), {"app:com.tinyspeck"});
    EXPECT_EQ(removal["message"], "Velmora opened the removal of Slack for the user to review.");
    EXPECT_EQ(removal["app"], "Slack");
    EXPECT_EQ(removal["tier"], "auto");
    // With nothing left out the key stays, as an empty array.
    EXPECT_EQ(removal["left_out"], nlohmann::json::array());
}

// The message quotes an application's name as its desktop file gives it in
// the visible form: a line break, an override or an escape in it never
// reaches the client's text raw. The "app" field keeps the name itself.
TEST(HandOffAnswerJSON, TheRemovalsMessageQuotesTheApplicationsVisibleName) {
    for (const auto& app : test::applicationNames()) {
        ReclaimHandOffOpened opened{"0F2C", "scan-1", 1, 1000, PlanTier::auto_, 0, 0, app.name};
        const auto json =
            HandOffAnswerJSON::encode(ReclaimHandOffAnswer::openedPlan(opened, {}), {"app:" + app.id});
        EXPECT_EQ(json["message"], "Velmora opened the removal of " + app.shown + " for the user to review.");
        EXPECT_EQ(json["app"], app.name);
    }
}

TEST(HandOffAnswerJSON, RefusalsAndTheLeftOutLimit) {
    // Of 60 entries the first 50 are listed, /p0 to /p49, and left_out_count gives the full
    // number.
    auto sixty = HandOffAnswerJSON::encode(
        ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::nothingToReview(), leftOut(60)), {});
    EXPECT_EQ(sixty["status"], "refused");
    EXPECT_EQ(sixty["opened"], false);
    EXPECT_EQ(sixty["reason"], "nothing_to_review");
    EXPECT_EQ(sixty["message"], "Nothing to review: every item was left out or is already gone.");
    ASSERT_EQ(sixty["left_out"].size(), 50u);
    EXPECT_EQ(sixty["left_out"][49]["path"], "/p49");
    EXPECT_EQ(sixty["left_out_count"], 60);
    EXPECT_FALSE(sixty.contains("plan_id"));

    // Exactly 50 entries fit, so no count is added; the count key appears only when the list was
    // cut.
    auto fifty = HandOffAnswerJSON::encode(
        ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::nothingToReview(), leftOut(50)), {});
    EXPECT_EQ(fifty["left_out"].size(), 50u);
    EXPECT_FALSE(fifty.contains("left_out_count"));

    // The 12 given to the refusal comes back as the waiting time in the message.
    auto cooling =
        HandOffAnswerJSON::encode(ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::coolingDown(12)), {});
    EXPECT_EQ(cooling["reason"], "cooling_down");
    EXPECT_EQ(cooling["message"],
              "The user closed the last proposed plan. Ask them before proposing again (wait 12 s).");
    auto notRunning = HandOffAnswerJSON::encode(
        ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::appNotRunning()), {"all-dev-caches"});
    EXPECT_EQ(notRunning["reason"], "app_not_running");
    // A refusal keeps the same closing note as an opened plan.
    EXPECT_EQ(notRunning["note"], note);
}
