// The on-device explanation of a path on the scripted model: the drafts grow
// field by field in order, the last with all five; the two choices only as
// their words; the session's instructions, prompt, schema and options
// (temperature 0.2, no token cap); a stop cancels the generation; a prompt
// too large ends with the context error; and the system's model on Linux
// makes no session.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Explain/ExplainEngine.hpp"
#include "Features/Explain/PathExplanation.hpp"
#include "Messages/ExplainFactSheet.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/OnDeviceModelError.hpp"
#include "ScriptedLanguageModel.hpp"

namespace velmora::test {

namespace {

using json = nlohmann::json;

// Fixed values, so two calls give equal contexts. The first test relies on this when it builds the
// expected prompt from a second sampleContext and compares it with the one the session received.
PathContext sampleContext() {
    PathContext context;
    context.path = "/home/u/.npm/_cacache";
    context.isIndexed = true;
    context.isDirectory = true;
    context.bytes = 1'200'000;
    context.fileCount = 40;
    return context;
}

// Collects each draft in the order of the callbacks. If the engine throws, the exception passes
// through and the collected drafts are lost, so tests that look at drafts after a failure call
// ExplainEngine::run themselves with a vector of their own.
std::vector<ExplainDraft> run(const OnDeviceLanguageModel& model, std::stop_token stop = {}) {
    std::vector<ExplainDraft> drafts;
    ExplainEngine::run(model, sampleContext(), "/home/u", [&](const ExplainDraft& draft) { drafts.push_back(draft); },
                       stop);
    return drafts;
}

}  // namespace

class ExplainEngineTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void draftsGrowInTheFieldsOrder() {
        ScriptedLanguageModel model;
        // Each partial is a full snapshot that repeats the fields before it, not a piece to be
        // appended. The second replaces the shorter summary of the first, so the engine must read
        // each one as a whole.
        model.partials = {
            json{{"summary", "npm"}},
            json{{"summary", "npm keeps downloaded packages here."}},
            json{{"summary", "npm keeps downloaded packages here."}, {"owner", "npm"}},
            json{{"summary", "npm keeps downloaded packages here."}, {"owner", "npm"}, {"regenerable", "yes"}},
            json{{"summary", "npm keeps downloaded packages here."},
                 {"owner", "npm"},
                 {"regenerable", "yes"},
                 {"whatBreaks", "Packages download again."},
                 {"confidence", "high"}},
        };
        const auto drafts = run(model);
        QCOMPARE(drafts.size(), std::size_t(5));
        // The braces follow the order summary, owner, regenerable, whatBreaks, confidence. The
        // four empty ones are unset optionals, which differ from empty strings in this comparison.
        QCOMPARE(drafts[0], (ExplainDraft{std::string("npm"), {}, {}, {}, {}}));
        QVERIFY(!drafts[1].owner);
        QCOMPARE(drafts[2].owner, std::optional<std::string>("npm"));
        QCOMPARE(drafts[3].regenerable, std::optional<std::string>("yes"));
        // A field that has not arrived yet stays unset, so a reader of the draft can tell "not
        // written yet" from an answer.
        QVERIFY(!drafts[3].whatBreaks);
        QCOMPARE(drafts[4], (ExplainDraft{std::string("npm keeps downloaded packages here."), std::string("npm"),
                                          std::string("yes"), std::string("Packages download again."),
                                          std::string("high")}));

        const auto records = model.records();
        QCOMPARE(records.size(), std::size_t(1));  // one fresh session
        QCOMPARE(records[0].instructions, ExplainFactSheet::instructions());
        QVERIFY(records[0].tools.empty());
        // The expected prompt is made by the same function with the same context and home, so this
        // checks that the engine passes it on unchanged, not its wording.
        QCOMPARE(records[0].prompts, std::vector<std::string>{ExplainFactSheet::prompt(sampleContext(), "/home/u")});
        QCOMPARE(records[0].options[0].temperature, 0.2);
        QVERIFY(!records[0].options[0].maximumResponseTokens);
        const auto& schema = records[0].schemas[0];
        QCOMPARE(schema["description"].get<std::string>(),
                 std::string("An explanation of one path on a Mac's disk, written from metadata only."));
        std::vector<std::string> order;
        // Iteration order matters, as the schema's order is the order in which the fields are to
        // be written. A plain nlohmann::json object sorts its keys and would start with
        // "confidence", so the schema has to keep insertion order.
        for (const auto& [name, property] : schema["properties"].items()) order.push_back(name);
        QCOMPARE(order, (std::vector<std::string>{"summary", "owner", "regenerable", "whatBreaks", "confidence"}));
        // Comparing the dump fixes both the words and their order. These four are the only words
        // accepted for regenerable, which the next test shows with "probably".
        QCOMPARE(schema["properties"]["regenerable"]["enum"].dump(), std::string(R"(["yes","partial","no","unknown"])"));
        QCOMPARE(schema["properties"]["confidence"]["enum"].dump(), std::string(R"(["high","medium","low"])"));
    }

    void aChoiceOutsideItsWordsFails() {
        ScriptedLanguageModel model;
        // Summary and owner are valid, so the one wrong word is enough to fail the whole partial.
        // The engine reports it as a decoding failure and does not drop the field or pass the word
        // on.
        model.partials = {json{{"summary", "x"}, {"owner", "npm"}, {"regenerable", "probably"}}};
        try {
            run(model);
            QFAIL("no failure");
        } catch (const OnDeviceModelError& error) {
            QCOMPARE(error.kind(), OnDeviceModelError::Kind::decodingFailure);
        }
    }

    void aStopCancelsTheGeneration() {
        ScriptedLanguageModel model;
        model.partials = {json{{"summary", "a"}}, json{{"summary", "ab"}}};
        std::stop_source stop;
        std::vector<ExplainDraft> drafts;
        // The stop is requested inside the callback for the first draft, so the run is certainly
        // under way. The second partial must then not be delivered, and the run has to end by
        // throwing and not by returning early.
        QVERIFY_THROWS_EXCEPTION(CancellationError, ExplainEngine::run(model, sampleContext(), "/home/u",
                                                                      [&](const ExplainDraft& draft) {
                                                                          drafts.push_back(draft);
                                                                          stop.request_stop();
                                                                      },
                                                                      stop.get_token()));
        QCOMPARE(drafts.size(), std::size_t(1));
    }

    void aTooLargePromptEndsWithTheContextError() {
        ScriptedLanguageModel model;
        model.partials = {json{{"summary", "a"}}};
        // The scripted error comes after the partials, so one draft is handed out before the
        // failure. The engine must let the error through with its kind intact.
        model.structureError = std::make_exception_ptr(
            OnDeviceModelError("Exceeded the context window.", OnDeviceModelError::Kind::contextExceeded));
        std::vector<ExplainDraft> drafts;
        try {
            ExplainEngine::run(model, sampleContext(), "/home/u", [&](const ExplainDraft& d) { drafts.push_back(d); },
                               {});
            QFAIL("no failure");
        } catch (const OnDeviceModelError& error) {
            QCOMPARE(error.kind(), OnDeviceModelError::Kind::contextExceeded);
        }
        QCOMPARE(drafts.size(), std::size_t(1));  // drafts before the failure stand
    }

    void onLinuxTheSystemsModelMakesNoSession() {
        // This model counts the sessions asked of it. The count of 0 shows that the engine fails
        // before it makes a session, and the kind assetsUnavailable tells this apart from a failed
        // generation.
        CountingLanguageModel model;
        try {
            run(model);
            QFAIL("no failure");
        } catch (const OnDeviceModelError& error) {
            QCOMPARE(error.kind(), OnDeviceModelError::Kind::assetsUnavailable);
        }
        QCOMPARE(model.sessionsMade(), 0);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ExplainEngine", velmora::test::ExplainEngineTests)
#include "ExplainEngineTests.moc"
