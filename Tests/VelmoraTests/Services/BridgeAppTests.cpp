// The real application serving the bridge: a real velmora-mcp talks to it
// through the socket in a temporary HOME over a fixture index. Agents read
// English while the application's numbers are German; a proposal opens the
// sheet and raises the window; an agent's scan shows in the scan list; stale,
// live and foreign sockets; two hidden starts at once; the command link; and
// SIGTERM while an agent's scan runs.
#include <signal.h>

#include <cctype>
#include <fstream>
#include <map>

#include <QTest>

#include <nlohmann/json.hpp>

#include "AppTestRegistry.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "RunningApp.hpp"
#include "ScanFixture.hpp"
#include "Services/Bridge/BridgeHost.hpp"
#include "Services/Bridge/StaleSocket.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

// Drives the application and velmora-mcp as separate processes that share one temporary home. Two
// of the tests first scan a fixture into the index that the application then opens. A session can
// reach the socket once the application has logged its listening line, so tests wait for that
// before they send requests. Outcomes are read from the session's answers, from the application's
// log, and from what is on disk after a process ended. The home is declared before the processes
// in each test, so it outlives them.
const QString listening = QStringLiteral("bridge listening on");

fs::path socketOf(const fs::path& home) {
    return home / ".velmora" / "run" / "velmora.sock";
}

// Has to match the application's log line word for word, path included; it is what a hidden start
// writes when it gives way to the copy that owns the socket.
QString ownedLine(const fs::path& home) {
    return QStringLiteral("bridge: another Velmora instance owns %1; not starting")
        .arg(QString::fromStdString(socketOf(home).string()));
}

// The fixture home scanned into the index the application will open.
void fixtureIndex(const fs::path& home) {
    writeFixtureHome(home);
    fs::create_directories(home / ".velmora");
    // Replaces the whole mode, so group and others have no access to the folder.
    fs::permissions(home / ".velmora", fs::perms::owner_all);
    // The store ends with this function, so the test has no store open on the index when the
    // application starts on it.
    IndexStore store(home / ".velmora" / "index.sqlite");
    workflowScan(store, "FIXTURE", home);
}

// One JSON-RPC request. dump() without an indent writes no line breaks, which matters because a
// session separates its requests by newlines.
std::string toolCall(int id, const std::string& name, const nlohmann::json& arguments) {
    return nlohmann::json{{"jsonrpc", "2.0"},
                          {"id", id},
                          {"method", "tools/call"},
                          {"params", {{"name", name}, {"arguments", arguments}}}}
        .dump();
}

// A session of velmora-mcp with these request lines; its answers by id.
struct MCPSession {
    ProgramResult result;
    std::map<int, nlohmann::json> answers;

    // Runs velmora-mcp to its end: the requests are its whole standard input, written in one go,
    // and the constructor returns after the program has exited or the time is up. Answers can then
    // be looked up in any order.
    MCPSession(const fs::path& home, const std::vector<std::string>& lines) {
        std::string input;
        for (const auto& line : lines) input += line + "\n";
        result = runProgram(VELMORA_MCP_BINARY, {}, {"HOME=" + home.string(), "LANG=de_DE.UTF-8"}, input,
                            std::chrono::seconds(120));
        // Qualified because the parameter of the same name hides the helper function.
        for (const auto& line : test::lines(result.out)) {
            // With false as the last argument a line that is not JSON gives a discarded value
            // instead of an exception, and the object check below skips it.
            auto answer = nlohmann::json::parse(line, nullptr, false);
            // Lines without an integer id, such as notifications, are passed over. Should an id
            // come twice, the later answer replaces the earlier one.
            if (answer.is_object() && answer.contains("id") && answer["id"].is_number_integer())
                answers[answer["id"].get<int>()] = answer;
        }
    }
    // The reference points into the session's answers, so the session must outlive it. Asking for
    // an id that got no answer adds an entry for it, which is why the method is not const.
    const nlohmann::json& structured(int id) { return answers[id]["result"]["structuredContent"]; }
};

// Whether the text holds a byte figure with a fraction written with `mark`.
bool hasFigure(const std::string& text, char mark) {
    // The bounds keep a character before the mark and two after it in range. In "1.5 GB" the mark
    // is at 1 between the digits 1 and 5, the digit run ends at 3, and " GB" is found there, so
    // '.' gives true and ',' gives false.
    for (std::size_t i = 1; i + 2 < text.size(); ++i) {
        if (text[i] != mark || !std::isdigit(static_cast<unsigned char>(text[i - 1])) ||
            !std::isdigit(static_cast<unsigned char>(text[i + 1])))
            continue;
        // Skips the whole fraction, so "1.25 MB" is recognised as well as "1.2 MB".
        std::size_t j = i + 1;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        // The unit is what makes it a byte figure: the "2.0" of the protocol version has none and
        // does not count. At the end of the text compare() sees an empty piece, which equals no
        // unit.
        for (const char* unit : {" KB", " MB", " GB"})
            if (text.compare(j, 3, unit) == 0) return true;
    }
    return false;
}

}  // namespace

// Qt Test runs each private slot as a test. Every slot makes its own home and its own processes,
// so none depends on another. A failed check returns from the slot at once, and the destructor of
// RunningApp then ends a child that still runs.
class BridgeAppTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One application serves three sessions in a row, and their order matters: the second proposal
    // is refused because the sheet of the first is still open, and the scan comes after both.
    void agentsReadEnglishAndTheirProposalsAndScansReachTheWindow() {
        TempDir home;
        fixtureIndex(home.path());
        auto environment = RunningApp::environment(home.path());
        environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        // LC_ALL overrides LANG, and LC_NUMERIC overrides it for numbers. If the machine set
        // either, the application might not write German figures and the check on the agent's text
        // would prove nothing.
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_NUMERIC"));
        RunningApp app(home.path(), {QStringLiteral("--mcp-bridge")}, environment);
        QVERIFY2(app.waitForLog(listening), qPrintable(app.log()));
        // A hidden start shows no window. Checking that here gives the later wait for the same
        // line its meaning, because the wait searches the whole log.
        QVERIFY(!app.logged(QStringLiteral("main window shown")));

        MCPSession session(home.path(),
                           {toolCall(1, "get_storage_overview", nlohmann::json::object()),
                            toolCall(2, "open_reclaim_in_app",
                                     {{"selectors", {"dev-cache:gradle"}}, {"scan_id", "FIXTURE"}})});
        QVERIFY2(session.result.exitCode == 0, session.result.err.c_str());
        // Shows that this session went through the socket to the running application.
        QVERIFY2(session.result.err.find("bridge: connected to the Velmora app at " +
                                         socketOf(home.path()).string()) != std::string::npos,
                 session.result.err.c_str());
        const std::string overview = session.answers[1].dump();
        QVERIFY2(session.answers[1]["result"]["isError"] == false, overview.c_str());
        // Both checks are needed: without a figure written with a point, the absence of one with a
        // comma would also hold for a text that has no figures at all.
        QVERIFY2(hasFigure(overview, '.'), overview.c_str());
        QVERIFY2(!hasFigure(overview, ','), overview.c_str());

        const auto& opened = session.structured(2);
        QVERIFY2(opened["status"] == "opened", session.answers[2].dump().c_str());
        QVERIFY(opened["item_count"].get<int>() >= 1);
        // The plan id from the agent's answer ties the log line to this very proposal.
        QVERIFY2(app.waitForLog(QStringLiteral("hand-off: opened plan %1 for review")
                                    .arg(QString::fromStdString(opened["plan_id"].get<std::string>()))),
                 qPrintable(app.log()));
        QVERIFY2(app.waitForLog(QStringLiteral("main window shown")), qPrintable(app.log()));

        // The next proposal finds the sheet open.
        MCPSession again(home.path(),
                         {toolCall(3, "open_reclaim_in_app", {{"selectors", {"dev-cache:npm"}}})});
        QVERIFY2(again.structured(3)["reason"] == "sheet_open", again.answers[3].dump().c_str());

        MCPSession scan(home.path(),
                        {toolCall(4, "start_scan",
                                  {{"confirm", true}, {"paths", {(home.path() / "Documents").string()}}})});
        const auto& started = scan.structured(4);
        QVERIFY2(started["status"] == "running", scan.answers[4].dump().c_str());
        const auto scanId = QString::fromStdString(started["scan_id"].get<std::string>());
        QVERIFY2(app.waitForLog(QStringLiteral("bridge: the scan list shows ") + scanId),
                 qPrintable(app.log()));

        // The exit code 0 means that the application handled SIGTERM and left by itself; a death
        // by the signal would give -1.
        QCOMPARE(app.terminate(), 0);
        // An orderly quit takes the socket file away.
        QCOMPARE(StaleSocket::kind(socketOf(home.path()).string()), StaleSocket::Kind::nothing);
        // Run from the build folder, the application leaves the command link alone.
        QVERIFY(!fs::exists(fs::symlink_status(home.path() / ".velmora" / "bin" / "velmora-mcp")));
        QVERIFY2(!app.logged(QStringLiteral("symlink:")), qPrintable(app.log()));
    }

    // The scan reads 40,000 files, about a second unloaded, so the signal
    // comes while it runs. A walk of the home folder notices the stop only
    // once it has read every folder: the quit joins the scan within its 2 s
    // bound, or, past the bound (a loaded machine), leaves without tearing
    // anything down. Either way the exit is clean and the index whole.
    void sigtermDuringAnAgentsScanQuitsCleanly() {
        TempDir home;
        fixtureIndex(home.path());
        // Written after the fixture scan, so these files are read by the agent's scan and not by
        // the preparation.
        for (int folder = 0; folder < 40; ++folder) {
            const auto bulk = home.path() / "bulk" / std::to_string(folder);
            fs::create_directories(bulk);
            // Each stream is a temporary that closes its file at once, so the loop holds one
            // descriptor at a time while it writes 40 x 1000 files.
            for (int file = 0; file < 1000; ++file) std::ofstream(bulk / std::to_string(file)).put('x');
        }
        RunningApp app(home.path(), {QStringLiteral("--mcp-bridge")});
        QVERIFY2(app.waitForLog(listening), qPrintable(app.log()));
        MCPSession scan(home.path(),
                        {toolCall(1, "start_scan", {{"confirm", true}, {"paths", {home.path().string()}}})});
        QVERIFY2(scan.structured(1)["status"] == "running", scan.answers[1].dump().c_str());
        const auto scanId = QString::fromStdString(scan.structured(1)["scan_id"].get<std::string>());
        QVERIFY2(app.waitForLog(QStringLiteral("scan %1 started").arg(scanId)), qPrintable(app.log()));
        // Had the scan finished already, the signal would not test a quit during a scan.
        QVERIFY2(!app.logged(QStringLiteral("scan %1 finished").arg(scanId)), qPrintable(app.log()));
        QCOMPARE(app.terminate(), 0);
        // The line break after "quit" keeps this from matching a line that goes on, such as one
        // that begins with "quitting".
        const bool joined = app.logged(QStringLiteral("scan %1 failed: Scan cancelled").arg(scanId)) &&
                            app.logged(QStringLiteral("[info] quit\n"));
        QVERIFY2(joined || app.logged(QStringLiteral("quitting without waiting for running work")),
                 qPrintable(app.log()));
        QVERIFY2(!app.logged(QStringLiteral("ERROR: AddressSanitizer")), qPrintable(app.log()));
        // Opening the index again and finding a scan in it shows that the file is still readable
        // after the quit; the fixture scan was recorded there beforehand.
        IndexStore store(home.path() / ".velmora" / "index.sqlite");
        QVERIFY(!ScanSummaryStore::allScans(store).empty());
    }

    // A plain second copy runs on without the bridge; a hidden one exits.
    void aSecondInstanceFindsTheSocketOwnedAndLeaves() {
        TempDir home;
        RunningApp first(home.path(), {});
        QVERIFY2(first.waitForLog(listening), qPrintable(first.log()));
        // The first copy may have logged its window already, so the later check compares counts
        // instead of looking for the line.
        const int shown = static_cast<int>(first.log().count(QStringLiteral("main window shown")));
        // Without the session bus the socket says who runs: the second start
        // asks that copy for its window over it and leaves.
        auto environment = RunningApp::environment(home.path());
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        // Removed together with the address because a D-Bus client can fall back to the bus socket
        // in the runtime folder.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        RunningApp second(home.path(), {}, environment);
        QCOMPARE(second.waitForExit(), 0);
        QVERIFY2(!second.logged(listening), qPrintable(second.log()));
        // Once the line is in the log, waitForLog returns straight away but still reads new
        // output. The count decides: with 1 noted before, it has to reach 2.
        QTRY_VERIFY_WITH_TIMEOUT(first.waitForLog(QStringLiteral("main window shown"), 100) &&
                                     first.log().count(QStringLiteral("main window shown")) > shown,
                                 30000);
        // A hidden start (which the session bus lets run) leaves at once.
        RunningApp hidden(home.path(), {QStringLiteral("--mcp-bridge")});
        QCOMPARE(hidden.waitForExit(), 0);
        QVERIFY2(hidden.logged(ownedLine(home.path())), qPrintable(hidden.log()));
        // Neither of the two later starts has disturbed the first copy's socket.
        QVERIFY(BridgeHost::isLive(socketOf(home.path()).string()));
        QCOMPARE(first.terminate(), 0);
        QCOMPARE(StaleSocket::kind(socketOf(home.path()).string()), StaleSocket::Kind::nothing);
    }

    // Either process may win the race for the socket, so the roles are assigned after one of them
    // has ended.
    void twoHiddenStartsTogetherLeaveOne() {
        TempDir home;
        RunningApp a(home.path(), {QStringLiteral("--mcp-bridge")});
        RunningApp b(home.path(), {QStringLiteral("--mcp-bridge")});
        QTRY_VERIFY_WITH_TIMEOUT(!a.running() || !b.running(), 120000);
        // If both had ended, this would pick a, and the checks on b as the serving copy would fail
        // further down.
        RunningApp& left = a.running() ? b : a;
        RunningApp& serving = a.running() ? a : b;
        QCOMPARE(left.waitForExit(), 0);
        QVERIFY2(left.logged(ownedLine(home.path())), qPrintable(left.log()));
        QVERIFY2(serving.waitForLog(listening), qPrintable(serving.log()));
        QVERIFY(BridgeHost::isLive(socketOf(home.path()).string()));
        QVERIFY(serving.running());
        QCOMPARE(serving.terminate(), 0);
    }

    // SIGKILL gives the application no chance to clean up, so its socket file stays behind without
    // a listener, and the next start has to tell that from a socket in use.
    void aSocketLeftByACrashIsRemovedAndServed() {
        TempDir home;
        RunningApp crashed(home.path(), {QStringLiteral("--mcp-bridge")});
        QVERIFY2(crashed.waitForLog(listening), qPrintable(crashed.log()));
        crashed.kill();
        const auto socket = socketOf(home.path()).string();
        // Together with the next check this sets the scene: the file is there, but nobody answers
        // on it.
        QCOMPARE(StaleSocket::kind(socket), StaleSocket::Kind::socket);
        QVERIFY(!BridgeHost::isLive(socket));

        RunningApp next(home.path(), {QStringLiteral("--mcp-bridge")});
        QVERIFY2(next.waitForLog(listening), qPrintable(next.log()));
        QVERIFY(BridgeHost::isLive(socket));
        QCOMPARE(next.terminate(), 0);
        QCOMPARE(StaleSocket::kind(socket), StaleSocket::Kind::nothing);
    }

    void aFileAtTheSocketPathStays() {
        TempDir home;
        writeFile(socketOf(home.path()), "mine");
        RunningApp app(home.path(), {});
        QVERIFY2(app.waitForLog(QStringLiteral("bridge: %1 is not a socket (or cannot be read); not starting")
                                    .arg(QString::fromStdString(socketOf(home.path()).string()))),
                 qPrintable(app.log()));
        QCOMPARE(readFile(socketOf(home.path())), std::string("mine"));
        QCOMPARE(app.terminate(), 0);
        // Checked again after the exit, because a quit removes the socket file that an application
        // served and must not take this file for one.
        QCOMPARE(readFile(socketOf(home.path())), std::string("mine"));
    }

    void anInstalledCopyLinksTheCommand() {
        TempDir home;
        TempDir install;
        // The program is copied out of the build folder with velmora-mcp beside it, which is the
        // arrangement that gets a command link. copy_file carries the permission bits over, so
        // both copies stay executable.
        fs::copy_file(VELMORA_APP_BINARY, install / "Velmora");
        fs::copy_file(VELMORA_MCP_BINARY, install / "velmora-mcp");
        const auto link = home.path() / ".velmora" / "bin" / "velmora-mcp";
        RunningApp app(home.path(), {QStringLiteral("--mcp-bridge")}, RunningApp::environment(home.path()),
                       QString::fromStdString((install / "Velmora").string()));
        QVERIFY2(app.waitForLog(QStringLiteral("symlink: %1 -> %2")
                                    .arg(QString::fromStdString(link.string()),
                                         QString::fromStdString((install / "velmora-mcp").string()))),
                 qPrintable(app.log()));
        // read_symlink gives the stored target as it stands, without following it.
        QCOMPARE(fs::read_symlink(link), install / "velmora-mcp");
        QCOMPARE(app.terminate(), 0);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("BridgeApp", velmora::test::BridgeAppTests)

#include "BridgeAppTests.moc"
