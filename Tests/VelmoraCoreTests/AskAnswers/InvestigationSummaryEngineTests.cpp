#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AskAnswers/FolderSizeSummary.hpp"
#include "AskAnswers/InvestigationSummaryEngine.hpp"
#include "Messages/InvestigationPrompt.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/OnDeviceModelError.hpp"
#include "ScriptedLanguageModel.hpp"

namespace velmora {
namespace {

using test::ScriptedLanguageModel;
const std::string summaryHome = "/home/ann";
const auto today = std::chrono::system_clock::time_point(std::chrono::hours(24 * 19'900));

FolderInvestigation investigation(const std::string& path, std::int64_t bytes) {
    FolderInvestigation made;
    made.path = path;
    made.isIndexed = true;
    made.totalBytes = bytes;
    made.fileCount = 12;
    return made;
}

std::string summarize(const ScriptedLanguageModel& model,
                      const FolderInvestigation& folder = investigation(summaryHome + "/Movies", 4'000'000'000)) {
    return InvestigationSummaryEngine::summarize(model, folder, summaryHome, today);
}

TEST(InvestigationSummaryEngine, TrimsTheAnswerAtBothEndsOnly) {
    struct Case {
        std::string answer;
        std::string shown;
    };
    for (const Case& c :
         std::vector<Case>{{"\n  Mostly video: 3.2 GB in 4 files. ", "Mostly video: 3.2 GB in 4 files."},
                           {"Mostly video.\nAdded in May.\n", "Mostly video.\nAdded in May."},
                           {" \n\t ", ""}}) {
        ScriptedLanguageModel model;
        model.structure = nlohmann::json{{"summary", c.answer}};
        EXPECT_EQ(summarize(model), c.shown) << c.answer;
    }
}

TEST(InvestigationSummaryEngine, AsksOneFreshSessionWithTheFactSheetAndTheSchema) {
    ScriptedLanguageModel model;
    model.structure = nlohmann::json{{"summary", "First."}};
    const auto movies = investigation(summaryHome + "/Movies", 4'000'000'000);
    const auto music = investigation(summaryHome + "/Music", 9'000'000);
    summarize(model, movies);
    model.structure = nlohmann::json{{"summary", "Second."}};
    EXPECT_EQ(summarize(model, music), "Second.");

    const auto records = model.records();
    ASSERT_EQ(records.size(), 2u);  // one session per call
    for (const auto& record : records) {
        EXPECT_EQ(record.instructions, InvestigationPrompt::instructions());
        EXPECT_TRUE(record.tools.empty());
        ASSERT_EQ(record.prompts.size(), 1u);  // nothing of the first call in the second
        ASSERT_EQ(record.options.size(), 1u);
        EXPECT_DOUBLE_EQ(record.options[0].temperature, 0.2);
        EXPECT_FALSE(record.options[0].maximumResponseTokens.has_value());
        ASSERT_EQ(record.schemas.size(), 1u);
        EXPECT_EQ(record.schemas[0], FolderSizeSummary::schema());
        EXPECT_TRUE(record.schemaInPrompt[0]);
    }
    EXPECT_EQ(records[0].prompts[0], InvestigationPrompt::prompt(movies, summaryHome, today));
    EXPECT_EQ(records[1].prompts[0], InvestigationPrompt::prompt(music, summaryHome, today));
}

TEST(InvestigationSummaryEngine, SchemaTexts) {
    const auto schema = FolderSizeSummary::schema();
    EXPECT_EQ(schema["description"],
              "Why one folder on a Mac is the size it is, written from index facts only.");
    ASSERT_EQ(schema["properties"].size(), 1u);
    EXPECT_EQ(
        schema["properties"]["summary"]["description"],
        "One or two short plain sentences naming the biggest reasons with their numbers. Never says whether "
        "anything is safe to delete.");
    EXPECT_EQ(FolderSizeSummary{"x"}.generated(), (nlohmann::json{{"summary", "x"}}));
    EXPECT_THROW(FolderSizeSummary::fromGenerated(nlohmann::json{{"summary", 3}}), OnDeviceModelError);
    EXPECT_THROW(FolderSizeSummary::fromGenerated(nlohmann::json::object()), OnDeviceModelError);
}

TEST(InvestigationSummaryEngine, TheModelsErrorsPassUnchanged) {
    for (const auto kind : {OnDeviceModelError::Kind::guardrail, OnDeviceModelError::Kind::contextExceeded}) {
        ScriptedLanguageModel model;
        model.structureError = std::make_exception_ptr(OnDeviceModelError("no", kind));
        try {
            summarize(model);
            ADD_FAILURE() << "no error";
        } catch (const OnDeviceModelError& error) {
            EXPECT_EQ(error.kind(), kind);
        }
    }
}

TEST(InvestigationSummaryEngine, AStopDuringTheCallThrowsTheCancellation) {
    ScriptedLanguageModel model;
    auto gate = std::make_shared<test::ScriptGate>();
    model.steps = {ScriptedLanguageModel::Step::wait(gate)};
    model.structure = nlohmann::json{{"summary", "Never shown."}};
    const auto thrown = test::stopAtGate(*gate, [&](std::stop_token stop) {
        InvestigationSummaryEngine::summarize(model, investigation(summaryHome + "/Movies", 1), summaryHome, today, stop);
    });
    ASSERT_TRUE(thrown);
    EXPECT_THROW(std::rethrow_exception(thrown), CancellationError);
}

}  // namespace
}  // namespace velmora
