// The Ask page's controller over a scanned fixture home: what a submission
// does for blanks, a running request and no scan; the ladder's choice as a
// table of model state and key settings; forced rungs from the built-in
// card; stop during a slow built-in answer; a failed built-in read; filter
// questions; the cloud run's empty answer and its stop; the system's model,
// which opens no session; and the hand-offs.
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <nlohmann/json.hpp>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "AskControllerWorld.hpp"
#include "AskAnswers/BuiltInAnswerEngine.hpp"
#include "AskIndexFixture.hpp"
#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Features/AgentAccess/AnswerLadderProvider.hpp"
#include "Features/Ask/AskController.hpp"
#include "Platform/CancellationError.hpp"
#include "ScriptedHTTPTransport.hpp"
#include "ScriptedLanguageModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

using namespace askworld;

// Takes the links the desktop would open, so nothing opens.
class LinkCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> links;

public Q_SLOTS:
    void open(const QUrl& url) { links.append(url); }
};

}  // namespace

class AskControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void submissionsThatDoNothing() {
        World world;
        world.ask(" \n\t ");
        QVERIFY(!world.controller->asked());
        world.state->setCurrentScanId(std::nullopt);
        world.ask("What is using the most space?");
        QVERIFY(!world.controller->asked());
        world.state->setCurrentScanId(std::string(AskIndexFixture::scanId));

        // A request in flight is not replaced: the user stops it first.
        world.slow = std::make_shared<SlowBuiltIn>();
        world.ask("What is using the most space?");
        QVERIFY(world.controller->running());
        world.ask("hello there");
        QCOMPARE(world.controller->asked(), std::optional<std::string>("What is using the most space?"));
        QVERIFY(!world.controller->noMatch());
        world.slow->letGo();
        QVERIFY(world.settled());
        QVERIFY(world.controller->builtIn());
        QVERIFY(!world.controller->builtIn()->blocks.empty());
    }

    void theLadderChoosesTheRung_data() {
        QTest::addColumn<int>("model");  // FoundationModelState
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("outcome");  // "model", "key", "noMatch"
        const int available = int(FoundationModelState::available);
        const int notEligible = int(FoundationModelState::deviceNotEligible);
        QTest::newRow("model before key") << available << true << true << true << QStringLiteral("model");
        QTest::newRow("key on, none stored")
            << notEligible << true << false << true << QStringLiteral("noMatch");
        QTest::newRow("stored, switched off")
            << notEligible << false << true << true << QStringLiteral("noMatch");
        QTest::newRow("stored, unreadable")
            << notEligible << true << true << false << QStringLiteral("noMatch");
        QTest::newRow("key") << notEligible << true << true << true << QStringLiteral("key");
        QTest::newRow("nothing") << int(FoundationModelState::appleIntelligenceOff) << false << false << false
                                 << QStringLiteral("noMatch");
    }
    void theLadderChoosesTheRung() {
        QFETCH(int, model);
        QFETCH(bool, enabled);
        QFETCH(bool, stored);
        QFETCH(bool, readable);
        QFETCH(QString, outcome);
        World world;
        world.ladder = AnswerLadderState(FoundationModelState(model), {}, enabled, stored);
        world.model->state = FoundationModelState(model);
        world.model->steps = {Step::snapshot("On"), Step::snapshot("On device.")};
        if (readable) world.key = "sk-ant-test";
        world.transport->reply(200, cloudReply("From the key."));
        world.ask("hello there");
        QVERIFY(world.settled());
        QVERIFY(!world.controller->errorText());
        if (outcome == QStringLiteral("model")) {
            QCOMPARE(world.controller->source(), std::optional<LadderRung>(LadderRung::appleIntelligence));
            QCOMPARE(world.controller->answer(), std::string("On device."));
            QCOMPARE(world.model->sessionCount(), 1);
            QCOMPARE(world.keyReads, 0);
            QVERIFY(world.transport->sent().empty());
        } else if (outcome == QStringLiteral("key")) {
            QCOMPARE(world.controller->source(), std::optional<LadderRung>(LadderRung::apiKey));
            QCOMPARE(world.controller->answer(), std::string("From the key."));
            QCOMPARE(world.model->sessionCount(), 0);
        } else {
            QVERIFY(world.controller->noMatch());
            QVERIFY(!world.controller->source());
            QVERIFY(world.controller->answer().empty());
            QCOMPARE(world.model->sessionCount(), 0);
            QVERIFY(world.transport->sent().empty());
        }
        QCOMPARE(world.controller->asked(), std::optional<std::string>("hello there"));
    }

    void forcedRungsFromTheBuiltInCard() {
        World world;
        world.ask("What is using the most space?");
        QVERIFY(world.settled());
        QVERIFY(world.controller->builtIn());
        QCOMPARE(world.controller->source(), std::optional<LadderRung>(LadderRung::builtIn));

        // "Ask with your key": the built-in answer stays beside the cloud one.
        world.ladder = AnswerLadderState(FoundationModelState::deviceNotEligible, {}, true, true);
        world.key = "sk-ant-test";
        world.transport->then(200, cloudToolUse());
        world.transport->then(200, cloudReply("Apps answer."));
        world.controller->runOpenQuestion(*world.controller->asked(), LadderRung::apiKey);
        QVERIFY(world.settled());
        QVERIFY(world.controller->builtIn());
        QCOMPARE(world.controller->source(), std::optional<LadderRung>(LadderRung::apiKey));
        QCOMPARE(world.controller->answer(), std::string("Apps answer."));
        QCOMPARE(world.controller->remoteCalls().size(), std::size_t(1));
        QCOMPARE(world.controller->remoteCalls()[0].title, std::string("Apps by size"));

        // "Ask Apple Intelligence" on the scripted model: events and answer.
        world.ladder = AnswerLadderState(FoundationModelState::available, {}, false, false);
        world.model->steps = {Step::call("topApps", json{{"limit", 2}}), Step::snapshot("Two apps.")};
        world.controller->runOpenQuestion(*world.controller->asked(), LadderRung::appleIntelligence);
        QVERIFY(world.settled());
        QVERIFY(world.controller->builtIn());
        QCOMPARE(world.controller->source(), std::optional<LadderRung>(LadderRung::appleIntelligence));
        QCOMPARE(world.controller->events().size(), std::size_t(1));
        QVERIFY(world.controller->remoteCalls().empty());
        QCOMPARE(world.controller->answer(), std::string("Two apps."));

        // A forced rung that no longer holds: nothing starts, the rest stays.
        world.ladder = AnswerLadderState(FoundationModelState::modelNotReady, {}, false, true);
        const int sessions = world.model->sessionCount();
        const auto requests = world.transport->sent().size();
        world.controller->runOpenQuestion(*world.controller->asked(), LadderRung::appleIntelligence);
        QVERIFY(world.controller->noMatch());
        QVERIFY(!world.controller->running());
        world.controller->runOpenQuestion(*world.controller->asked(), LadderRung::apiKey);
        QVERIFY(world.controller->noMatch());
        QCOMPARE(world.model->sessionCount(), sessions);
        QCOMPARE(world.transport->sent().size(), requests);
        QVERIFY(world.controller->builtIn());
        QCOMPARE(world.controller->source(), std::optional<LadderRung>(LadderRung::appleIntelligence));
    }

    void stopDuringASlowBuiltInAnswerShowsNothingOfIt() {
        World world;
        world.slow = std::make_shared<SlowBuiltIn>();
        world.ask("What is using the most space?");
        {
            std::unique_lock guard(world.slow->lock);
            QVERIFY(world.slow->changed.wait_for(guard, std::chrono::seconds(10),
                                                 [&] { return world.slow->reached; }));
        }
        world.controller->stop();
        QCoreApplication::processEvents();
        QVERIFY(world.controller->running());  // busy until the answer returns
        world.slow->letGo();
        QVERIFY(world.settled());
        QVERIFY(!world.controller->builtIn());
        QVERIFY(!world.controller->errorText());
    }

    void aFailedBuiltInReadSaysSo() {
        World world;
        world.builtInFails = true;
        world.ask("What is using the most space?");
        QVERIFY(world.settled());
        QVERIFY(world.controller->builtIn());
        QCOMPARE(world.controller->builtIn()->title, std::string("Index read failed"));
        QCOMPARE(world.controller->builtIn()->blocks.size(), std::size_t(1));
        QCOMPARE(world.controller->builtIn()->blocks[0], AnswerBlock::notice(AnswerNotice::empty));
        QCOMPARE(world.controller->errorText(), std::optional<std::string>("The index could not be read."));
    }

    void filterQuestionsRunTheirOwnSearch() {
        World world;
        world.ask("videos over 1 MB in Downloads");
        QVERIFY(!world.controller->running());
        QCOMPARE(world.controller->source(), std::optional<LadderRung>(LadderRung::builtIn));
        QVERIFY(world.filters->parse());
        QVERIFY(world.filters->isLoading());
        // A new question while the search runs cancels it.
        world.ask("hello there");
        QVERIFY(!world.filters->isLoading());
        QVERIFY(!world.filters->parse());
        QVERIFY(world.controller->noMatch());
    }

    void theCloudRunsEndings() {
        World world;
        world.ladder = AnswerLadderState(FoundationModelState::deviceNotEligible, {}, true, true);
        world.key = "sk-ant-test";
        world.transport->reply(200, cloudReply(""));
        world.ask("hello there");
        QVERIFY(world.settled());
        QCOMPARE(world.controller->answer(), std::string("No answer."));
        QVERIFY(!world.controller->errorText());

        world.transport->fail = ScriptedHTTPTransport::Fail::cancelled;
        world.ask("hello again");
        QVERIFY(world.settled());
        QCOMPARE(world.controller->errorText(), std::optional<std::string>("Stopped."));
        QVERIFY(world.controller->answer().empty());
    }

    void onLinuxTheSystemsModelOpensNoSession() {
        auto counting = std::make_shared<CountingLanguageModel>();
        World world(counting);
        AgentsModel agents;
        APIKeySettings key;
        // The ladder as the application reads it, from the system's model.
        world.ladder = AnswerLadderProvider::current(*counting, agents, key);
        QCOMPARE(world.ladder.foundationModel, FoundationModelState::deviceNotEligible);
        world.ask("hello there");
        QVERIFY(world.controller->noMatch());

        // With the key on and stored, open questions go to the key.
        key.setEnabled(true);
        key.setHasKey(true);
        world.ladder = AnswerLadderProvider::current(*counting, agents, key);
        world.key = "sk-ant-test";
        world.transport->then(200, cloudToolUse());
        world.transport->then(200, cloudReply("Apps answer."));
        world.ask("hello again");
        QVERIFY(world.settled());
        QCOMPARE(world.controller->source(), std::optional<LadderRung>(LadderRung::apiKey));
        QCOMPARE(world.controller->remoteCalls().size(), std::size_t(1));

        // Forcing the on-device rung finds it unavailable.
        world.controller->runOpenQuestion("hello again", LadderRung::appleIntelligence);
        QVERIFY(world.controller->noMatch());
        QCOMPARE(counting->sessionsAsked(), 0);
        QCOMPARE(counting->sessionsMade(), 0);
    }

    // Before any detection of the AI clients, the section's appearance starts
    // one and reads the ladder again once it is in, so that the hand-off
    // offers the connected client the first time; later appearances detect
    // nothing more, and a detection that another caller started is waited for.
    void theFirstAppearanceDetectsTheClientsBeforeTheHandOffShows() {
        for (const bool startedElsewhere : {false, true}) {
            World world(World::NoController{});
            auto detections = std::make_shared<std::atomic<int>>(0);
            AgentsServices agentServices = AgentsServices::system();
            agentServices.detect = [detections](AgentClientID client, const AgentEnvironment&) {
                ++*detections;
                AgentClientDetection found;
                found.client = client;
                found.installed = true;
                found.configured = client == AgentClientID::cursor ? AgentConfiguredState::yes : AgentConfiguredState::no;
                return found;
            };
            agentServices.runningStarts = [](AgentClientID, const AgentEnvironment&) { return std::vector<double>{}; };
            agentServices.pool = &world.pool;
            AgentsModel agents(AgentEnvironment::make(world.index.home), world.defaults.defaults(), agentServices);
            const int clients = static_cast<int>(agents.environment().clients().size());
            QVERIFY(clients > 0);
            auto model = std::make_shared<CountingLanguageModel>();
            APIKeySettings key;
            AskControllerServices services = world.services();
            services.ladder = [&] { return AnswerLadderProvider::current(*model, agents, key); };
            services.agents = &agents;
            AskController controller(*world.state, std::move(services));
            if (startedElsewhere) agents.refresh();
            QVERIFY(controller.ladder().handoffClients.empty());

            controller.appear();
            QVERIFY(QTest::qWaitFor([&] { return !controller.ladder().handoffClients.empty(); }, 30000));
            QCOMPARE(controller.ladder().handoffClients, std::vector<AgentClientID>{AgentClientID::cursor});
            QCOMPARE(detections->load(), clients);

            controller.leave();
            controller.appear();
            world.pool.waitForDone();
            QCoreApplication::processEvents();
            QCOMPARE(detections->load(), clients);
            QVERIFY(!agents.isRefreshing());
        }
    }

    void theLadderIsReadAgainOnEverySubmissionAndRun() {
        World world;
        world.ask("hello there");
        const int afterSubmit = world.ladderReads;
        QVERIFY(afterSubmit >= 1);
        // Switched on meanwhile: the next open-question run sees it.
        world.ladder = AnswerLadderState(FoundationModelState::deviceNotEligible, {}, true, true);
        world.key = "sk-ant-test";
        world.transport->reply(200, cloudReply("Now with the key."));
        world.controller->runOpenQuestion("hello there");
        QVERIFY(world.ladderReads > afterSubmit);
        QVERIFY(world.settled());
        QCOMPARE(world.controller->source(), std::optional<LadderRung>(LadderRung::apiKey));
        const int afterRun = world.ladderReads;
        world.ask("What is using the most space?");
        QVERIFY(world.ladderReads > afterRun);
        QVERIFY(world.settled());
    }

    void theSystemsClaudeHandOffOpensTheLinkAndCopiesNothing() {
        World world;
        LinkCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("claude"), &catcher, "open");
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        AskControllerServices services = AskControllerServices::system(world.index.home);
        services.pool = &world.pool;
        services.filters = world.filters.get();
        AskController controller(*world.state, std::move(services));
        controller.handoff("What is big?", AgentClientID::claudeDesktop);
        QDesktopServices::unsetUrlHandler(QStringLiteral("claude"));
        QCOMPARE(catcher.links.size(), 1);
        const QString link = catcher.links[0].toString(QUrl::FullyEncoded);
        QVERIFY(link.startsWith(QStringLiteral("claude://")));
        QVERIFY(link.contains(QStringLiteral("/new?q=Use%20the%20Velmora%20connector")));
        // Only unreserved characters stand as they are.
        QVERIFY(link.contains(QStringLiteral("What%20is%20big%3F")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    void handoffs() {
        World world;
        const std::string question = "What is in my Downloads?";
        world.controller->handoff(question, AgentClientID::claudeDesktop);
        QCOMPARE(world.opened.size(), std::size_t(1));
        QVERIFY(world.opened[0]
                    .toString(QUrl::FullyEncoded)
                    .contains(QStringLiteral("/new?q=Use%20the%20Velmora")));
        QVERIFY(world.copied.empty());

        world.controller->handoff(question, AgentClientID::cursor);
        QCOMPARE(world.copied.size(), std::size_t(1));
        QVERIFY(world.copied[0].endsWith(QStringLiteral("My question: What is in my Downloads?")));
        QVERIFY(world.launcher->started.empty());  // no application found: copy only

        TempDir dir;
        writeFile(dir / "cursor.desktop", "[Desktop Entry]\nExec=/usr/bin/cursor %F\n");
        world.applications[AgentClientID::cursor] = dir / "cursor.desktop";
        world.controller->handoff(question, AgentClientID::cursor);
        QCOMPARE(world.copied.size(), std::size_t(2));
        QCOMPARE(world.launcher->started.size(), std::size_t(1));
        QCOMPARE(world.launcher->started[0], std::vector<std::string>{"/usr/bin/cursor"});
        QCOMPARE(world.opened.size(), std::size_t(1));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AskController", velmora::test::AskControllerTests)
#include "AskControllerTests.moc"
