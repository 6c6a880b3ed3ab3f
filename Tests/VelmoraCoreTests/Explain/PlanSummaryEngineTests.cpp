/*
 * Drives the plan summary stream with a scripted model in place of a real one. The script lists
 * what the model does step by step: give a snapshot, fail, or wait at a gate. The tests then look
 * at two sides: the snapshots that reached the callback, and the model's records of the
 * instructions, prompts and options it was given. Errors and stops leave the stream as exceptions,
 * after the snapshots that came before them were passed on.
 */
#include <gtest/gtest.h>


#include "Explain/PlanSummaryEngine.hpp"
#include "Explain/PlanSummaryPrompt.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/OnDeviceModelError.hpp"
#include "ScriptedLanguageModel.hpp"

namespace velmora {
namespace {

using test::ScriptedLanguageModel;
using Step = ScriptedLanguageModel::Step;
const std::string home = "/home/ann";

// Sizes rise with the index, f0 with 1,000 bytes and f24 with 25,000 in a plan of 25, so the
// largest items are the last ones. Together those 25 make 325,000 bytes.
ReclaimPlan planOf(int count) {
    ReclaimPlan plan;
    for (int i = 0; i < count; ++i) {
        ReclaimPlanItem item;
        item.path = ReclaimPlanItem::fileURL(home + "/f" + std::to_string(i));
        item.sizeBytes = 1000 * (i + 1);
        item.safety = ReclaimSafety::confirm;
        item.source = ReclaimSource::path("Build output");
        plan.items.push_back(item);
    }
    return plan;
}

// Returns once the stream has ended, with the snapshots in the order they arrived. An exception
// passes through and the collected snapshots are lost, so the failure tests call stream
// themselves.
std::vector<std::string> run(const ScriptedLanguageModel& model, const ReclaimPlan& plan,
                             std::stop_token stop = {}) {
    std::vector<std::string> snapshots;
    PlanSummaryEngine::stream(
        model, plan, home, [&](const std::string& text) { snapshots.push_back(text); }, stop);
    return snapshots;
}

TEST(PlanSummaryEngine, AsksAFreshSessionWithTheListingAndPassesSnapshotsWhole) {
    ScriptedLanguageModel model;
    model.steps = {Step::snapshot("It frees"), Step::snapshot("It frees 325 KB."),
                   Step::snapshot("It frees 325 KB. All need a confirmation.")};
    const ReclaimPlan plan = planOf(25);
    EXPECT_EQ(run(model, plan), (std::vector<std::string>{"It frees", "It frees 325 KB.",
                                                          "It frees 325 KB. All need a confirmation."}));
    // A second run of the same plan shows whether a session is reused: that would leave one record
    // with two prompts in place of two records with one each.
    run(model, plan);

    const auto records = model.records();
    ASSERT_EQ(records.size(), 2u);  // a new conversation per generation
    const auto& record = records[0];
    EXPECT_EQ(record.instructions, PlanSummaryPrompt::instructions);
    EXPECT_TRUE(record.tools.empty());
    ASSERT_EQ(record.prompts.size(), 1u);
    EXPECT_EQ(record.prompts[0], PlanSummaryPrompt::prompt(plan, 20, home));
    // The 20 largest one by one, the other five as one line.
    EXPECT_NE(record.prompts[0].find("- and 5 more items totalling"), std::string::npos);
    // f5 to f24 are the 20 largest. f4, with 5,000 bytes, is the first to fall into the summed
    // line.
    EXPECT_EQ(record.prompts[0].find("\"~/f4\""), std::string::npos);
    EXPECT_NE(record.prompts[0].find("\"~/f5\""), std::string::npos);
    ASSERT_EQ(record.options.size(), 1u);
    EXPECT_DOUBLE_EQ(record.options[0].temperature, 0.3);
    EXPECT_EQ(record.options[0].maximumResponseTokens, std::optional<int>(220));
}

TEST(PlanSummaryEngine, AModelErrorEndsTheStreamWithIt) {
    ScriptedLanguageModel model;
    model.steps = {Step::snapshot("It frees"), Step::fail(std::make_exception_ptr(OnDeviceModelError(
                                                   "busy", OnDeviceModelError::Kind::rateLimited)))};
    std::vector<std::string> snapshots;
    try {
        PlanSummaryEngine::stream(model, planOf(2), home,
                                  [&](const std::string& text) { snapshots.push_back(text); }, {});
        // Reached only if the stream returns normally, which would mean the model's error was
        // swallowed.
        ADD_FAILURE() << "no error";
    } catch (const OnDeviceModelError& error) {
        EXPECT_EQ(error.kind(), OnDeviceModelError::Kind::rateLimited);
    }
    EXPECT_EQ(snapshots, std::vector<std::string>{"It frees"});
}

TEST(PlanSummaryEngine, AStopEndsIt) {
    ScriptedLanguageModel model;
    auto gate = std::make_shared<test::ScriptGate>();
    // The gate holds the model between the two snapshots, so the stop always falls after the first
    // and before the second, without relying on timing.
    model.steps = {Step::snapshot("It frees"), Step::wait(gate), Step::snapshot("Never seen.")};
    std::vector<std::string> snapshots;
    const auto thrown = test::stopAtGate(*gate, [&](std::stop_token stop) {
        PlanSummaryEngine::stream(
            model, planOf(2), home, [&](const std::string& text) { snapshots.push_back(text); }, stop);
    });
    // Must come first: rethrowing a null exception pointer is undefined behaviour.
    ASSERT_TRUE(thrown);
    EXPECT_THROW(std::rethrow_exception(thrown), CancellationError);
    EXPECT_EQ(snapshots, std::vector<std::string>{"It frees"});
}

}  // namespace
}  // namespace velmora
