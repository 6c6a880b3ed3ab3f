// The confirmation sheet's controller: the content as drawn (an empty diff
// line as one space, a fold's text, bytes that are not UTF-8 as U+FFFD, the
// longest line's length, the pills with their helps), and over a model on a
// fixture home: the content made once per request, Cancel dropping it with
// nothing written, Confirm writing the edit, a step in the client starting
// the client's desktop entry through the launcher and performing nothing.
#include <QSignalSpy>
#include <QTest>

#include "Agents/AgentClientDetector.hpp"
#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Features/AgentAccess/ConfirmAgentActionController.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "Platform/DesktopEntryLauncher.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

class RecordingLauncher final : public DesktopEntryLauncher {
public:
    bool start(const std::vector<std::string>& words) const override {
        started.push_back(words);
        return true;
    }
    mutable std::vector<std::vector<std::string>> started;
};

struct SheetWorld {
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    TestClock clock;
    fs::path home = dir.path() / "home";
    fs::path apps = dir.path() / "applications";
    std::unique_ptr<AgentsModel> model;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();

    SheetWorld() {
        fs::create_directories(apps);
        auto environment = AgentEnvironment::make(home, std::vector<fs::path>{apps}, dir.path() / "config");
        AgentsServices services = AgentsServices::system();
        services.detect = [](AgentClientID client, const AgentEnvironment& env) {
            return AgentClientDetector::detect(
                client, env, [](std::string_view) { return false; }, ConfigFileSystem::system());
        };
        services.runningStarts = [](AgentClientID, const AgentEnvironment&) { return std::vector<double>{}; };
        services.runCommand = [](const std::string&, double) { return LoginShell::Output{}; };
        services.probe = [](const std::string&, double) {
            return MCPProbe::Outcome(MCPProbeError::launchFailed("no server"));
        };
        services.command = [this] { return dir.path() / "bin/velmora-mcp"; };
        services.mcpbURL = [] { return std::optional<fs::path>{}; };
        services.schedule = clock.schedule();
        services.pool = &pool;
        model = std::make_unique<AgentsModel>(environment, files.defaults(), services);
    }
    ~SheetWorld() {
        pool.waitForDone();
        QCoreApplication::sendPostedEvents();
    }
};

ConfirmAgentActionContent editOf(std::vector<DiffLine> lines) {
    ConfirmAgentActionContent content;
    content.kind = ConfirmAgentActionContent::Kind::edit;
    content.lines = std::move(lines);
    content.rows = DiffRows::make(content.lines);
    content.pills = {{"backup first", "grey", "doc.on.doc", "~/a.json.velmora-backup"}};
    return content;
}

QStringList texts(const QVariantMap& described) {
    QStringList out;
    for (const auto& row : described.value(QStringLiteral("rows")).toList()) {
        const auto map = row.toMap();
        out.push_back(map.value(QStringLiteral("kind")).toString() + QLatin1Char('|') +
                      map.value(QStringLiteral("marker")).toString() + QLatin1Char('|') +
                      map.value(QStringLiteral("text")).toString());
    }
    return out;
}

}  // namespace

class ConfirmAgentActionControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theContentAsDrawn() {
        using K = DiffLine::Kind;
        std::vector<DiffLine> lines{
            {K::removed, "\"a\": \xff\xfe"}, {K::added, ""}, {K::added, "twelve chars"}};
        for (int i = 0; i < 8; ++i) lines.push_back({K::same, "s"});
        const auto described = ConfirmAgentActionController::describe(editOf(lines));
        QCOMPARE(
            texts(described),
            (QStringList{QStringLiteral("removed|\u2212|\"a\": \uFFFD\uFFFD"), QStringLiteral("added|+| "),
                         QStringLiteral("added|+|twelve chars"), QStringLiteral("same| |s"),
                         QStringLiteral("same| |s"), QStringLiteral("fold||\u22EF 6 unchanged")}));
        QCOMPARE(described.value(QStringLiteral("longestLine")).toInt(), 12);
        QCOMPARE(described.value(QStringLiteral("kind")).toString(), QStringLiteral("edit"));
        const auto pill = described.value(QStringLiteral("pills")).toList().value(0).toMap();
        QCOMPARE(pill.value(QStringLiteral("symbol")).toString(), QStringLiteral("doc.on.doc"));
        QCOMPARE(pill.value(QStringLiteral("help")).toString(), QStringLiteral("~/a.json.velmora-backup"));
        QCOMPARE(ConfirmAgentActionController::describe({}).value(QStringLiteral("kind")).toString(),
                 QStringLiteral("none"));
    }

    void theAnswersOverTheModel() {
        SheetWorld world;
        ConfirmAgentActionController sheet(*world.model, world.launcher);
        QVERIFY(!sheet.shown());
        QSignalSpy changes(&sheet, &ConfirmAgentActionController::changed);

        world.model->requestConnect(AgentClientID::windsurf);
        QVERIFY(sheet.shown());
        QCOMPARE(changes.size(), 1);
        QCOMPARE(sheet.client(), QStringLiteral("windsurf"));
        QCOMPARE(sheet.content().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Connect Windsurf"));
        const QString first = sheet.requestId();

        // Cancel: nothing written, the sheet goes.
        sheet.cancel();
        QVERIFY(!sheet.shown());
        QVERIFY(!world.model->pending());
        const fs::path config = world.home / ".codeium/windsurf/mcp_config.json";
        QVERIFY(!fs::exists(config));

        // A new request is a new content; Confirm writes the edit.
        world.model->requestConnect(AgentClientID::windsurf);
        QVERIFY(sheet.requestId() != first);
        sheet.confirm();
        QVERIFY(!world.model->pending());
        QVERIFY(fs::exists(config));

        // Confirm with no request performs nothing.
        fs::remove(config);
        sheet.confirm();
        QVERIFY(!fs::exists(config));
        world.pool.waitForDone();
        QCoreApplication::sendPostedEvents();
    }

    void aStepInTheClient() {
        SheetWorld world;
        ConfirmAgentActionController sheet(*world.model, world.launcher);
        writeFile(world.dir.path() / "config/zed/settings.json", R"({"context_servers":{"velmora":{}}})");
        // Not installed: the request goes, nothing starts.
        world.model->requestDisconnect(AgentClientID::zed);
        QCOMPARE(sheet.content().value(QStringLiteral("kind")).toString(), QStringLiteral("inClient"));
        sheet.confirm();
        QVERIFY(!world.model->pending());
        QVERIFY(world.launcher->started.empty());

        writeFile(world.apps / "dev.zed.Zed.desktop",
                  "[Desktop Entry]\nName=Zed\nExec=/opt/zed/bin/zed --new %U\n");
        world.model->requestDisconnect(AgentClientID::zed);
        sheet.confirm();
        QVERIFY(!world.model->pending());
        QCOMPARE(world.launcher->started,
                 (std::vector<std::vector<std::string>>{{"/opt/zed/bin/zed", "--new"}}));
        // Nothing performed: the entry stays.
        QVERIFY(readFile(world.dir.path() / "config/zed/settings.json").find("velmora") != std::string::npos);

        // The header's icon follows detection.
        QSignalSpy icon(&sheet, &ConfirmAgentActionController::appURLChanged);
        world.model->requestDisconnect(AgentClientID::zed);
        world.model->refresh();
        QVERIFY(QTest::qWaitFor([&] { return !sheet.appURL().isEmpty(); }, 30000));
        QCOMPARE(sheet.appURL(), QString::fromStdString((world.apps / "dev.zed.Zed.desktop").string()));
        QVERIFY(!icon.isEmpty());
        sheet.cancel();
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ConfirmAgentActionController", velmora::test::ConfirmAgentActionControllerTests)
#include "ConfirmAgentActionControllerTests.moc"
