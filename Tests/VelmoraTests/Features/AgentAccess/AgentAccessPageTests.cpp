// What the Agent access page derives: the status → pill and main-button
// table, the test-result line and its help, the connection method per
// client, the server command checked at every reading, the manual setup's
// caption and snippet, and the copy feedback on a test clock; and, end to
// end over a temporary HOME with the test build's velmora-mcp, connecting
// Windsurf through the confirmation (the entry written, a backup beside it,
// the card connected and its automatic test passed).
#include <filesystem>
#include <fstream>

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Agents/AgentClientDetector.hpp"
#include "Agents/ConfigFileWriter.hpp"
#include "Features/AgentAccess/AgentAccessPage.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Features/AgentAccess/ConfirmAgentActionController.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "Platform/DesktopEntryLauncher.hpp"
#include "Platform/UserDefaults.hpp"
#include "TestBuildPaths.hpp"

// Drives a real AgentsModel and AgentAccessPage over temporary folders, a private thread pool and
// a hand-advanced clock. PageWorld gives the model and the page closures over the same command
// path, so changing the file at that path changes what both report. The model works on the pool
// and hands results back through posted events, so a test calls settle() after refresh() or
// confirm() and before it reads a card. The fixed tables are checked without a world, through the
// page's static functions. The last test follows the whole path, from detection through the
// confirmation sheet and the config write to the server's answer.
Q_DECLARE_METATYPE(velmora::AgentClientStatus)
Q_DECLARE_METATYPE(velmora::AgentClientID)

namespace velmora::test {

namespace {

namespace fs = std::filesystem;
using Status = AgentClientStatus;
using ID = AgentClientID;

// Returns the file's bytes with no newline translation, so a comparison with it is exact. A
// missing file reads as an empty string, because a stream that did not open is at its end at once.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Members are destroyed in reverse order, so the page goes before the model it points to, and both
// go before the pool, the clock and the folders they use. Keep that order when adding members.
struct PageWorld {
    TempHome home;
    TempDir dir;
    QThreadPool pool;
    TestClock clock;
    // Built from dir, which therefore has to be declared above it. No file is created here, so a
    // new world starts without a server.
    fs::path command = dir.path() / "bin/velmora-mcp";
    std::vector<std::string> copied;
    std::unique_ptr<AgentsModel> agents;
    AgentAccessPage page;

    // Starts from the system services and replaces the ones whose answers would depend on this
    // machine. The closures capture this, so the world has to stay where it was built.
    explicit PageWorld(std::optional<fs::path> server = std::nullopt) {
        if (server) command = *server;
        AgentsServices services = AgentsServices::system();
        // Detection itself is the real one, over the environment given below. Its name predicate
        // answers false to whatever it is asked, so programs on the machine running the tests
        // cannot make a client look installed that way.
        services.detect = [](ID client, const AgentEnvironment& environment) {
            return AgentClientDetector::detect(
                client, environment, [](std::string_view) { return false; }, ConfigFileSystem::system());
        };
        // No start times of running programs. The end-to-end test expects "Connected" after the
        // edit, and a client open on this machine must not turn that into a wait for a restart.
        services.runningStarts = [](ID, const AgentEnvironment&) { return std::vector<double>{}; };
        // Reads the member at call time instead of copying it, and the page's closure below does
        // the same, so model and page cannot disagree about the path.
        services.command = [this] { return command; };
        services.mcpbURL = [] { return std::optional<fs::path>{}; };
        services.pool = &pool;
        // Made in the body because its services have to be filled in first. The applications
        // folder given here is where a test puts a desktop entry to make a client installed.
        agents = std::make_unique<AgentsModel>(
            AgentEnvironment::make(home.path(), std::vector<fs::path>{dir.path() / "data/applications"},
                                   home.path() / ".config"),
            UserDefaults(dir.path() / "defaults.json"), std::move(services));
        AgentAccessPage::Services pageServices;
        pageServices.command = [this] { return command; };
        // Collects what would go to the clipboard, so a test can count the copies and compare the
        // last text.
        pageServices.copyText = [this](const std::string& text) { copied.push_back(text); };
        // "Copied" ends only when a test advances this clock, which lets the limits be checked to
        // the millisecond without waiting.
        pageServices.schedule = clock.schedule();
        page.setServices(std::move(pageServices));
        page.setAgents(agents.get());
    }
    // Tasks still in the pool may call closures that use this world. They are finished and their
    // events delivered while the model and page still exist; the pool's own destructor would wait
    // too, but only after both are gone.
    ~PageWorld() {
        pool.waitForDone();
        QCoreApplication::sendPostedEvents();
    }
    // Waits up to a minute for refreshes and client tests to end. QVERIFY returns from this helper
    // only, so on a time-out the test is marked failed but its next lines still run.
    void settle() {
        QVERIFY(QTest::qWaitFor(
            [&] {
                // One round is not always enough: finished tasks post events, and delivering those
                // can start new tasks. The second wait catches tasks started by this delivery, and
                // the next round delivers their results.
                pool.waitForDone();
                QCoreApplication::sendPostedEvents();
                pool.waitForDone();
                // An idle pool is not sufficient, since a result may still be waiting as an event.
                // The model's own flags clear only once it has taken the result, and the testing
                // flag covers the automatic test after connecting.
                return pool.activeThreadCount() == 0 && !agents->isRefreshing() &&
                       std::none_of(agents->states().begin(), agents->states().end(),
                                    [](const auto& each) { return each.second.testing; });
            },
            60000));
    }
    // Finds the card by the client's raw value. With no match the map is empty, so later lookups
    // give empty text or false and the comparison in the test fails there.
    QVariantMap card(ID client) const {
        for (const auto& each : page.cards()) {
            const auto map = each.toMap();
            if (map[QStringLiteral("client")].toString() == QString::fromUtf8(AgentClients::rawValue(client).data())) return map;
        }
        return {};
    }
};

}  // namespace

class AgentAccessPageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The number of decimals depends on the seconds before rounding, with the limit at ten: 0.4213
    // is shown as 0.42, while 12.4 is shown as 12.
    void testResultLines_data() {
        QTest::addColumn<int>("tools");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("help");
        QTest::newRow("two decimals") << 17 << 0.4213 << QStringLiteral("17 tools \u00b7 0.42 s")
                                      << QStringLiteral("Test passed: 17 tools, overview in 0.42 s");
        // 9.999 is below ten, so it keeps two decimals and rounds up to "10.00"; exactly 10.0 in
        // the next row gives "10". Choosing the format after rounding would break this row.
        QTest::newRow("still below ten") << 17 << 9.999 << QStringLiteral("17 tools \u00b7 10.00 s")
                                         << QStringLiteral("Test passed: 17 tools, overview in 10.00 s");
        QTest::newRow("ten and over") << 17 << 10.0 << QStringLiteral("17 tools \u00b7 10 s")
                                      << QStringLiteral("Test passed: 17 tools, overview in 10 s");
        // The count has no thousands separator: 1234, not 1,234.
        QTest::newRow("a plain count") << 1234 << 12.4 << QStringLiteral("1234 tools \u00b7 12 s")
                                       << QStringLiteral("Test passed: 1234 tools, overview in 12 s");
    }
    void testResultLines() {
        QFETCH(int, tools);
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QFETCH(QString, help);
        // The third value is a second larger than the one to be shown, so a line built from the
        // wrong duration fails: 1.42 instead of 0.42 in the first row.
        const MCPProbeResult result{tools, seconds, seconds + 1, std::nullopt};
        QCOMPARE(QString::fromStdString(AgentAccessPage::testResultText(result)), text);
        QCOMPARE(QString::fromStdString(AgentAccessPage::testResultHelp(result)), help);
    }

    // The last two columns are the button's enabled state with and without a server. The primary
    // style goes to the two statuses where connecting is the next step, notConnected and
    // checkInClient.
    void statusPillsAndMainButtons_data() {
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("primary");
        QTest::addColumn<bool>("enabledWithServer");
        QTest::addColumn<bool>("enabledWithout");
        // The button still reads "Connect" but stays disabled even with a server, because there is
        // no client to connect.
        QTest::newRow("not installed") << Status::notInstalled << QStringLiteral("Not installed") << QStringLiteral("grey") << QStringLiteral("") << QStringLiteral("Connect") << false
                                       << false << false;
        QTest::newRow("not connected") << Status::notConnected << QStringLiteral("Not connected") << QStringLiteral("grey") << QStringLiteral("") << QStringLiteral("Connect") << true
                                       << true << false;
        QTest::newRow("connected") << Status::connected << QStringLiteral("Connected") << QStringLiteral("ok") << QStringLiteral("checkmark") << QStringLiteral("Test") << false << true
                                   << false;
        QTest::newRow("needs restart") << Status::needsRestart << QStringLiteral("Restart Windsurf") << QStringLiteral("warn") << QStringLiteral("arrow.clockwise")
                                       << QStringLiteral("Test") << false << true << false;
        QTest::newRow("testing") << Status::testing << QStringLiteral("Testing") << QStringLiteral("blue") << QStringLiteral("") << QStringLiteral("Testing") << false << false
                                 << false;
        QTest::newRow("check in the client") << Status::checkInClient << QStringLiteral("Check in Windsurf") << QStringLiteral("blue") << QStringLiteral("")
                                             << QStringLiteral("Connect") << true << true << false;
        // The one status whose button works without a server: copying a snippet does not need the
        // command to exist.
        QTest::newRow("manual") << Status::manual << QStringLiteral("Manual") << QStringLiteral("grey") << QStringLiteral("") << QStringLiteral("Copy") << false << true << true;
    }
    void statusPillsAndMainButtons() {
        QFETCH(Status, status);
        QFETCH(QString, pill);
        QFETCH(QString, tone);
        QFETCH(QString, symbol);
        QFETCH(QString, button);
        QFETCH(bool, primary);
        QFETCH(bool, enabledWithServer);
        QFETCH(bool, enabledWithout);
        // The client matters only for the texts that name it, "Restart Windsurf" and "Check in
        // Windsurf"; the other rows have fixed texts.
        const auto shown = AgentAccessPage::statusPill(status, ID::windsurf);
        QCOMPARE(shown[QStringLiteral("text")].toString(), pill);
        QCOMPARE(shown[QStringLiteral("tone")].toString(), tone);
        QCOMPARE(shown[QStringLiteral("symbol")].toString(), symbol);
        const auto ready = AgentAccessPage::mainButton(status, true);
        QCOMPARE(ready[QStringLiteral("text")].toString(), button);
        QCOMPARE(ready[QStringLiteral("primary")].toBool(), primary);
        QCOMPARE(ready[QStringLiteral("enabled")].toBool(), enabledWithServer);
        // Same status, only the server flag changed, so a difference in enabled comes from the
        // server alone.
        QCOMPARE(AgentAccessPage::mainButton(status, false)[QStringLiteral("enabled")].toBool(), enabledWithout);
    }

    void methodsPerClient() {
        const std::vector<std::pair<ID, std::string>> expected = {
            {ID::claudeCode, "claude mcp add"},
            {ID::cursor, "Cursor install link"},
            {ID::vscode, "VS Code install link"},
            {ID::raycast, "Raycast install link"},
            {ID::zed, "Copy snippet"},
            {ID::claudeDesktop, "Config file, backed up first"},
            {ID::codex, "Config file, backed up first"},
            {ID::windsurf, "Config file, backed up first"},
        };
        for (const auto& [client, text] : expected) QCOMPARE(AgentAccessPage::method(client, false), text);
        // The flag changes the answer for the same client: with false, Claude Desktop is in the
        // list above as a config-file edit.
        QCOMPARE(AgentAccessPage::method(ID::claudeDesktop, true), std::string("Claude extension (.mcpb)"));
        // The tools table: 17 names, reading tools first.
        const auto& tools = AgentAccessPage::toolTable();
        QCOMPARE(tools.size(), std::size_t(17));
        QCOMPARE(std::string(tools.front().name), std::string("get_storage_overview"));
        // Index 14 is the third from the end of the 17, so this row and the last one pin where the
        // reading tools stop.
        QCOMPARE(std::string(tools[14].kind), std::string("preview"));
        QCOMPARE(std::string(tools.back().name), std::string("start_scan"));
        QCOMPARE(std::string(tools.back().kind), std::string("scan"));
    }

    // One page is asked again after each change on disk with no refresh between, so an answer
    // remembered from an earlier reading would fail here.
    void theServerCommandIsCheckedAtEachReading() {
        PageWorld world;
        QVERIFY(!world.page.serverReady());
        QCOMPARE(world.page.serverPill()[QStringLiteral("text")].toString(), QStringLiteral("server not built"));
        writeFile(world.command, "#!/bin/sh\n");
        QVERIFY(!world.page.serverReady());  // not executable
        fs::permissions(world.command, fs::perms(0755));
        QVERIFY(world.page.serverReady());
        QCOMPARE(world.page.serverPill()[QStringLiteral("text")].toString(), QStringLiteral("server ready"));
        QCOMPARE(world.page.serverPill()[QStringLiteral("tone")].toString(), QStringLiteral("ok"));
        // The file has to go first, since a directory cannot be created where a regular file
        // stands. A directory normally has execute bits too, so a check of permissions alone would
        // accept it.
        fs::remove(world.command);
        fs::create_directories(world.command);
        QVERIFY(!world.page.serverReady());  // a folder is no command
    }

    void manualSetupAndCopyFeedback() {
        PageWorld world;
        QCOMPARE(world.page.manualClient(), QStringLiteral("claudeCode"));
        // Claude Code is set up by a command line, not by editing a file, so there is no path to
        // name in the caption.
        QCOMPARE(world.page.manualCaption(), QString());
        QVERIFY(world.page.manualSnippet().startsWith(QStringLiteral("claude mcp add")));
        world.page.setManualClient(QStringLiteral("vscode"));
        QCOMPARE(world.page.manualCaption(), QStringLiteral("~/.config/Code/User/mcp.json"));
        QVERIFY(world.page.manualSnippet().contains(QStringLiteral("\"servers\"")));
        // The snippet carries the command's full path although no file exists there in this world,
        // so the text does not depend on the server being ready.
        QVERIFY(world.page.manualSnippet().contains(QString::fromStdString(world.command.string())));

        // Pressed twice a second apart: "Copy" again two seconds after the first press.
        world.page.copySnippet();
        world.clock.advance(std::chrono::seconds(1));
        world.page.copySnippet();
        QVERIFY(world.page.copiedSnippet());
        // 1 s and 999 ms make 1.999 s after the first press, still inside the two seconds. The
        // next millisecond reaches 2.000 s and ends the feedback, so the second press copied again
        // without extending it.
        world.clock.advance(std::chrono::milliseconds(999));
        QVERIFY(world.page.copiedSnippet());
        world.clock.advance(std::chrono::milliseconds(1));
        QVERIFY(!world.page.copiedSnippet());
        QCOMPARE(world.copied.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(world.copied.back()), world.page.manualSnippet());
        // Choosing another client resets "Copied" at once; the path's feedback is its own.
        world.page.copySnippet();
        world.page.copyPath();
        world.page.setManualClient(QStringLiteral("codex"));
        QVERIFY(!world.page.copiedSnippet());
        QVERIFY(world.page.copiedPath());
        // The path was copied after the snippet, so it is the last entry, and it is the bare
        // command without quotes or other text.
        QCOMPARE(world.copied.back(), world.command.string());
        world.clock.advance(std::chrono::seconds(2));
        QVERIFY(!world.page.copiedPath());
    }

    // Takes the route a user takes: the page asks, the sheet confirms, the model writes and then
    // tests. The files are read back from disk, so the result does not rest on the model's own
    // word.
    void connectingWindsurfEndToEnd() {
        PageWorld world(fs::path(VELMORA_MCP_BINARY));
        const fs::path config = world.home.path() / ".codeium/windsurf/mcp_config.json";
        // This entry is what makes Windsurf count as installed; without it the card would read
        // "Not installed". The program it names does not exist, so no real editor can be started
        // from it.
        writeFile(world.dir.path() / "data/applications/windsurf.desktop",
                  "[Desktop Entry]\nType=Application\nName=Windsurf\nExec=/nonexistent/windsurf %U\n");
        // A server of the user's own is already in the file. The edit has to add beside it, and
        // the backup has to match this exact text.
        const std::string before = R"({"mcpServers":{"github":{"command":"npx"}}})";
        writeFile(config, before);
        // The server answers the automatic test's overview from a scan in the home's index.
        writeFile(world.home.path() / "Documents/report.txt", std::string(5000, 'r'));
        // The scan has to finish before confirm(), because confirming starts the automatic test
        // that reads its index.
        const auto scanned = runProgram(VELMORA_SCAN_BINARY, {"scan", (world.home.path() / "Documents").string()});
        QVERIFY2(scanned.exitCode == 0, scanned.err.c_str());
        // The desktop entry and the config were written after the model was made, so it has to
        // look again before the card can be read.
        world.agents->refresh();
        world.settle();
        QVERIFY(world.page.serverReady());
        QCOMPARE(world.card(ID::windsurf)[QStringLiteral("pill")].toMap()[QStringLiteral("text")].toString(), QStringLiteral("Not connected"));

        // The sheet has to exist before the button is pressed, since the press only asks for a
        // confirmation and the sheet is what takes the request.
        ConfirmAgentActionController sheet(*world.agents, DesktopEntryLauncher::system(world.home.path()));
        world.page.pressMain(QStringLiteral("windsurf"));
        QVERIFY(sheet.shown());
        const auto content = sheet.content();
        QCOMPARE(content[QStringLiteral("kind")].toString(), QStringLiteral("edit"));
        QVERIFY(!content[QStringLiteral("rows")].toList().isEmpty());
        // Starts the write and then the automatic test. settle() waits for both, as the client
        // counts as testing until the server has answered.
        sheet.confirm();
        world.settle();

        const auto written = nlohmann::json::parse(readText(config));
        QCOMPARE(written["mcpServers"]["velmora"]["command"].get<std::string>(), std::string(VELMORA_MCP_BINARY));
        QVERIFY(written["mcpServers"].contains("github"));
        // Compared as text, not as parsed JSON, so a backup that was reformatted on the way would
        // fail.
        QCOMPARE(readText(ConfigFileWriter::backupURL(config)), before);
        const auto card = world.card(ID::windsurf);
        QCOMPARE(card[QStringLiteral("pill")].toMap()[QStringLiteral("text")].toString(), QStringLiteral("Connected"));
        // The help text is printed on failure, because it says why the server's test did not pass.
        QVERIFY2(card[QStringLiteral("result")].toMap()[QStringLiteral("passed")].toBool(),
                 qPrintable(card[QStringLiteral("result")].toMap()[QStringLiteral("help")].toString()));
        // Checks the form only, since the time differs from run to run.
        QVERIFY(card[QStringLiteral("result")].toMap()[QStringLiteral("text")].toString().contains(QStringLiteral(" tools \u00b7 ")));
    }
};

VELMORA_APP_TEST("AgentAccessPage", AgentAccessPageTests)

}  // namespace velmora::test

#include "AgentAccessPageTests.moc"
