// The on-device ask engine on a scripted model over a scanned fixture home:
// the per-call budget from the context size, what each question's fresh
// session is given, the three-call budget, the growing answer, stopping the
// reader, failures and undecodable arguments, and the system's model, which
// Linux does not have.
#include <QTest>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include "AppTestRegistry.hpp"
#include "AskIndexFixture.hpp"
#include "Features/Ask/AskEngine.hpp"
#include "Features/Ask/AskTools.hpp"
#include "Messages/AskPrompt.hpp"
#include "Platform/CancellationError.hpp"
#include "ScriptedLanguageModel.hpp"

namespace velmora::test {

namespace {

using json = nlohmann::json;
using Step = ScriptedLanguageModel::Step;

// Everything a stream delivered, in order.
struct Reading {
    // Keeps how tool cards and answers interleave, which the two separate lists below cannot show.
    std::vector<std::string> order;  // "tool" or "answer"
    std::vector<AskToolEvent> tools;
    std::vector<QString> answers;
    bool ended = false;
    std::exception_ptr error;

    // The lambdas capture this and no receiver object is given, so the connections last as long as
    // the stream does. A Reading must therefore stay where it was built while events can still
    // arrive. Tests attach it after the run has started and rely on nothing being delivered before
    // the event loop next turns.
    explicit Reading(AskStream& stream) {
        QObject::connect(&stream, &AskStream::tool, [this](const AskToolEvent& event) {
            order.push_back("tool");
            tools.push_back(event);
        });
        QObject::connect(&stream, &AskStream::answer, [this](const QString& text) {
            order.push_back("answer");
            answers.push_back(text);
        });
        // A null pointer here means the stream ended normally; otherwise it holds the exception
        // that ended it.
        QObject::connect(&stream, &AskStream::finished, [this](std::exception_ptr e) {
            ended = true;
            error = e;
        });
    }

    // False means 30 seconds passed without a finished event, so tests wrap this in QVERIFY before
    // they look at the results.
    bool waitEnd() {
        return QTest::qWaitFor([this] { return ended; }, 30000);
    }
};

template <class Error>
bool endedWith(const Reading& reading) {
    // Rethrowing a null exception_ptr is undefined, so a stream that ended without an error is
    // answered here.
    if (!reading.error) return false;
    try {
        std::rethrow_exception(reading.error);
    } catch (const Error&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Only for a stream that ended with an error, because the pointer is rethrown without a null
// check. An exception of another type gives Kind::other, so a comparison with a specific kind
// fails instead of letting the exception escape.
OnDeviceModelError::Kind modelErrorKind(const Reading& reading) {
    try {
        std::rethrow_exception(reading.error);
    } catch (const OnDeviceModelError& error) {
        return error.kind();
    } catch (...) {
    }
    return OnDeviceModelError::Kind::other;
}

const auto today = std::chrono::system_clock::time_point(std::chrono::seconds(1'718'445'600));  // 2024-06-15

}  // namespace

class AskEngineTests : public QObject {
    Q_OBJECT

    AskIndexFixture index;
    // One pool serves the whole class, so waitForDone() on it covers all the generations a test
    // has started.
    QThreadPool pool;

    std::unique_ptr<AskStream> ask(const std::shared_ptr<ScriptedLanguageModel>& model,
                                   const std::string& question = "What is big?") {
        // The empty stop token can never be triggered, so a run started here is stopped only
        // through its stream. The fixed date keeps the instructions the same on any day.
        return AskEngine::run(question, index.query(), &pool, model, {}, today);
    }

private Q_SLOTS:
    // The expected values fit this sum: take 2600 from the context, split the rest into three
    // whole shares, allow three characters for each unit, and never go below 750. For 4096 that is
    // 1496, then 498, then 1494. 3352 gives 250 and so exactly 750, and 3353 is the first to rise
    // above it, with 251 and 753. A missing, zero or negative context counts as 4096.
    void theToolBudgetFollowsTheContextSize() {
        const struct {
            std::optional<std::int64_t> context;
            std::int64_t chars;
        } cases[] = {{4096, 1494}, {0, 1494},   {-3, 1494},  {std::nullopt, 1494},
                     {3000, 750},  {3352, 750}, {3353, 753}, {8192, 5592}};
        for (const auto& c : cases) QCOMPARE(AskEngine::maxChars(c.context), c.chars);

        // A listing of 20 children longer than the budget is cut to it.
        auto model = std::make_shared<ScriptedLanguageModel>();
        // A context of 3000 falls under the lower limit, so the reply may have at most 750
        // characters.
        model->context = 3000;
        model->steps = {Step::call("searchFiles", {{"limit", 20}}), Step::snapshot("Done.")};
        auto stream = ask(model);
        Reading reading(*stream);
        QVERIFY(reading.waitEnd());
        // The record holds what the model was sent back, which is where the cut has to show, not
        // in the card the reader sees.
        const auto replies = model->records().at(0).toolReplies;
        QCOMPARE(replies.size(), std::size_t(1));
        // Both halves are needed: a listing that happened to be short would pass the length check
        // alone, and the note proves that something was left out.
        QVERIFY2(replies[0].size() <= 750 && replies[0].find("omitted to fit") != std::string::npos,
                 replies[0].c_str());
    }

    void eachQuestionGetsAFreshSessionWithTheSixTools() {
        auto model = std::make_shared<ScriptedLanguageModel>();
        // The same steps are played for each session, so one script serves both questions.
        model->steps = {Step::snapshot("It is")};
        for (const char* question : {"What is big?", "And now?"}) {
            auto stream = ask(model, question);
            Reading reading(*stream);
            QVERIFY(reading.waitEnd());
        }
        QCOMPARE(model->sessionCount(), 2);
        // The second session is the one worth checking: its prompts hold only "And now?", so
        // nothing of the first question was carried over.
        const auto record = model->records().at(1);
        QCOMPARE(record.instructions, AskPrompt::instructions(today, index.home));
        QCOMPARE(record.prompts, (std::vector<std::string>{"And now?"}));
        QCOMPARE(record.options.size(), std::size_t(1));
        QCOMPARE(record.options[0].temperature, 0.2);
        QCOMPARE(record.options[0].maximumResponseTokens, std::optional<int>(300));

        // The tools and their properties are compared by position, so the order of this table is
        // part of what is tested.
        const struct {
            const char* name;
            const char* description;
            std::vector<std::pair<const char*, const char*>> properties;  // name, guide text
            std::vector<std::string> required;
        } expected[] = {
            {"searchFiles",
             "Find files in the scan index by category, folder, size and dates. Returns the matching total "
             "and the "
             "top files.",
             {{"category", "Only files of this kind."},
              {"folder", "Only files inside this folder, for example ~/Downloads."},
              {"minSizeMB", "Minimum size in megabytes."},
              {"maxSizeMB", "Maximum size in megabytes."},
              {"addedAfter", "Only files added on or after this date, yyyy-MM-dd."},
              {"addedBefore", "Only files added before this date, yyyy-MM-dd."},
              {"modifiedAfter", "Only files modified on or after this date, yyyy-MM-dd."},
              {"modifiedBefore", "Only files modified before this date, yyyy-MM-dd."},
              {"neverOpened", "Set true when the question asks for files never opened."},
              {"sort", "Sort order. Default largest."},
              {"limit", "How many files to list, 1 to 20."}},
             {}},
            {"topFolders",
             "List the largest folders and files directly inside a folder. Without a folder, lists the home "
             "folder.",
             {{"folder", "Folder to list, for example ~/.cache. Leave empty for the home folder."},
              {"limit", "How many children to list, 1 to 20."}},
             {}},
            {"topApps",
             "List apps by total disk use, counting each app plus its data folder.",
             {{"limit", "How many apps to list, 1 to 20."}},
             {}},
            {"appCost",
             "Show one app's disk use and its largest items, by app name or app id.",
             {{"app", "App name such as Slack, or app id such as com.slack.Slack."}},
             {"app"}},
            {"devCaches",
             "Summarize developer caches (Docker, Node, Homebrew, Cargo, Go, Gradle, Maven, IDE caches).",
             {{"limit", "How many locations to list, 1 to 20."}},
             {}},
            {"changesInRange",
             "Summarize files added or modified between two dates: totals, categories, folders and the "
             "largest "
             "files.",
             {{"start", "Start date, inclusive, yyyy-MM-dd."},
              {"end", "End date, exclusive, yyyy-MM-dd."},
              {"dateField", "added for new files, modified for changed files. Default added."},
              {"folder", "Only inside this folder, for example ~/Downloads."}},
             {"start", "end"}},
        };
        QCOMPARE(record.tools.size(), std::size_t(6));
        for (std::size_t i = 0; i < 6; ++i) {
            const auto& tool = record.tools[i];
            QCOMPARE(tool.name, std::string(expected[i].name));
            QCOMPARE(tool.description, std::string(expected[i].description));
            const auto& properties = tool.parameters.at("properties");
            // The sizes are compared first because QCOMPARE leaves the method on a mismatch, which
            // keeps the index below inside the expected list.
            QCOMPARE(properties.size(), expected[i].properties.size());
            std::size_t at = 0;
            // The walk expects the properties in the order they were declared. A JSON object that
            // sorts its keys would put addedAfter first, where the table has category.
            for (const auto& [key, property] : properties.items()) {
                QCOMPARE(key, std::string(expected[i].properties[at].first));
                QCOMPARE(property.at("description").get<std::string>(),
                         std::string(expected[i].properties[at].second));
                ++at;
            }
            // A schema without a "required" entry counts as an empty list, so tools whose
            // arguments are all optional may leave it out.
            QCOMPARE(tool.parameters.value("required", std::vector<std::string>{}), expected[i].required);
        }
        const auto& search = record.tools[0].parameters.at("properties");
        QVERIFY((search.at("sort").at("enum")) ==
                ((nlohmann::ordered_json{"largest", "newestAdded", "oldestModified"})));
        QVERIFY((search.at("category").at("enum")) ==
                ((nlohmann::ordered_json{"apps", "systemData", "devCache", "media", "documents", "other"})));
        // These bounds have to agree with the guide text "1 to 20", which tells the model the same
        // range in words.
        QCOMPARE(search.at("limit").at("minimum").get<int>(), 1);
        QCOMPARE(search.at("limit").at("maximum").get<int>(), 20);
        QVERIFY((record.tools[5].parameters.at("properties").at("dateField").at("enum")) ==
                ((nlohmann::ordered_json{"added", "modified"})));
    }

    void aFourthCallGetsTheBudgetTextAndNoCard() {
        auto model = std::make_shared<ScriptedLanguageModel>();
        // Four calls in one answer, with a snapshot after the first, so the count has to carry on
        // across text that arrives between calls.
        model->steps = {Step::call("topApps", json::object()),     Step::snapshot("Apps"),
                        Step::call("devCaches", {{"limit", 2}}),   Step::call("topFolders", json::object()),
                        Step::call("searchFiles", json::object()), Step::snapshot("Apps and caches.")};
        auto stream = ask(model);
        Reading reading(*stream);
        QVERIFY(reading.waitEnd());
        QVERIFY(!reading.error);
        // Four calls were made but only three "tool" entries arrive: the refused call adds nothing
        // to what the reader sees, and the answer still follows.
        QCOMPARE(reading.order, (std::vector<std::string>{"tool", "answer", "tool", "tool", "answer"}));
        QCOMPARE(reading.tools.size(), std::size_t(3));
        QCOMPARE(reading.tools[1].chips, (std::vector<std::string>{"limit: 2"}));
        // Each card needs its own id, or the reader could not tell two calls of one answer apart.
        QVERIFY(reading.tools[0].id != reading.tools[1].id);
        const auto replies = model->records().at(0).toolReplies;
        // The model gets a reply to the fourth call as well. That reply is the fixed budget text
        // in place of a result, so the model can go on and finish its answer.
        QCOMPARE(replies.size(), std::size_t(4));
        QCOMPARE(replies[3], std::string(AskTools::budgetText));

        // The next question starts with its own three calls.
        auto next = ask(model);
        Reading again(*next);
        QVERIFY(again.waitEnd());
        QCOMPARE(again.tools.size(), std::size_t(3));
        // Both runs used the same model object, so the three fresh calls above show that the count
        // belongs to the run and not to the model.
        QCOMPARE(model->sessionCount(), 2);
    }

    void withoutCallsOnlyTheGrowingAnswerArrives() {
        auto model = std::make_shared<ScriptedLanguageModel>();
        // Each snapshot is the whole answer so far, not the piece added since the last one. A
        // reader replaces its text with the newest and does not append.
        model->steps = {Step::snapshot("Your"), Step::snapshot("Your Downloads"),
                        Step::snapshot("Your Downloads hold most.")};
        auto stream = ask(model);
        Reading reading(*stream);
        QVERIFY(reading.waitEnd());
        QVERIFY(!reading.error);
        QCOMPARE(reading.tools.size(), std::size_t(0));
        QCOMPARE(reading.answers,
                 (std::vector<QString>{QStringLiteral("Your"), QStringLiteral("Your Downloads"),
                                       QStringLiteral("Your Downloads hold most.")}));
    }

    void aFailingQueryCountsAndShowsAFailure() {
        AskIndexFixture broken;
        // Uses a fixture of its own, because dropping the table from the shared index would break
        // the other tests of this class.
        broken.store->write([](SQLiteDatabase& db) { db.execute("DROP TABLE app_rollups"); });
        auto model = std::make_shared<ScriptedLanguageModel>();
        // The failed topApps call uses up one of the three, so topFolders and devCaches are the
        // last to run and the second topFolders is refused.
        model->steps = {Step::call("topApps", json::object()), Step::call("topFolders", json::object()),
                        Step::call("devCaches", json::object()), Step::call("topFolders", json::object()),
                        Step::snapshot("Some.")};
        auto stream = AskEngine::run("q", broken.query(), &pool, model, {}, today);
        Reading reading(*stream);
        QVERIFY(reading.waitEnd());
        QCOMPARE(reading.tools.size(), std::size_t(3));
        // A failing query does not end the stream. It becomes a card of kind failure, and the
        // model goes on to its answer.
        QCOMPARE(reading.tools[0].result.kind(), AskResult::Kind::failure);
        QCOMPARE(model->records().at(0).toolReplies.back(), std::string(AskTools::budgetText));
        QCOMPARE(reading.answers.back(), QStringLiteral("Some."));
    }

    void stoppingTheReaderCancelsTheGeneration() {
        auto model = std::make_shared<ScriptedLanguageModel>();
        auto gate = std::make_shared<ScriptGate>();
        // The gate splits the script: "Half" is delivered before it, and the call and the longer
        // answer after it must never show.
        model->steps = {Step::snapshot("Half"), Step::wait(gate), Step::call("topApps", json::object()),
                        Step::snapshot("Half and more")};
        auto stream = ask(model);
        Reading reading(*stream);
        QVERIFY(QTest::qWaitFor([&] { return !reading.answers.empty(); }, 30000));
        // Waiting until the script stands at the gate makes sure that the cancel falls in the
        // middle of a generation and not before or after it.
        QVERIFY(gate->waitReached());
        // Taken before the cancel, so the check that follows looks at the token the running
        // generation was given.
        const auto token = stream->stopToken();
        stream->cancel();
        QVERIFY(token.stop_requested());
        // First the worker has to finish, then the events it may have queued have to be delivered.
        // Without both steps a late answer could arrive after the counts below were checked.
        pool.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(reading.answers.size(), std::size_t(1));
        QCOMPARE(reading.tools.size(), std::size_t(0));
        // Cancelling through the stream is silent: no finished event follows, so a reader that
        // cancels must not wait for one.
        QVERIFY(!reading.ended);
        QCOMPARE(model->records().at(0).toolReplies.size(), std::size_t(0));

        // The caller's own stop ends the generation with the cancellation.
        std::stop_source quit;
        auto held = std::make_shared<ScriptGate>();
        model->steps = {Step::wait(held), Step::snapshot("never")};
        // This run gets the caller's token, so it can be stopped without touching the stream.
        auto second = AskEngine::run("q", index.query(), &pool, model, quit.get_token(), today);
        Reading stopped(*second);
        QVERIFY(held->waitReached());
        quit.request_stop();
        QVERIFY(stopped.waitEnd());
        // Unlike stream->cancel(), a stop from the caller does reach the reader, as a finished
        // event that carries CancellationError.
        QVERIFY(endedWith<CancellationError>(stopped));
        QCOMPARE(stopped.answers.size(), std::size_t(0));

        // Dropping the stream stops the generation as well.
        auto dropped = std::make_shared<ScriptGate>();
        model->steps = {Step::wait(dropped)};
        auto third = ask(model);
        QVERIFY(dropped->waitReached());
        // Destroying the stream is the only stop signal here. The gate is never opened, so
        // waitForDone() returns only if the waiting generation was released by it.
        third.reset();
        pool.waitForDone();
        QCoreApplication::processEvents();
    }

    void argumentsThatDoNotDecodeEndTheAnswerAndRecordNothing() {
        auto model = std::make_shared<ScriptedLanguageModel>();
        // "smallest" is not among the values the schema lists for sort (largest, newestAdded,
        // oldestModified), so the arguments cannot be decoded.
        model->steps = {Step::call("searchFiles", {{"sort", "smallest"}}), Step::snapshot("never")};
        auto stream = ask(model);
        Reading reading(*stream);
        QVERIFY(reading.waitEnd());
        QCOMPARE(modelErrorKind(reading), OnDeviceModelError::Kind::decodingFailure);
        // The failure comes before the tool runs, so there is no card, no reply to the model and
        // no further snapshot. That sets it apart from a failing query, which does give a card.
        QCOMPARE(reading.tools.size(), std::size_t(0));
        QCOMPARE(reading.answers.size(), std::size_t(0));
        QCOMPARE(model->records().at(0).toolReplies.size(), std::size_t(0));
    }

    void aModelErrorEndsTheStreamAfterWhatCameBefore() {
        auto model = std::make_shared<ScriptedLanguageModel>();
        model->steps = {Step::call("topApps", json::object()), Step::snapshot("Partly"),
                        Step::fail(std::make_exception_ptr(
                            OnDeviceModelError("Too long.", OnDeviceModelError::Kind::contextExceeded)))};
        auto stream = ask(model);
        Reading reading(*stream);
        QVERIFY(reading.waitEnd());
        QCOMPARE(modelErrorKind(reading), OnDeviceModelError::Kind::contextExceeded);
        // The error is not delivered in place of earlier events: the card and the partial answer
        // both arrived, and a reader can keep them.
        QCOMPARE(reading.order, (std::vector<std::string>{"tool", "answer"}));
    }

    void theSystemsModelMakesNoSession() {
        // Stands for a system without an on-device model. The run still returns a stream, and the
        // reader learns of the problem through the finished event.
        auto counting = std::make_shared<CountingLanguageModel>();
        auto stream = AskEngine::run("What is big?", index.query(), &pool, counting, {}, today);
        Reading reading(*stream);
        QVERIFY(reading.waitEnd());
        QCOMPARE(modelErrorKind(reading), OnDeviceModelError::Kind::assetsUnavailable);
        QCOMPARE(counting->sessionsMade(), 0);
        // The size is unknown, not zero. For the tool budget both count the same and give 1494
        // characters.
        QCOMPARE(counting->contextSize(), std::optional<std::int64_t>());
        QCOMPARE(counting->availability(), FoundationModelState::deviceNotEligible);
    }
};

}  // namespace velmora::test

// Registers the class under the name "AskEngine". The .moc include has to come after the class,
// because Q_OBJECT is used in a source file and not in a header.
VELMORA_APP_TEST("AskEngine", velmora::test::AskEngineTests)
#include "AskEngineTests.moc"
