// The explain panel's answers over a real state on the scanned fixture home,
// with a scripted on-device model, a scripted transport and recorded
// hand-offs: every load ends with the on-device run when the model answers
// and the facts have a context (the drafts growing the text, the loader and
// a disabled "Claude" while it runs, its error under the kept text); none
// without a context, and on Linux's own model no session at all; a path
// changed during the run stops it and shows nothing of it; the key answer
// (open in full, no "Claude" button, the key only in its header) and its
// failure; the hand-offs to the desktop chat link and through the clipboard
// and a desktop entry.
#include <fstream>

#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Explain/ExplainItemPrompt.hpp"
#include "Features/AgentAccess/ScriptedAnswerServices.hpp"
#include "Features/Ask/AskControllerWorld.hpp"
#include "Features/Explain/ExplainPanelController.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Platform/OnDeviceModelError.hpp"

namespace velmora::test {

namespace {

using json = nlohmann::json;
const std::string& apiKey = ScriptedAnswerServices::apiKey;

ExplainFacts::Environment environment(const std::string& home) {
    ExplainFacts::Environment made;
    made.home = home;
    made.now = askworld::now;
    return made;
}

std::vector<json> growingDrafts() {
    return {json{{"summary", "Your documents."}},
            json{{"summary", "Your documents, kept by you."}, {"owner", "you"}},
            json{{"summary", "Your documents, kept by you."},
                 {"owner", "you"},
                 {"regenerable", "no"},
                 {"whatBreaks", "They are gone for good."},
                 {"confidence", "high"}}};
}

struct Panel {
    AskIndexFixture index;
    TempDefaults defaults;
    QThreadPool pool;
    std::unique_ptr<VelmoraAppState> state;
    ScriptedAnswerServices scripted;
    std::shared_ptr<ScriptedLanguageModel>& model = scripted.model;
    std::shared_ptr<ScriptedHTTPTransport>& transport = scripted.transport;
    std::shared_ptr<askworld::RecordingLauncher>& launcher = scripted.launcher;
    AgentsModel& agents = scripted.agents;
    std::vector<QUrl>& opened = scripted.opened;
    std::vector<QString>& copied = scripted.copied;
    std::map<AgentClientID, std::filesystem::path>& applications = scripted.applications;
    std::unique_ptr<ExplainPanelController> panel;

    explicit Panel(bool scanned = true, std::shared_ptr<const OnDeviceLanguageModel> systemModel = nullptr) {
        AppStateEnvironment stateEnvironment{defaults.defaults(), index.home, &pool, {}};
        stateEnvironment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(index.store, std::move(stateEnvironment));
        if (scanned) state->setCurrentScanId(std::string(AskIndexFixture::scanId));
        panel = std::make_unique<ExplainPanelController>(environment(index.home), scripted.services(systemModel));
        panel->setAppState(state.get());
    }
    ~Panel() {
        if (model->partialGate) model->partialGate->open();
        panel.reset();
        pool.waitForDone();
    }

    void useKey() { scripted.useKey(); }
    void open(const std::string& relative) {
        panel->setPath(QString::fromStdString(index.home + relative));
        panel->load();
    }
    bool waitIdle() {
        return QTest::qWaitFor([&] { return panel->loaded() && !panel->aiBusy(); }, 30000);
    }
    QVariantMap answer() const { return panel->answer(); }
};

QString text(const QVariantMap& answer) {
    return answer.value(QStringLiteral("text")).toString();
}

bool claudeEnabled(const QVariantMap& answer) {
    return answer.value(QStringLiteral("claude")).toMap().value(QStringLiteral("enabled")).toBool();
}

}  // namespace

class ExplainAnswerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theOnDeviceRunFollowsEveryLoad() {
        Panel world;
        world.useKey();
        world.model->partials = growingDrafts();
        world.model->partialGate = std::make_shared<ScriptGate>();
        world.model->partialGateAt = 1;
        world.panel->setStartExpanded(true);
        world.open("/Documents");
        // The run starts once the facts land on this thread; then it waits at the gate.
        QVERIFY(QTest::qWaitFor([&] { return world.panel->loaded(); }, 30000));
        QVERIFY(world.model->partialGate->waitReached());
        // The first draft lands; the loader shows and "Claude" waits.
        QVERIFY(QTest::qWaitFor([&] { return text(world.answer()) == QStringLiteral("Your documents."); },
                                30000));
        QVERIFY(world.panel->aiBusy() == InvestigationSummarySource::appleIntelligence);
        QVERIFY(world.answer().value(QStringLiteral("busy")).toBool());
        QVERIFY(!claudeEnabled(world.answer()));
        world.panel->explainWithClaude();  // disabled while a model works
        QVERIFY(world.transport->sent().empty());

        world.model->partialGate->open();
        QVERIFY(world.waitIdle());
        QCOMPARE(text(world.answer()), QStringLiteral("Your documents, kept by you."));
        QCOMPARE(*world.panel->draft().confidence, std::string("high"));
        QVERIFY(claudeEnabled(world.answer()));
        QVERIFY(!world.panel->aiError());
        // Open after the load: what, inside, safe, never the answer; its rows only once opened.
        QVERIFY(!world.panel->openList().contains(QStringLiteral("ai")));
        QVERIFY(world.answer().value(QStringLiteral("rows")).toList().isEmpty());
        world.panel->toggle(QStringLiteral("ai"));
        QCOMPARE(world.answer().value(QStringLiteral("rows")).toList().size(), 2);

        const auto records = world.model->records();
        QCOMPARE(records.size(), std::size_t(1));
        QVERIFY(records[0].tools.empty());
        QVERIFY(records[0].prompts[0].find("Documents") != std::string::npos);

        // A new load clears the draft and runs again.
        world.panel->load();
        QVERIFY(world.panel->draft() == ExplainDraft{});
        QVERIFY(world.waitIdle());
        QCOMPARE(world.model->sessionCount(), 2);
    }

    void anOnDeviceFailureKeepsTheText() {
        Panel world;
        world.model->partials = {growingDrafts()[0]};
        world.model->structureError =
            std::make_exception_ptr(OnDeviceModelError("blocked", OnDeviceModelError::Kind::guardrail));
        world.open("/Documents");
        QVERIFY(world.waitIdle());
        QVERIFY(QTest::qWaitFor([&] { return world.panel->aiError().has_value(); }, 30000));
        QCOMPARE(*world.panel->aiError(), std::string("Blocked by the on-device model's safety rules. Try plainer words."));
        QCOMPARE(text(world.answer()), QStringLiteral("Your documents."));
        QCOMPARE(world.answer().value(QStringLiteral("error")).toString(),
                 QStringLiteral("Blocked by the on-device model's safety rules. Try plainer words."));
    }

    void noRunWithoutAContextOrAModel() {
        // No scan: the facts have no context; the model is never asked.
        Panel unscanned(false);
        unscanned.useKey();
        unscanned.model->partials = growingDrafts();
        unscanned.open("/Documents");
        QVERIFY(unscanned.waitIdle());
        QVERIFY(!unscanned.panel->facts()->context);
        QCOMPARE(unscanned.model->sessionCount(), 0);
        const auto answer = unscanned.answer();
        QVERIFY(!answer.value(QStringLiteral("shimmer")).toBool());
        QVERIFY(!answer.value(QStringLiteral("hint")).toBool());
        QCOMPARE(text(answer), QString());
        unscanned.panel->explainWithClaude();  // "Claude" does nothing without a context
        QVERIFY(!unscanned.panel->aiBusy());
        QVERIFY(unscanned.transport->sent().empty());

        // The system's model on Linux: no session is even asked for.
        auto counting = std::make_shared<CountingLanguageModel>();
        Panel onLinux(true, counting);
        onLinux.open("/Documents");
        QVERIFY(onLinux.waitIdle());
        QVERIFY(onLinux.panel->facts()->context.has_value());
        onLinux.pool.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(counting->sessionsAsked(), 0);
        QVERIFY(!onLinux.panel->aiBusy());
        // No client, key off, no model: only the header and the hint.
        QVERIFY(onLinux.answer().value(QStringLiteral("hint")).toBool());
        QVERIFY(!onLinux.answer()
                     .value(QStringLiteral("claude"))
                     .toMap()
                     .value(QStringLiteral("shown"))
                     .toBool());
        QVERIFY(onLinux.answer().value(QStringLiteral("clients")).toList().isEmpty());
    }

    // The path changes while the run waits: it stops, its drafts never land,
    // and the new path's run shows alone.
    void aPathChangeStopsTheRun() {
        Panel world;
        world.model->partials = growingDrafts();
        world.model->partialGate = std::make_shared<ScriptGate>();
        world.model->partialGateAt = 1;
        world.open("/Documents");
        // The run starts once the facts land on this thread; then it waits at the gate.
        QVERIFY(QTest::qWaitFor([&] { return world.panel->loaded(); }, 30000));
        QVERIFY(world.model->partialGate->waitReached());
        QVERIFY(QTest::qWaitFor([&] { return !text(world.answer()).isEmpty(); }, 30000));
        world.open("/Music");
        QVERIFY(world.panel->draft() == ExplainDraft{});
        QVERIFY(!world.panel->aiBusy());
        QVERIFY(QTest::qWaitFor([&] { return world.model->sessionCount() == 2; }, 30000));
        world.model->partialGate->open();
        QVERIFY(world.waitIdle());
        world.pool.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(world.panel->facts()->path, world.index.home + "/Music");
        QVERIFY(!world.panel->aiError());  // the stopped run shows no "Stopped."
        QCOMPARE(*world.panel->draft().confidence, std::string("high"));
        const auto records = world.model->records();
        QVERIFY(records[1].prompts[0].find("Music") != std::string::npos);
    }

    void theKeyAnswer() {
        Panel world;
        world.model->state = FoundationModelState::deviceNotEligible;
        world.useKey();
        world.transport->reply(200, askworld::cloudReply("Your own documents; keep them."));
        world.open("/Documents");
        QVERIFY(world.waitIdle());
        QVERIFY(
            world.answer().value(QStringLiteral("claude")).toMap().value(QStringLiteral("shown")).toBool());
        world.panel->explainWithClaude();
        QVERIFY(world.panel->aiBusy() == InvestigationSummarySource::claude);
        QVERIFY(world.waitIdle());
        QCOMPARE(world.panel->aiText()->text, std::string("Your own documents; keep them."));
        QVERIFY(world.panel->openList().contains(QStringLiteral("ai")));
        const auto answer = world.answer();
        QCOMPARE(answer.value(QStringLiteral("caption")).toString(),
                 QString::fromStdString(ExplainItemPrompt::claudeLabel()));
        QVERIFY(!answer.value(QStringLiteral("claude")).toMap().value(QStringLiteral("shown")).toBool());
        QVERIFY(answer.value(QStringLiteral("rows")).toList().isEmpty());
        // The key travels in its header only.
        QVERIFY(world.scripted.keyOnlyInHeader());
        const auto sent = world.transport->sent();
        QCOMPARE(json::parse(sent[0].body).value("model", std::string()),
                 std::string(AnthropicAsk::defaultModel));

        // The next load clears the key answer; a failure then shows its sentence.
        world.transport->reply(401, R"({"error":{"message":"invalid x-api-key"}})");
        world.panel->load();
        QVERIFY(!world.panel->aiText());
        QVERIFY(world.waitIdle());
        world.panel->explainWithClaude();
        QVERIFY(world.waitIdle());
        QCOMPARE(QString::fromStdString(*world.panel->aiError()),
                 QStringLiteral(
                     "Anthropic did not accept your API key. Re-enter it in AI and agents, Your API key."));
        QVERIFY(!world.panel->aiText());
        QVERIFY(world.panel->aiError()->find(apiKey) == std::string::npos);
    }

    void aKeyAnswerForAnotherPathIsDropped() {
        Panel world;
        world.model->state = FoundationModelState::deviceNotEligible;
        world.useKey();
        world.transport->reply(200, askworld::cloudReply("About documents."));
        world.open("/Documents");
        QVERIFY(world.waitIdle());
        world.panel->explainWithClaude();
        world.open("/Music");  // before the answer comes back
        QVERIFY(QTest::qWaitFor([&] { return !world.panel->aiBusy() && world.panel->loaded(); }, 30000));
        world.pool.waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(!world.panel->aiText());
        QVERIFY(!world.panel->aiError());
    }

    void theHandOffs() {
        Panel world;
        TempDir apps;
        const auto desktopFile = apps.path() / "cursor.desktop";
        std::ofstream(desktopFile)
            << "[Desktop Entry]\nType=Application\nName=Cursor\nExec=/opt/cursor/cursor %F\n";
        world.applications[AgentClientID::cursor] = desktopFile;
        world.panel->setPath(QString::fromStdString(world.index.home + "/Documents"));
        const std::string prompt =
            ExplainItemPrompt::handoffPrompt(world.index.home + "/Documents", world.index.home);

        world.panel->handOff(QStringLiteral("claudeDesktop"));
        QCOMPARE(world.opened.size(), std::size_t(1));
        QVERIFY(world.copied.empty());
        QVERIFY(world.launcher->started.empty());

        world.panel->handOff(QStringLiteral("cursor"));
        QCOMPARE(world.copied, (std::vector<QString>{QString::fromStdString(prompt)}));
        QCOMPARE(world.launcher->started, (std::vector<std::vector<std::string>>{{"/opt/cursor/cursor"}}));

        // Not installed: only the clipboard; an unknown id does nothing.
        world.panel->handOff(QStringLiteral("vscode"));
        QCOMPARE(world.copied.size(), std::size_t(2));
        QCOMPARE(world.launcher->started.size(), std::size_t(1));
        world.panel->handOff(QStringLiteral("notepad"));
        QCOMPARE(world.copied.size(), std::size_t(2));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ExplainAnswer", velmora::test::ExplainAnswerTests)

#include "ExplainAnswerTests.moc"
