// The AI client model over fixture homes (desktop files in an XDG
// application folder, configuration files written here) with a fake opener,
// clipboard, file manager, instance source, probe and clock: the statuses
// and the hand-off clients on the Linux and the macOS layout, the link
// remembered across launches; each action (a link with its delayed
// refreshes, a link no application takes, a snippet, a disconnect with nothing to remove, a file edited
// after its review, a confirm without a pending action); the restart flag;
// setup commands through the real login shell with fake `claude` scripts, one
// off the login shell's PATH run from where detection found it;
// one probe at a time, and the real probe against the test build's
// velmora-mcp; a stand-in Windsurf found running through /proc.
#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "TestBuildPaths.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;
using AgentsModelStatus = AgentsModel::Status;

// Writes the file first and then sets the whole mode to 0755, so the result does not depend on the
// umask. Without the execute bits the login shell could not run the fake scripts.
void writeExecutable(const fs::path& path, const std::string& text) {
    writeFile(path, text);
    fs::permissions(path, fs::perms(0755));
}

// Reads the whole file as it stands. A file that cannot be opened gives an empty string and no
// error, so a missing file shows up as a failed comparison in the caller.
std::string agentsModelReadText(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The entry in the `mcpServers` shape; the VS Code and Zed fixtures use `servers` and
// `context_servers` instead. The fake scripts paste this text between single quotes, so it must
// not contain a single quote itself.
const std::string entry = R"({"mcpServers":{"velmora":{"command":"/x/velmora-mcp"}}})";

// One fixture: temporary folders, recorded calls and the model under test. Member order matters.
// `apps` and `config` are built from `dir`, `environment` from those and `home`, and `model`
// stands last so that it is destroyed before the pool, clock and defaults it was given. The
// service callbacks capture `this`, so a model must not outlive its world.
struct AgentsWorld {
    TempHome home;
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    TestClock clock;
    fs::path apps = dir.path() / "share/applications";
    fs::path config = dir.path() / "xdg-config";
    AgentEnvironment::Layout layout;
    AgentEnvironment environment;
    std::vector<std::string> opened;
    bool linksOpen = true;  // whether an application takes the links handed to the desktop
    std::vector<std::string> copied;
    std::vector<std::string> revealed;
    // Start times per client, on the same scale as `now`. A client without a key counts as not
    // running. Tests change this map and then refresh.
    std::map<AgentClientID, std::vector<double>> running;
    // The time the model gets from `bootNow`, and so the moment a configuration edit is stamped
    // with. An instance at 50 is older than an edit made at the default 100.
    double now = 100;
    // Goes up once per client examined, not once per refresh. The callback captures the shared
    // pointer and not the world, and the count is atomic, so it can be raised from a pool thread.
    std::shared_ptr<std::atomic<int>> detections = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> probes = std::make_shared<std::atomic<int>>(0);
    // The fake probe takes this lock before it answers. A test that holds it keeps a probe in
    // progress for as long as it needs.
    std::shared_ptr<std::mutex> probeLock = std::make_shared<std::mutex>();
    // The time-outs the model asked for, before the cap is applied. The vector has no lock of its
    // own, so read it only after `settle()`.
    std::shared_ptr<std::vector<double>> commandTimeouts = std::make_shared<std::vector<double>>();
    // The most a test lets the real login shell run: room for a loaded machine, lowered by a case that
    // must see a command stopped.
    std::shared_ptr<std::atomic<double>> commandCap = std::make_shared<std::atomic<double>>(20.0);
    std::optional<fs::path> command;
    std::unique_ptr<AgentsModel> model;

    explicit AgentsWorld(AgentEnvironment::Layout shape = AgentEnvironment::Layout::linuxDesktop)
        : layout(shape),
          environment(AgentEnvironment::make(home.path(), std::vector<fs::path>{apps}, config, shape)) {
        // Only the application folder is created here. The model is built in the body, once every
        // member exists, because `services()` hands out callbacks that use them.
        fs::create_directories(apps);
        model = make();
    }
    // Runs before any member is destroyed: it waits for the pool's work and then delivers the
    // events that work posted, while the model and the recorders they may touch are still there.
    ~AgentsWorld() {
        pool.waitForDone();
        QCoreApplication::sendPostedEvents();
    }

    // Starts from the system services and replaces the ones a test must steer or record. Each call
    // returns a separate value, so a test can swap single callbacks in it and build its own model
    // from the result.
    AgentsServices services() {
        AgentsServices services = AgentsServices::system();
        // Counts the call and then runs the real detector on the fixture files through the real
        // file system. The predicate it passes answers false for every name.
        services.detect = [count = detections](AgentClientID client, const AgentEnvironment& environment) {
            ++*count;
            return AgentClientDetector::detect(
                client, environment, [](std::string_view) { return false; }, ConfigFileSystem::system());
        };
        // Calls `done` before returning, so the outcome of a link is known as soon as
        // `requestConnect` returns and tests can check it without settling.
        services.openURL = [this](const std::string& url, std::function<void(bool)> done) {
            opened.push_back(url);
            done(linksOpen);
        };
        // Files go into the same list as links, so the size of `opened` counts both.
        services.openFile = [this](const fs::path& file, const std::optional<fs::path>&) {
            opened.push_back(file.string());
        };
        services.copyText = [this](const std::string& text) { copied.push_back(text); };
        services.reveal = [this](const std::string& path) { revealed.push_back(path); };
        services.runningStarts = [this](AgentClientID client, const AgentEnvironment&) {
            const auto found = running.find(client);
            return found == running.end() ? std::vector<double>{} : found->second;
        };
        services.bootNow = [this] { return now; };
        // Falls back to a path in the temporary folder where the fixture puts no file. That is
        // enough for the configuration text and command lines, as the fake probe never starts it.
        services.command = [this] { return command.value_or(dir.path() / "bin/velmora-mcp"); };
        services.mcpbURL = [] { return std::optional<fs::path>{}; };
        // The real login shell, its time-out capped so that a test never waits the user's 30 seconds.
        services.runCommand = [timeouts = commandTimeouts, cap = commandCap](const std::string& script,
                                                                              double timeout) {
            // Recorded before the cap, so a test can see that the model asked for 30 seconds
            // although the command was allowed 20, or 1.5.
            timeouts->push_back(timeout);
            return LoginShell::run(script, std::min(timeout, cap->load()), LoginShell::userShell());
        };
        // Counts before taking the lock, so a probe that is being held back already shows in
        // `probes`. The answer is a fixed result that counts as passed.
        services.probe = [count = probes, lock = probeLock](const std::string&, double) {
            ++*count;
            std::lock_guard held(*lock);
            return MCPProbe::Outcome(MCPProbeResult{3, 0.25, 0.5, "1.0"});
        };
        // Delayed calls go to the test clock and run only when a test advances it, so refreshes
        // due after 31 seconds take no real time.
        services.schedule = clock.schedule();
        // A pool of the world's own, so that `settle()` can wait for it to run empty without
        // depending on other users of the global pool.
        services.pool = &pool;
        return services;
    }
    // Builds a further model over the same folders and stored defaults, which is how a test plays
    // a later launch. Let the pool finish before replacing the old model.
    std::unique_ptr<AgentsModel> make() {
        return std::make_unique<AgentsModel>(environment, files.defaults(), services());
    }

    // Waits until the model is idle: no pool work, no refresh and no client under test. It does
    // not advance the test clock, so delayed refreshes stay pending. A failing QVERIFY leaves only
    // this function, and the calling test goes on to its own checks.
    void settle() {
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Finished work reports back through posted events, and handling those can start
                // more work, such as the refresh after a command. Hence the second wait before the
                // idle check; if anything is still going on, the predicate is tried again.
                pool.waitForDone();
                QCoreApplication::sendPostedEvents();
                pool.waitForDone();
                return pool.activeThreadCount() == 0 && !model->isRefreshing() &&
                       std::none_of(model->states().begin(), model->states().end(),
                                    [](const auto& each) { return each.second.testing; });
            },
            30000));
    }
    // Use this after changing files, `running` or `now`: the states checked by the tests are those
    // of the last refresh.
    void refreshed() {
        model->refresh();
        settle();
    }
    // Paths are relative to `dir`: `share/applications/` is the application folder and
    // `xdg-config/` the configuration folder given to the environment. Files below the home go
    // through `writeHome`.
    void write(const std::string& relative, const std::string& text) const {
        writeFile(dir.path() / relative, text);
    }
    void writeHome(const std::string& relative, const std::string& text) const {
        writeFile(home.path() / relative, text);
    }
};

// Turns ids into their raw names and keeps the order, so a list can be compared with plain strings
// and a change of order fails the test.
std::vector<std::string> namesOf(const std::vector<AgentClientID>& clients) {
    std::vector<std::string> names;
    for (const auto client : clients) names.emplace_back(AgentClients::rawValue(client));
    return names;
}

}  // namespace

// Each slot builds its own `AgentsWorld`, so files, counters and stored defaults do not carry over
// from one test to the next.
class AgentsModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statusesAndHandoffClientsOnLinux() {
        AgentsWorld world;
        auto& model = *world.model;
        QVERIFY(!model.hasLoaded());
        // Before the first refresh there is no state for any client, and the status falls back to
        // `notConnected`, not to `notInstalled`.
        for (const auto client : AgentClients::allCases)
            QCOMPARE(model.status(client), AgentsModelStatus::notConnected);
        QVERIFY(model.handoffClients().empty());

        world.write("share/applications/cursor.desktop", "[Desktop Entry]\nName=Cursor\nExec=cursor\n");
        world.write("share/applications/code.desktop", "[Desktop Entry]\nName=Code\nExec=code\n");
        world.write("share/applications/dev.zed.Zed.desktop", "[Desktop Entry]\nName=Zed\nExec=zed\n");
        world.writeHome(".cursor/mcp.json", entry);
        world.write("xdg-config/Code/User/mcp.json", R"({"servers":{"velmora":{"command":"/x"}}})");
        // Windsurf is not installed, but its file holds the entry.
        world.writeHome(".codeium/windsurf/mcp_config.json", entry);
        // Both spies are attached before the first refresh, because that refresh emits the signals
        // counted below.
        QSignalSpy loaded(&model, &AgentsModel::hasLoadedChanged);
        QSignalSpy handoff(&model, &AgentsModel::handoffClientsChanged);
        world.refreshed();
        QVERIFY(model.hasLoaded());
        QCOMPARE(loaded.count(), 1);
        std::vector<AgentClientID> detected;
        for (const auto& [client, state] : model.states()) detected.push_back(client);
        // Compares the order as well as the members: the states must list the clients as the
        // environment does.
        QCOMPARE(namesOf(detected), namesOf(world.environment.clients()));
        QCOMPARE(detected.size(), std::size_t(6));
        QCOMPARE(model.status(AgentClientID::cursor), AgentsModelStatus::connected);
        QCOMPARE(model.status(AgentClientID::vscode), AgentsModelStatus::connected);
        QCOMPARE(model.status(AgentClientID::windsurf), AgentsModelStatus::connected);
        QCOMPARE(model.status(AgentClientID::zed), AgentsModelStatus::manual);
        // Codex has neither a program nor an entry here. Windsurf has no program either, but its
        // entry makes it connected.
        QCOMPARE(model.status(AgentClientID::codex), AgentsModelStatus::notInstalled);
        // Being connected is not enough for this list: Windsurf is connected and still left out.
        QCOMPARE(namesOf(model.handoffClients()), (std::vector<std::string>{"cursor", "vscode"}));
        // Two clients joined the list in one refresh, yet the change is notified once.
        QCOMPARE(handoff.count(), 1);
        // Zed with the entry: connected; without it manual, installed or not.
        world.write("xdg-config/zed/settings.json", R"({"context_servers":{"velmora":{}}})");
        world.refreshed();
        QCOMPARE(model.status(AgentClientID::zed), AgentsModelStatus::connected);
        fs::remove(world.apps / "dev.zed.Zed.desktop");
        fs::remove(world.config / "zed/settings.json");
        world.refreshed();
        QCOMPARE(model.status(AgentClientID::zed), AgentsModelStatus::manual);
        // A second refresh notifies no hand-off change.
        QCOMPARE(handoff.count(), 1);
        QCOMPARE(loaded.count(), 1);
    }

    void theMacLayoutsLinkAndHandoffOrder() {
        AgentsWorld world(AgentEnvironment::Layout::macOS);
        auto& model = *world.model;
        // Raycast is the only client given an application bundle; the others below are known by
        // their configuration files alone.
        fs::create_directories(world.apps / "Raycast.app/Contents");
        world.writeHome("Library/Application Support/Claude/claude_desktop_config.json", entry);
        world.writeHome(".cursor/mcp.json", entry);
        world.writeHome(".codeium/windsurf/mcp_config.json", entry);
        world.writeHome(".claude.json", entry);
        world.writeHome("Library/Application Support/Code/User/mcp.json", R"({"servers":{"velmora":{}}})");
        world.refreshed();
        QCOMPARE(model.states().size(), std::size_t(8));
        QCOMPARE(model.status(AgentClientID::raycast), AgentsModelStatus::notConnected);
        // The fixture has no bundle for these three, so the entry alone puts them on the list.
        // Windsurf and Claude Code have the entry too and are not offered.
        QCOMPARE(namesOf(model.handoffClients()),
                 (std::vector<std::string>{"claudeDesktop", "cursor", "vscode"}));
        // Raycast's install link: opened at once, remembered, then "Check in Raycast".
        model.requestConnect(AgentClientID::raycast);
        QCOMPARE(world.opened.size(), std::size_t(1));
        QVERIFY(!model.pending());
        QCOMPARE(model.status(AgentClientID::raycast), AgentsModelStatus::checkInClient);
        // The remembered links are stored as a JSON array of raw client names.
        const auto stored = world.files.defaults().object(AgentsModel::linkOpenedKey);
        QVERIFY(stored.has_value());
        QCOMPARE(stored->dump(), std::string(R"(["raycast"])"));

        // A later launch reads the flag back (unknown names dropped).
        world.files.set(std::string(AgentsModel::linkOpenedKey),
                        nlohmann::json::array({"raycast", "nobody", 3}));
        // The old model's work must be finished before the model is replaced. The stored array
        // also holds the number 3, which must not stop `raycast` from being read.
        world.pool.waitForDone();
        world.model = world.make();
        world.refreshed();
        QCOMPARE(world.model->status(AgentClientID::raycast), AgentsModelStatus::checkInClient);
        QVERIFY(!world.model->linkOpened(AgentClientID::cursor));
    }

    void linksSnippetsAndDisconnectsWithoutASheet() {
        AgentsWorld world;
        auto& model = *world.model;
        world.write("share/applications/cursor.desktop", "[Desktop Entry]\nExec=cursor\n");
        world.refreshed();
        const int before = world.detections->load();
        // `detections` counts clients, so one refresh adds this many. With the six Linux clients,
        // a rise of 12 means two refreshes.
        const int perRefresh = static_cast<int>(world.environment.clients().size());

        // Cursor: its install link at once, no sheet, refreshes about 3, 11 and 31 s later.
        model.requestConnect(AgentClientID::cursor);
        QCOMPARE(world.opened.size(), std::size_t(1));
        QVERIFY(world.opened[0].starts_with("cursor://"));
        QVERIFY(!model.pending());
        QVERIFY(model.linkOpened(AgentClientID::cursor));
        // Each due time is checked one millisecond early and then on time. At 2999 no refresh has
        // run and at 3000 one has; the count reaches two at 11000 and three at 31000.
        for (const int at : {2999, 3000, 10999, 11000, 30999, 31000}) {
            // `advance` takes a step and not a target, so the step is the distance from the
            // clock's present time: 1 ms from 2999 to 3000, then 7999 ms to 10999.
            world.clock.advance(std::chrono::milliseconds(at) - world.clock.now());
            world.settle();
            const int refreshes = (world.detections->load() - before) / perRefresh;
            const int expected = at >= 31000 ? 3 : at >= 11000 ? 2 : at >= 3000 ? 1 : 0;
            QVERIFY2(refreshes == expected,
                     qPrintable(QStringLiteral("at %1 ms: %2").arg(at).arg(refreshes)));
        }
        // After the third refresh no delayed call is left, so the series ends there.
        QCOMPARE(world.clock.alive(), std::size_t(0));
        QCOMPARE(world.probes->load(), 0);

        // Zed: the snippet copied; no refresh, no test.
        const int beforeZed = world.detections->load();
        model.requestConnect(AgentClientID::zed);
        QCOMPARE(world.copied.size(), std::size_t(1));
        QVERIFY(world.copied[0].find("velmora") != std::string::npos);
        QVERIFY(!model.pending());
        QCOMPARE(world.clock.alive(), std::size_t(0));
        // Gives an unwanted refresh or test the chance to run, so that the unchanged counts below
        // mean something.
        world.settle();
        QCOMPARE(world.detections->load(), beforeZed);
        QCOMPARE(world.probes->load(), 0);

        // Disconnecting a client with no entry: no sheet, one refresh.
        model.requestDisconnect(AgentClientID::vscode);
        QVERIFY(!model.pending());
        world.settle();
        QCOMPARE(world.detections->load(), beforeZed + perRefresh);
        // A confirm with nothing pending does nothing.
        model.confirmPending();
        world.settle();
        QCOMPARE(world.detections->load(), beforeZed + perRefresh);
        QVERIFY(!model.errorText());
    }

    void aLinkNoApplicationTakesIsAnErrorAndNotRemembered() {
        AgentsWorld world;
        auto& model = *world.model;
        world.write("share/applications/cursor.desktop", "[Desktop Entry]\nExec=cursor\n");
        world.refreshed();
        world.linksOpen = false;
        model.requestConnect(AgentClientID::cursor);
        QCOMPARE(world.opened.size(), std::size_t(1));
        QCOMPARE(model.errorText(), std::optional<std::string>("No application here could open the Cursor install link."));
        QVERIFY(!model.linkOpened(AgentClientID::cursor));
        QCOMPARE(model.status(AgentClientID::cursor), AgentsModelStatus::notConnected);
        // The key must be absent altogether; a failed link does not even store an empty list.
        QVERIFY(!world.files.defaults().object(AgentsModel::linkOpenedKey));
        // Nothing waits for the client to pick the server up.
        QCOMPARE(world.clock.alive(), std::size_t(0));
        // Once it opens, the error goes and the link is remembered.
        world.linksOpen = true;
        model.requestConnect(AgentClientID::cursor);
        QVERIFY(!model.errorText());
        QVERIFY(model.linkOpened(AgentClientID::cursor));
        QVERIFY(world.clock.alive() > 0);
    }

    void aFileEditedAfterItsReviewIsLeftAlone() {
        AgentsWorld world;
        auto& model = *world.model;
        world.writeHome(".codeium/windsurf/mcp_config.json", R"({"mcpServers":{}})");
        world.refreshed();
        model.requestConnect(AgentClientID::windsurf);
        QVERIFY(model.pending().has_value());
        QVERIFY(model.pending()->connecting);
        // `as` gives null when the action is of another kind, so this checks that Windsurf is
        // connected by writing its file and not by a link or a command.
        QVERIFY(model.pending()->action.as<AgentConnectAction::WriteConfig>() != nullptr);
        // Copied out, because the next request replaces the pending action.
        const auto firstId = model.pending()->id;
        // A second request replaces the first with a new id.
        model.requestConnect(AgentClientID::windsurf);
        QVERIFY(model.pending()->id != firstId);
        const std::string byHand = R"({"mcpServers":{"mine":{}}})";
        world.writeHome(".codeium/windsurf/mcp_config.json", byHand);
        const int before = world.detections->load();
        // The file now differs from the one the request was based on. The confirm must refuse to
        // write, drop the pending action and set the error, all before it returns.
        model.confirmPending();
        QVERIFY(!model.pending());
        QVERIFY(model.errorText().has_value());
        QCOMPARE(*model.errorText(), (world.home.path() / ".codeium/windsurf/mcp_config.json").string() +
                                         " changed after you reviewed it. Review again.");
        QCOMPARE(agentsModelReadText(world.home.path() / ".codeium/windsurf/mcp_config.json"), byHand);
        QVERIFY(!model.restartNeeded(AgentClientID::windsurf));
        world.settle();
        // A refused edit changed nothing, so it starts no refresh: the detection count stays where
        // it was.
        QCOMPARE(world.detections->load(), before);
        // The next request clears the sentence.
        model.requestDisconnect(AgentClientID::windsurf);
        QVERIFY(!model.errorText());
    }

    void restartTracking() {
        AgentsWorld world;
        auto& model = *world.model;
        world.write("share/applications/windsurf.desktop", "[Desktop Entry]\nExec=windsurf\n");
        world.refreshed();
        // Connecting while an instance started at 50 runs: flagged at the edit (100), not tested.
        world.running[AgentClientID::windsurf] = {50};
        model.requestConnect(AgentClientID::windsurf);
        model.confirmPending();
        world.settle();
        QVERIFY(!model.errorText());
        QCOMPARE(model.status(AgentClientID::windsurf), AgentsModelStatus::needsRestart);
        QCOMPARE(world.probes->load(), 0);
        struct Case {
            const char* what;
            std::vector<double> starts;
            bool flagged;
        };
        // All four cases are measured against the one edit at 100. With {50, 150} the instance
        // from 50 still keeps the flag; with {150} alone it clears. The clearing case stands last
        // because the check after the loop expects the plain connected status.
        for (const Case& each :
             {Case{"started before", {50}, true}, Case{"started at the edit", {100}, true},
              Case{"one on each side", {50, 150}, true}, Case{"the older gone", {150}, false}}) {
            world.running[AgentClientID::windsurf] = each.starts;
            world.refreshed();
            QVERIFY2(model.restartNeeded(AgentClientID::windsurf) == each.flagged, each.what);
        }
        QCOMPARE(model.status(AgentClientID::windsurf), AgentsModelStatus::connected);
        // Flagged again, then none running: cleared.
        model.requestDisconnect(AgentClientID::windsurf);
        model.confirmPending();
        world.settle();
        // The instance from 150 is still running. It was newer than the edit at 100 but is older
        // than one at 160, so connecting again must flag it.
        world.now = 160;
        model.requestConnect(AgentClientID::windsurf);
        model.confirmPending();
        world.settle();
        QVERIFY(model.restartNeeded(AgentClientID::windsurf));
        world.running.erase(AgentClientID::windsurf);
        world.refreshed();
        QVERIFY(!model.restartNeeded(AgentClientID::windsurf));
        // A confirmed disconnect clears the flag while Windsurf still runs.
        world.running[AgentClientID::windsurf] = {50};
        world.now = 200;
        model.requestDisconnect(AgentClientID::windsurf);
        model.confirmPending();
        // Requested without settling first, so the refresh after the disconnect may still be under
        // way. The flag must be set at the end all the same.
        model.requestConnect(AgentClientID::windsurf);
        model.confirmPending();
        world.settle();
        QVERIFY(model.restartNeeded(AgentClientID::windsurf));
        model.requestDisconnect(AgentClientID::windsurf);
        QVERIFY(model.pending().has_value());
        model.confirmPending();
        // Checked before settling: the confirm itself clears the flag and does not leave that to
        // the next refresh.
        QVERIFY(!model.restartNeeded(AgentClientID::windsurf));
        world.settle();
        // Connecting while it does not run: connected after the refresh, then tested.
        world.running.erase(AgentClientID::windsurf);
        const int probesBefore = world.probes->load();
        model.requestConnect(AgentClientID::windsurf);
        model.confirmPending();
        world.settle();
        QCOMPARE(model.status(AgentClientID::windsurf), AgentsModelStatus::connected);
        // The test never calls `test()` here, so the one extra probe was started by the connection
        // itself.
        QCOMPARE(world.probes->load(), probesBefore + 1);
        QVERIFY(model.states().at(AgentClientID::windsurf).lastTest->passed());
    }

    void setupCommandsThroughTheLoginShell() {
        AgentsWorld world;
        auto& model = *world.model;
        const auto claude = world.home.path() / ".local/bin/claude";
        // The user's profile puts ~/.local/bin on the login shell's PATH.
        world.writeHome(".profile", "PATH=\"$HOME/.local/bin:$PATH\"\nexport PATH\n");
        // `error` holds the exact sentence expected, except for "timed out", which only marks the
        // case: the loop puts the command's display text in front of it and lowers the cap.
        struct Case {
            const char* what;
            std::string script;
            std::optional<std::string> error;  // none: no sentence; "timed out": the display's
            bool tested;
        };
        // The cases fix where the sentence comes from. The last line on stderr wins over earlier
        // ones and over stdout, so "Error: no network" is shown and not "warming up" or "out".
        // Without stderr the last line of stdout is used, and with no output at all "Command
        // failed".
        const std::vector<Case> cases = {
            {"adds the entry",
             "#!/bin/sh\nprintf '%s' '" + entry + "' > \"$HOME/.claude.json\"\necho added\n", std::nullopt,
             true},
            {"fails on stderr",
             "#!/bin/sh\necho out\necho 'warming up' >&2\necho 'Error: no network' >&2\n\nexit 3\n",
             "Error: no network", false},
            {"fails on stdout", "#!/bin/sh\necho 'first'\necho 'only stdout'\nexit 1\n", "only stdout",
             false},
            {"fails silently", "#!/bin/sh\nexit 1\n", "Command failed", false},
            // Claims success but leaves the configuration without the entry.
            {"succeeds writing nothing", "#!/bin/sh\necho 'Added stdio MCP server velmora'\n", "Command failed",
             false},
            {"runs too long", "#!/bin/sh\nsleep 20\n", "timed out", false},
        };
        for (const auto& each : cases) {
            // Removes the entry an earlier case may have written, so each case starts unconnected.
            // A file that is not there is no error.
            fs::remove(world.home.path() / ".claude.json");
            writeExecutable(claude, each.script);
            // The script that sleeps for 20 seconds is stopped after 1.5. The others get the full
            // 20, so a slow machine does not turn them into time-outs.
            world.commandCap->store(each.error == "timed out" ? 1.5 : 20.0);
            world.refreshed();
            QVERIFY2(world.model->states().at(AgentClientID::claudeCode).detection.installed, each.what);
            const int probesBefore = world.probes->load();
            model.requestConnect(AgentClientID::claudeCode);
            QVERIFY2(model.pending().has_value(), each.what);
            const auto* run = model.pending()->action.as<AgentConnectAction::RunCommand>();
            QVERIFY2(run != nullptr, each.what);
            // Copied before the confirm, since `run` points into the pending action and must not
            // be used once that is gone.
            const std::string display = run->command.display;
            model.confirmPending();
            // The testing status is set before `confirmPending` returns and covers the time the
            // setup command runs.
            QCOMPARE(model.status(AgentClientID::claudeCode), AgentsModelStatus::testing);
            // A test asked for while the command runs is refused.
            model.test(AgentClientID::claudeCode);
            world.settle();
            QCOMPARE(world.commandTimeouts->back(), 30.0);
            if (!each.error) {
                QVERIFY2(!model.errorText(), model.errorText()->c_str());
            } else if (*each.error == "timed out") {
                QCOMPARE(model.errorText().value_or(""), display + " timed out");
            } else {
                QCOMPARE(model.errorText().value_or(""), *each.error);
            }
            QCOMPARE(model.status(AgentClientID::claudeCode),
                     each.tested ? AgentsModelStatus::connected : AgentsModelStatus::notConnected);
            // Only the case that really wrote the entry is followed by a probe. The refused
            // `test()` call above must not add one.
            QVERIFY2(world.probes->load() == probesBefore + (each.tested ? 1 : 0), each.what);
        }
    }

    void claudeCodeRunsFromWhereDetectionFoundIt() {
        AgentsWorld world;
        auto& model = *world.model;
        // The login shell's profile sets a PATH without ~/.local/bin, as many systems' do.
        world.writeHome(".profile", "PATH=/usr/bin:/bin\nexport PATH\n");
        // Bash as a login shell reads `.bash_profile` in preference to `.profile`. Sourcing the
        // one from the other gives the same short PATH either way.
        world.writeHome(".bash_profile", ". \"$HOME/.profile\"\n");
        const auto claude = world.home.path() / ".local/bin/claude";
        // Logs its arguments and then acts on the second one, as the first is `mcp`: `add` writes
        // the entry and anything else deletes the file. Both calls append to the same log, which
        // is compared at the end.
        writeExecutable(claude, "#!/bin/sh\necho \"$@\" >> \"$HOME/claude-args\"\n"
                                "if [ \"$2\" = add ]; then printf '%s' '" + entry + "' > \"$HOME/.claude.json\"; "
                                "else rm -f \"$HOME/.claude.json\"; fi\n");
        world.refreshed();
        QCOMPARE(model.states().at(AgentClientID::claudeCode).detection.program, std::optional<fs::path>(claude));
        // Connecting must come first: it writes the entry that the disconnect then removes.
        for (const bool connecting : {true, false}) {
            connecting ? model.requestConnect(AgentClientID::claudeCode)
                       : model.requestDisconnect(AgentClientID::claudeCode);
            QVERIFY(model.pending().has_value());
            const auto* run = model.pending()->action.as<AgentConnectAction::RunCommand>();
            QVERIFY(run != nullptr);
            // The text shown to the user names plain `claude`, while the script that runs starts
            // with the quoted full path. With the PATH set above, the bare name would not be
            // found.
            QVERIFY(run->command.display.starts_with(connecting ? "claude mcp add " : "claude mcp remove "));
            QVERIFY(run->command.script.starts_with(ShellCommand::quote(claude.string()) + " mcp "));
            model.confirmPending();
            world.settle();
            QVERIFY2(!model.errorText(), model.errorText().value_or("").c_str());
            QCOMPARE(model.status(AgentClientID::claudeCode),
                     connecting ? AgentsModelStatus::connected : AgentsModelStatus::notConnected);
        }
        // One line per call, in order, proves that each command ran exactly once. The server path
        // is the fallback from `services()`.
        QCOMPARE(agentsModelReadText(world.home.path() / "claude-args"),
                 "mcp add --scope user --transport stdio velmora -- " + world.dir.path().string() +
                     "/bin/velmora-mcp\nmcp remove --scope user velmora\n");
    }

    void oneProbeAtATimeAndTheRealServer() {
        AgentsWorld world;
        auto& model = *world.model;
        world.refreshed();
        // Held inside the probe: a second press finds the first running.
        world.probeLock->lock();
        model.test(AgentClientID::claudeCode);
        QCOMPARE(model.status(AgentClientID::claudeCode), AgentsModelStatus::testing);
        model.test(AgentClientID::claudeCode);
        world.probeLock->unlock();
        world.settle();
        QCOMPARE(world.probes->load(), 1);

        // The real probe: the test build's server, and a command that is not there.
        world.pool.waitForDone();
        auto services = world.services();
        services.probe = [](const std::string& executable, double timeout) {
            return MCPProbe::runBlocking(executable, {}, std::nullopt, timeout);
        };
        services.command = [] { return fs::path(VELMORA_MCP_BINARY); };
        world.model = std::make_unique<AgentsModel>(world.environment, world.files.defaults(), services);
        // The server answers the overview from a scan in the home's index.
        world.writeHome("Documents/report.txt", std::string(5000, 'r'));
        // Runs the scan program to the end before the test, because the server needs a finished
        // scan to answer from. A failure here reports the program's own error text.
        const auto scanned =
            runProgram(VELMORA_SCAN_BINARY, {"scan", (world.home.path() / "Documents").string()});
        QVERIFY2(scanned.exitCode == 0, scanned.err.c_str());
        world.refreshed();
        world.model->test(AgentClientID::claudeCode);
        world.settle();
        // A reference into this model's states. It must not be used after the model is replaced
        // further down.
        const auto& passed = world.model->states().at(AgentClientID::claudeCode).lastTest;
        QVERIFY(passed.has_value());
        // The outcome holds either a result or a failure sentence. The sentence is fetched only if
        // it is the one held, as `std::get` on the other would throw.
        QVERIFY2(passed->passed(), std::get_if<std::string>(&passed->value)
                                       ? std::get<std::string>(passed->value).c_str()
                                       : "");
        const auto summary = std::get<MCPProbeResult>(passed->value).summary();
        // Only the fixed wording is compared, since the numbers around it depend on the run.
        QVERIFY2(summary.find(" tools, overview in ") != std::string::npos, summary.c_str());

        const auto missing = world.dir.path() / "nowhere/velmora-mcp";
        services.command = [missing] { return missing; };
        world.pool.waitForDone();
        world.model = std::make_unique<AgentsModel>(world.environment, world.files.defaults(), services);
        world.refreshed();
        // Cursor has no program and no entry in this world, and the test runs nevertheless: it
        // concerns the server, not the client.
        world.model->test(AgentClientID::cursor);
        world.settle();
        const auto& failed = world.model->states().at(AgentClientID::cursor).lastTest;
        QVERIFY(failed.has_value() && !failed->passed());
        QCOMPARE(std::get<std::string>(failed->value), "No server at " + missing.string());
    }

    void revealingAConfigFile() {
        AgentsWorld world;
        // With no configuration file yet, the folder it would be in is revealed. Once the file is
        // written, the file itself is. No refresh lies between, so the model looks at the disk on
        // each call.
        world.model->revealConfig(AgentClientID::cursor);
        world.writeHome(".cursor/mcp.json", entry);
        world.model->revealConfig(AgentClientID::cursor);
        QCOMPARE(world.revealed,
                 (std::vector<std::string>{(world.home.path() / ".cursor").string(),
                                           (world.home.path() / ".cursor/mcp.json").string()}));
        AgentsWorld mac(AgentEnvironment::Layout::macOS);
        mac.model->revealConfig(AgentClientID::raycast);
        QVERIFY(mac.revealed.empty());
    }

    void aStandInWindsurfFoundRunning() {
        AgentsWorld world;
        const auto program = world.dir.path() / "bin/windsurf";
        fs::create_directories(program.parent_path());
        // A copy of `sleep` under Windsurf's name gives a real process whose program path is the
        // one in the desktop file's Exec line.
        fs::copy_file("/bin/sleep", program);
        world.write("share/applications/windsurf.desktop",
                    "[Desktop Entry]\nName=Windsurf\nExec=" + program.string() + " %F\n");
        auto services = world.services();
        const auto system = AgentsServices::system();
        // Both callbacks must come from the system together: the start times and the edit time are
        // compared, so they have to be on the same clock.
        services.runningStarts = system.runningStarts;
        services.bootNow = system.bootNow;
        world.model = std::make_unique<AgentsModel>(world.environment, world.files.defaults(), services);
        world.refreshed();
        QProcess windsurf;
        windsurf.start(QString::fromStdString(program.string()), {QStringLiteral("60")});
        QVERIFY(windsurf.waitForStarted());
        // Connects only once the process search sees the program. Otherwise the edit could find
        // nothing running and set no flag.
        QVERIFY(QTest::qWaitFor(
            [&] { return !system.runningStarts(AgentClientID::windsurf, world.environment).empty(); },
            10000));
        world.model->requestConnect(AgentClientID::windsurf);
        world.model->confirmPending();
        world.settle();
        QCOMPARE(world.model->status(AgentClientID::windsurf), AgentsModelStatus::needsRestart);
        windsurf.kill();
        // Waits until the process has ended and been collected, so the next refresh no longer
        // finds it.
        windsurf.waitForFinished();
        world.refreshed();
        QCOMPARE(world.model->status(AgentClientID::windsurf), AgentsModelStatus::connected);
        // The connection was not tested while a restart was due, so the test is asked for here.
        // The probe is still the fake one.
        world.model->test(AgentClientID::windsurf);
        world.settle();
        QVERIFY(world.model->states().at(AgentClientID::windsurf).lastTest->passed());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AgentsModel", velmora::test::AgentsModelTests)

#include "AgentsModelTests.moc"
