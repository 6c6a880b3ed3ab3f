// The on-device gap-filler on a scripted model: it asks nothing of a model
// that cannot answer, makes one fresh session per request with the core's
// instructions and its prompt in "en_US_POSIX", asks for the filter fields'
// schema at temperature 0 without a token cap, and hands the answer on
// unchanged; on this system's model it never makes a session.
#include <QTest>

#include <nlohmann/json.hpp>

#include "AppTestRegistry.hpp"
#include "Ask/AskFilterGuessPrompt.hpp"
#include "Ask/AskFilterParser.hpp"
#include "Features/Ask/AskFilterAI.hpp"
#include "Features/Ask/AskFilterAIError.hpp"
#include "Features/Ask/AskFilterFields.hpp"
#include "Model/L10n.hpp"
#include "Platform/OnDeviceModelError.hpp"
#include "ScopedTimeZone.hpp"
#include "ScriptedLanguageModel.hpp"
#include "State/AIErrorText.hpp"

namespace velmora::test {

namespace {

const Date askFilterAIToday = dateFromUnix(1'718'445'600, 0);  // 2024-06-15 10:00 UTC

// A string table that marks every text of the gap-filler's schema it holds.
L10n::StringTable markedTable() {
    // Seven texts are in the table, but only five come back marked. The folder and addedBefore
    // texts are here to show that the schema leaves those two untranslated even when a translation
    // exists.
    L10n::StringTable table;
    for (const char* text :
         {"Smallest file size in megabytes.", "Largest file size in megabytes.", "Type of file.",
          "Category of storage.", "True only when the words ask for files never opened.",
          "Folder, for example ~/Downloads.", "Only files added before this date, yyyy-MM-dd."})
        table.emplace(text, std::string("[t] ") + text);
    return table;
}

// The request mixes a size the parser can read with words about a trip, so that something is left
// over for the model to guess at.
AskFilterParse parse() {
    return AskFilterParser::parse("videos over 1 GB from my trip to the mountains", askFilterAIToday,
                                  Calendar("UTC", 1));
}

}  // namespace

class AskFilterAITests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anUnavailableModelFailsBeforeAnyModelWork() {
        for (const auto state :
             {FoundationModelState::deviceNotEligible, FoundationModelState::appleIntelligenceOff,
              FoundationModelState::modelNotReady}) {
            // A new model for each state, so the session count checked at the end belongs to that
            // state alone.
            auto model = std::make_shared<ScriptedLanguageModel>();
            model->state = state;
            try {
                AskFilterAI(model).guess(parse(), askFilterAIToday, {});
                QFAIL("no error");
            } catch (const AskFilterAIError& error) {
                // All three states give the same error and the same text, so the caller cannot
                // tell from it why the model is unavailable.
                QVERIFY(error == AskFilterAIError(AskFilterAIError::Kind::unavailable));
                QCOMPARE(std::string(error.what()),
                         std::string("This computer has no on-device model. Everything else works."));
                // AIErrorText puts its own opening before the error's text and keeps that text
                // whole.
                QCOMPARE(AIErrorText::describe(std::current_exception()),
                         std::string("The on-device model could not answer: This computer has no on-device "
                                     "model. Everything else works."));
            }
            QCOMPARE(model->sessionCount(), 0);
        }

        // This system's model: no session is ever asked for.
        auto system = std::make_shared<CountingLanguageModel>();
        QVERIFY_THROWS_EXCEPTION(AskFilterAIError, AskFilterAI(system).guess(parse(), askFilterAIToday, {}));
        // Counts requests for a session, so even an attempt that was turned down would show here.
        QCOMPARE(system->sessionsAsked(), 0);
    }

    void oneFreshSessionWithTheCoresTexts() {
        // The date in the instructions comes from the system calendar, so the zone has to be
        // fixed. At UTC+14 the same instant is already 16 June, and the check for "Today is
        // 2024-06-15." would fail.
        const ScopedTimeZone zone("UTC");
        auto model = std::make_shared<ScriptedLanguageModel>();
        // The empty folder, the negative size and the date in words are chosen on purpose: the
        // gap-filler has to hand on such values without judging them.
        model->structure = {
            {"kind", "video"}, {"folder", ""}, {"minSizeMB", -5}, {"openedBefore", "last summer"}};
        const auto request = parse();
        QVERIFY(!request.unparsed.empty());
        const auto guess = AskFilterAI(model).guess(request, askFilterAIToday, {});
        // A second identical request, made only to show that the session is not kept for reuse.
        AskFilterAI(model).guess(request, askFilterAIToday, {});
        QCOMPARE(model->sessionCount(), 2);

        const auto record = model->records().at(0);
        const Calendar calendar = Calendar::system();
        QCOMPARE(record.instructions, AskFilterGuessPrompt::instructions(askFilterAIToday, calendar));
        QVERIFY(record.instructions.find("Today is 2024-06-15.") != std::string::npos);
        QCOMPARE(record.tools.size(), std::size_t(0));
        // The locale is written out, so the prompt's wording does not follow the user's language
        // settings.
        QCOMPARE(record.prompts,
                 (std::vector<std::string>{AskFilterGuessPrompt::prompt(request, calendar, "en_US_POSIX")}));
        QVERIFY(record.prompts[0].starts_with("Words to read: "));
        // Temperature 0 asks for the least varied answer, and nullopt means that no limit is set
        // on its length.
        QCOMPARE(record.options.at(0), (GenerationOptions{0.0, std::nullopt}));
        QCOMPARE(record.schemaInPrompt, (std::vector<bool>{true}));
        QVERIFY((record.schemas.at(0)) == (AskFilterFields::schema()));

        // Values pass as the model wrote them.
        QCOMPARE(guess.kind, std::optional<AskFileKind>(AskFileKind::video));
        // An empty string stays different from a missing value: the model did name the field, and
        // it is up to later code to decide what that means.
        QCOMPARE(guess.folder, std::optional<std::string>(""));
        QCOMPARE(guess.minSizeMB, std::optional<std::int64_t>(-5));
        QCOMPARE(guess.openedBefore, std::optional<std::string>("last summer"));
        // Fields that the answer left out remain unset and are not filled with defaults.
        QVERIFY(!guess.maxSizeMB && !guess.category && !guess.neverOpened && !guess.addedAfter);
    }

    void theSchemaListsTwelveFieldsAndLooksUpFive() {
        // The wording depends on the platform words passed in: "on a Mac" with these, "on a
        // computer" with the defaults used below.
        const auto plain = AskFilterFields::schema(PlatformWords::macOS());
        QCOMPARE(plain.at("description").get<std::string>(),
                 std::string(
                     "Search filters for files on a Mac. Leave a field empty unless the words ask for it."));
        QVERIFY((AskFilterFields::schema().at("description").get<std::string>()) ==
                (std::string(
                    "Search filters for files on a computer. Leave a field empty unless the words ask for "
                    "it.")));
        // The locale and the switch are global, so both are saved before the marked table goes in.
        const std::string locale = L10n::locale();
        const bool enabled = L10n::enabled();
        L10n::setLocale("de_DE", markedTable());
        L10n::setEnabled(true);
        const auto schema = AskFilterFields::schema(PlatformWords::macOS());
        // Restored before any comparison, because a failing QCOMPARE leaves the method at once and
        // the marked table would then stay on for later tests.
        L10n::setEnabled(enabled);
        L10n::setLocale(locale);

        const std::vector<std::pair<std::string, std::string>> expected{
            {"minSizeMB", "[t] Smallest file size in megabytes."},
            {"maxSizeMB", "[t] Largest file size in megabytes."},
            {"kind", "[t] Type of file."},
            {"category", "[t] Category of storage."},
            {"folder", "Folder, for example ~/Downloads."},
            {"addedAfter", "Only files added on or after this date, yyyy-MM-dd."},
            {"addedBefore", "Only files added before this date, yyyy-MM-dd."},
            {"modifiedAfter", "Only files modified on or after this date, yyyy-MM-dd."},
            {"modifiedBefore", "Only files modified before this date, yyyy-MM-dd."},
            {"openedAfter", "Only files last opened on or after this date, yyyy-MM-dd."},
            {"openedBefore", "Only files not opened since this date, yyyy-MM-dd."},
            {"neverOpened", "[t] True only when the words ask for files never opened."},
        };
        // Collected into a list so that one comparison covers the names, the texts and their
        // order.
        std::vector<std::pair<std::string, std::string>> listed;
        for (const auto& [name, property] : schema.at("properties").items())
            listed.emplace_back(name, property.at("description").get<std::string>());
        QCOMPARE(listed, expected);
        // With nothing required the model may leave a field out, as the description tells it to.
        QVERIFY(!schema.contains("required"));
        QVERIFY(
            (schema.at("properties").at("kind").at("enum")) ==
            ((nlohmann::ordered_json{"video", "image", "audio", "pdf", "document", "archive", "diskImage"})));
        QCOMPARE(schema.at("properties").at("minSizeMB").at("type").get<std::string>(),
                 std::string("integer"));
        // Without a minimum the schema itself allows -5, in line with values being handed on as
        // written.
        QVERIFY(!schema.at("properties").at("minSizeMB").contains("minimum"));
    }

    void anAnswerThatDoesNotFitFailsTheRequest() {
        auto model = std::make_shared<ScriptedLanguageModel>();
        // Four ways not to fit: a kind outside the list, a category with the wrong capital, a
        // number sent as a string, and an array where an object is expected. None is repaired or
        // dropped; each fails the whole request.
        for (const auto& structure :
             {nlohmann::json{{"kind", "spreadsheet"}}, nlohmann::json{{"category", "Media"}},
              nlohmann::json{{"minSizeMB", "2000"}}, nlohmann::json::array()}) {
            model->structure = structure;
            try {
                AskFilterAI(model).guess(parse(), askFilterAIToday, {});
                QFAIL(structure.dump().c_str());
            } catch (const OnDeviceModelError& error) {
                QCOMPARE(error.kind(), OnDeviceModelError::Kind::decodingFailure);
            }
        }
        // An empty answer is an empty guess; the session's own errors pass unchanged.
        model->structure = nlohmann::json::object();
        QVERIFY(AskFilterAI(model).guess(parse(), askFilterAIToday, {}) == AskFilterGuess{});
        // The structure is still the empty object that worked a moment ago, so the failure below
        // can only come from this error.
        model->structureError =
            std::make_exception_ptr(OnDeviceModelError("No.", OnDeviceModelError::Kind::refusal));
        try {
            AskFilterAI(model).guess(parse(), askFilterAIToday, {});
            QFAIL("no error");
        } catch (const OnDeviceModelError& error) {
            QCOMPARE(error.kind(), OnDeviceModelError::Kind::refusal);
        }
    }
};

}  // namespace velmora::test

// Registers the class under the name "AskFilterAI"; the .moc include again has to follow the class
// it was generated from.
VELMORA_APP_TEST("AskFilterAI", velmora::test::AskFilterAITests)
#include "AskFilterAITests.moc"
