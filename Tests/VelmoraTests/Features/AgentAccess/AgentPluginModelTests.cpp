// The coding-agent plugin model on a fake login shell and a temporary HOME:
// each fake command plays the agent by writing or removing its own record
// (Claude Code's installed_plugins.json, Codex's config.toml), and the model
// verifies from those records. Covered: the install and remove outcomes as
// one table (no plugin source, a source that cannot be staged, an exit status
// the records contradict either way, a missing command, the time-out), the
// row guards, a detection that ends after the refresh, an older refresh
// coming back after a newer one, a refresh during a command, a failure
// replaced at the next refresh, the once-per-run restage; the source folder
// located over given program paths (an installed tree from cmake --install,
// the build folder and others away from their sources by the tree their
// cache records, a copy elsewhere); the real shipped folder staged and
// installed with the real command lines when npm installed them.
#include <sys/stat.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Agents/AgentClientDetector.hpp"
#include "Features/AgentAccess/AgentPluginCardContent.hpp"
#include "Features/AgentAccess/AgentPluginModel.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "Platform/ShellCommand.hpp"
#include "Platform/UserDefaults.hpp"
#include "TestBuildPaths.hpp"

// Drives AgentPluginModel with its commands, agent detection, plugin source and file reads under
// the test's control. A press or refresh queues work on the world's pool; a fake command changes
// an agent's record, and the model then reads that record to decide the row. Results come back as
// posted events, so a test calls settle() before comparing, except while a command or read is
// held, when it has to poll. The test thread and the pool threads share the Shell and HeldReads,
// and their locks guard what both sides touch. A reply, source or record has to be in place before
// the press or refresh meant to see it.
Q_DECLARE_METATYPE(velmora::AgentPluginTool)
Q_DECLARE_METATYPE(velmora::AgentPluginModel::RowState)

namespace velmora::test {

namespace {

namespace fs = std::filesystem;
using Tool = AgentPluginTool;
using State = AgentPluginModel::RowState;

// A missing file reads as an empty string, which the JSON parser then rejects by throwing, so a
// staged file that is not there cannot pass as a valid one.
std::string agentPluginModelReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The agent's own record of the plugin, as each agent writes it.
fs::path recordOf(const fs::path& home, Tool tool) {
    return tool == Tool::claudeCode ? home / ".claude/plugins/installed_plugins.json" : home / ".codex/config.toml";
}

// Taking the plugin out deletes the whole record file, not one entry in it. Deleting a file that
// is already gone is no error, so a removal may be played twice.
void writeRecord(const fs::path& home, Tool tool, bool installed) {
    if (!installed) {
        fs::remove(recordOf(home, tool));
        return;
    }
    // The key joins the plugin's name and its marketplace's name, velmora and velmora-local, the
    // two names that writeSource() puts in its manifest. They have to stay in step.
    writeFile(recordOf(home, tool), tool == Tool::claudeCode
                                        ? R"({"version":2,"plugins":{"velmora@velmora-local":[{"scope":"user"}]}})"
                                        : "[plugins.\"velmora@velmora-local\"]\nenabled = true\n");
}

// A small plugin folder of the shipped layout.
fs::path writeSource(const fs::path& root) {
    // The given root plays the repository, and the plugin folder inside it is what is returned,
    // since that is what the model takes as its source.
    const fs::path source = root / "integrations/agent-plugin";
    writeFile(source / ".claude-plugin/marketplace.json",
              R"({"name":"velmora-local","owner":{"name":"Velmora"},"plugins":[{"name":"velmora","source":"./plugins/velmora"}]})");
    // The source names the server by its bare command name. Staging has to replace it with a full
    // path, which outcomes() checks in the copy.
    writeFile(source / "plugins/velmora/.mcp.json", R"({"mcpServers":{"velmora":{"command":"velmora-mcp"}}})");
    writeFile(source / "plugins/velmora/commands/disk.md", "Disk\n");
    return source;
}

// What one fake command does: its effect on the records, then its output.
struct Reply {
    // Empty leaves the record alone, true writes it and false deletes it. Keeping this apart from
    // the exit status lets a test make the two contradict each other.
    std::optional<bool> claudeRecord;
    std::optional<bool> codexRecord;
    LoginShell::Output output;
};

// The status by itself does not settle a row, because the model reads the records after the
// command. A command stopped at its time limit is played with timedOut set.
LoginShell::Output exited(int status, std::string stderrText = {}, bool timedOut = false) {
    LoginShell::Output output;
    output.status = status;
    output.stderr = std::move(stderrText);
    output.timedOut = timedOut;
    return output;
}

// Shared by the test thread and the commands on the pool. Tests assign the reply without taking
// the lock, so it has to be set while no command is running.
struct Shell {
    std::mutex lock;
    std::condition_variable released;
    // While true, a command notes its script and then waits. That lets a test see that it started
    // and look at the row in its working state.
    bool holding = false;
    std::vector<std::string> scripts;
    std::vector<double> timeouts;
    // By default a command succeeds and changes nothing, which suits commands a test did not ask
    // for, such as the one after a restage.
    Reply reply{std::nullopt, std::nullopt, exited(0)};

    void hold() {
        std::lock_guard held(lock);
        holding = true;
    }
    // The flag changes under the lock so that a command about to wait cannot miss it. Waking comes
    // after the lock is free, and wakes every waiting command.
    void release() {
        {
            std::lock_guard held(lock);
            holding = false;
        }
        released.notify_all();
    }
    // Returns a copy made under the lock, because tests poll this while a pool thread may be
    // adding a script.
    std::vector<std::string> ran() {
        std::lock_guard held(lock);
        return scripts;
    }
};

// The system's file service whose next reads each stop after reading, until released:
// a refresh held with what it read before a change.
class HeldReads final : public ConfigFileSystem {
public:
    // Counts coming calls of contents() from whichever thread makes them, so set it just before
    // the refresh that is to be stopped.
    void holdNext(int count) {
        std::lock_guard held(lock_);
        toHold_ = count;
    }
    // Blocks until that many reads have stopped. holding_ is never lowered, so it counts the reads
    // held so far, not those waiting now.
    void waitUntilHeld(int count) {
        std::unique_lock held(lock_);
        changed_.wait(held, [&] { return holding_ >= count; });
    }
    // Final for this object: released_ is not set back, so a read held after this passes straight
    // through.
    void release() {
        {
            std::lock_guard held(lock_);
            released_ = true;
        }
        changed_.notify_all();
    }

    // The read comes before the lock and the stop, so a held call returns what the file said
    // before the change. Stopping first would read the new contents and lose the case being
    // tested.
    std::optional<std::string> contents(const fs::path& path) const override {
        auto data = real().contents(path);
        std::unique_lock held(lock_);
        // Each held read uses up one count. With holdNext(1) the first refresh stops here and a
        // second one, started meanwhile, passes.
        if (toHold_ > 0) {
            --toHold_;
            ++holding_;
            // Tells waitUntilHeld() that a read has arrived. The wait below gives up the lock, so
            // other reads can go on during the hold.
            changed_.notify_all();
            changed_.wait(held, [&] { return released_; });
        }
        return data;
    }
    // From here on the calls go straight to the system's service; contents() is the only one that
    // can be held.
    bool fileExists(const fs::path& path) const override { return real().fileExists(path); }
    bool isExecutableFile(const fs::path& path) const override { return real().isExecutableFile(path); }
    std::optional<std::vector<std::string>> names(const fs::path& folder) const override {
        return real().names(folder);
    }
    std::optional<std::string> linkDestination(const fs::path& path) const override {
        return real().linkDestination(path);
    }
    std::optional<unsigned> permissionBits(const fs::path& path) const override { return real().permissionBits(path); }
    std::optional<EntryKind> entryKind(const fs::path& path) const override { return real().entryKind(path); }
    void createDirectories(const fs::path& folder) const override { real().createDirectories(folder); }
    void createDirectories(const fs::path& folder, unsigned mode) const override {
        real().createDirectories(folder, mode);
    }
    bool removeFile(const fs::path& path) const override { return real().removeFile(path); }
    void writeAtomically(std::string_view data, const fs::path& path, unsigned mode) const override {
        real().writeAtomically(data, path, mode);
    }

private:
    static const ConfigFileSystem& real() { return ConfigFileSystem::system(); }

    // Mutable because contents() is const in the interface but has to count and wait. released_
    // needs no such mark, being changed only by the non-const release().
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    mutable int toHold_ = 0;
    mutable int holding_ = 0;
    bool released_ = false;
};

// The model is declared last so that it is destroyed first, before the AgentsModel it refers to
// and the reads and pool it uses.
struct PluginWorld {
    HeldReads reads;
    TempHome home;
    TempDir dir;
    QThreadPool pool;
    // Shared with the detect closure, which keeps its own reference. Tests change the set through
    // detect().
    std::shared_ptr<std::set<AgentClientID>> found = std::make_shared<std::set<AgentClientID>>();
    std::shared_ptr<Shell> shell = std::make_shared<Shell>();
    // Empty means there are no plugin files to install from. The closure reads it at call time, so
    // a test can set it after the model is made.
    std::optional<fs::path> source;
    // Nothing is created at this path; the tests only compare it with the path written into the
    // staged copy.
    fs::path mcp = dir.path() / "bin/velmora-mcp";
    std::unique_ptr<AgentsModel> agents;
    std::unique_ptr<AgentPluginModel> model;

    PluginWorld() {
        AgentsServices services = AgentsServices::system();
        // Answers from the set alone, so whether an agent counts as present does not depend on
        // this machine or on files in the temporary home.
        services.detect = [found = found](AgentClientID client, const AgentEnvironment&) {
            AgentClientDetection detection;
            detection.client = client;
            detection.installed = found->contains(client);
            return detection;
        };
        services.runningStarts = [](AgentClientID, const AgentEnvironment&) { return std::vector<double>{}; };
        services.command = [this] { return mcp; };
        services.pool = &pool;
        agents = std::make_unique<AgentsModel>(
            AgentEnvironment::make(home.path(), std::vector<fs::path>{dir.path() / "applications"},
                                   dir.path() / "config"),
            UserDefaults(dir.path() / "defaults.json"), std::move(services));
        // Both models use the same pool, so one wait in settle() covers detections, refreshes and
        // commands together.
        model = std::make_unique<AgentPluginModel>(*agents, pluginServices());
    }
    // A comparison that fails returns from the test at once, perhaps with a command or read still
    // held. Both have to be let go first, or waiting for the pool would not end.
    ~PluginWorld() {
        shell->release();
        reads.release();
        pool.waitForDone();
        QCoreApplication::sendPostedEvents();
    }

    // Kept apart from the constructor so that a second model can be built over the same folders
    // and shell, as the last test does to play the next run.
    AgentPluginServices pluginServices() {
        AgentPluginServices services;
        services.runCommand = [shell = shell, home = home.path()](const std::string& script, double timeout) {
            std::unique_lock held(shell->lock);
            // Noted before the wait, so that ran() already shows a command that is still held.
            shell->scripts.push_back(script);
            shell->timeouts.push_back(timeout);
            // Waiting gives up the lock, which lets the test call ran() and release() meanwhile.
            shell->released.wait(held, [&] { return !shell->holding; });
            // Taken after the wait, so a held command answers with the reply in place when it is
            // let go.
            const Reply reply = shell->reply;
            // The records change before the output is returned, as with a real agent, so the
            // model's check after the command sees the result.
            if (reply.claudeRecord) writeRecord(home, Tool::claudeCode, *reply.claudeRecord);
            if (reply.codexRecord) writeRecord(home, Tool::codex, *reply.codexRecord);
            return reply.output;
        };
        services.source = [this] { return source; };
        services.mcpCommand = [this] { return mcp; };
        // The model reads the records through the holdable service, which is how a test can delay
        // a single refresh.
        services.fileSystem = &reads;
        services.pool = &pool;
        return services;
    }

    // Runs every queued step, including those the steps start.
    void settle() {
        // Each round finishes the queued tasks and delivers their events, which may queue the next
        // step. Refresh, staging, command and check are several such steps, well within 20 rounds.
        // Do not call this while a command or read is held, as the wait for the pool would not
        // return.
        for (int round = 0; round < 20; ++round) {
            pool.waitForDone();
            QCoreApplication::sendPostedEvents();
        }
    }
    // Refreshes the AgentsModel only. The plugin model hears of the detection but does not read
    // the records again, so a test that needs that calls refreshed() as well.
    void detect(std::set<AgentClientID> clients) {
        *found = std::move(clients);
        agents->refresh();
        settle();
    }
    void refreshed() {
        model->refresh();
        settle();
    }
    // Where the model copies the plugin before installing; it lies in the temporary home, so each
    // world starts without a copy.
    fs::path staged() const { return home.path() / ".velmora/integrations/agent-plugin"; }
};

}  // namespace

class AgentPluginModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void beforeAnyRefreshBothToolsReadNotInstalled() {
        PluginWorld world;
        QVERIFY(!world.model->hasLoaded());
        QVERIFY(world.model->states().empty());
        // With no stored states the query falls back to notInstalled. After the first refresh the
        // same tools, with no agent found, read unavailable instead.
        for (const auto tool : AgentPluginTools::allCases) QCOMPARE(world.model->state(tool), State::notInstalled());
        // Detection done, no plugin, nothing detected: both agents absent.
        world.detect({});
        // Attached after the detection, so what it counts comes from the plugin model's own
        // refresh.
        QSignalSpy loaded(world.model.get(), &AgentPluginModel::hasLoadedChanged);
        world.refreshed();
        QVERIFY(world.model->hasLoaded());
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(world.model->state(Tool::claudeCode), State::unavailable());
        QCOMPARE(world.model->state(Tool::codex), State::unavailable());
        world.detect({AgentClientID::codex});
        world.refreshed();
        QCOMPARE(world.model->state(Tool::codex), State::notInstalled());
        // Still one after a second refresh: the signal marks the change from not loaded to loaded,
        // not each refresh.
        QCOMPARE(loaded.count(), 1);
    }

    void aDetectionEndingAfterTheRefreshDecidesTheRow() {
        PluginWorld world;
        world.source = writeSource(world.dir.path() / "repo");
        world.refreshed();
        // The source is there but no detection has run yet, so both agents count as absent.
        QCOMPARE(world.model->state(Tool::claudeCode), State::unavailable());
        QCOMPARE(world.model->state(Tool::codex), State::unavailable());
        // Found by a detection alone, without another refresh of the plugin model.
        QSignalSpy changed(world.model.get(), &AgentPluginModel::statesChanged);
        // Only the detection runs here. The row changes because the plugin model follows the other
        // model, and Codex, still not found, stays unavailable.
        world.detect({AgentClientID::claudeCode});
        QCOMPARE(world.model->state(Tool::claudeCode), State::notInstalled());
        QCOMPARE(world.model->state(Tool::codex), State::unavailable());
        QVERIFY(!changed.isEmpty());
        // An installed or failed row keeps what the last refresh or command made of it.
        writeRecord(world.home.path(), Tool::codex, true);
        world.refreshed();
        // Set after the refresh, because Codex is now installed and that refresh may run a restage
        // command, which should get the default reply.
        world.shell->reply = {std::nullopt, std::nullopt, exited(1, "error: offline")};
        world.model->install(Tool::claudeCode);
        world.settle();
        QCOMPARE(world.model->state(Tool::claudeCode), State::failed("error: offline"));
        // Neither agent is found any more, but a failure message and a verified install are not
        // overwritten by a detection.
        world.detect({});
        QCOMPARE(world.model->state(Tool::claudeCode), State::failed("error: offline"));
        QCOMPARE(world.model->state(Tool::codex), State::installed());
        // And a row that lost its agent reads as absent again.
        writeRecord(world.home.path(), Tool::codex, false);
        // The refresh behind the dismissal covers both rows. It is also what notices that Codex's
        // record is gone, since a detection alone leaves an installed row as it is.
        world.model->dismissFailure(Tool::claudeCode);
        world.settle();
        world.detect({AgentClientID::codex});
        QCOMPARE(world.model->state(Tool::claudeCode), State::unavailable());
        QCOMPARE(world.model->state(Tool::codex), State::notInstalled());
    }

    // One row sets what the command does to the record and what it reports, separately. Where they
    // disagree the record wins, and the last column tells whether a command should have run at
    // all.
    void outcomes_data() {
        QTest::addColumn<Tool>("tool");
        QTest::addColumn<bool>("removing");
        QTest::addColumn<QString>("sourceKind");  // "plugin", "none", "noManifest"
        QTest::addColumn<int>("recordAfter");     // -1: untouched, 0: removed, 1: written
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("stderrText");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<State>("expected");
        QTest::addColumn<int>("commands");

        QTest::newRow("installed") << Tool::claudeCode << false << QStringLiteral("plugin") << 1 << 0 << QStringLiteral("") << false
                                   << State::installed() << 1;
        QTest::newRow("removed") << Tool::codex << true << QStringLiteral("plugin") << 0 << 0 << QStringLiteral("") << false << State::notInstalled()
                                 << 1;
        // Fails before a command is run, hence the 0 at the end; the row after it fails in the
        // same way, at the staging step.
        QTest::newRow("no source anywhere")
            << Tool::claudeCode << false << QStringLiteral("none") << -1 << 0 << QStringLiteral("") << false
            << State::failed("The plugin files are not in this build of Velmora") << 0;
        QTest::newRow("a source that cannot be staged")
            << Tool::codex << false << QStringLiteral("noManifest") << -1 << 0 << QStringLiteral("") << false
            << State::failed("Could not copy the plugin files") << 0;
        // Success was reported but nothing was recorded. There is no error to show, so the row
        // goes back to notInstalled and not to failed.
        QTest::newRow("exit 0 but the record says no")
            << Tool::claudeCode << false << QStringLiteral("plugin") << -1 << 0 << QStringLiteral("") << false << State::notInstalled() << 1;
        // The opposite case: status 1 and a warning, but the record is there, so the row is
        // installed and the warning is dropped.
        QTest::newRow("non-zero exit after the plugin got installed")
            << Tool::codex << false << QStringLiteral("plugin") << 1 << 1 << QStringLiteral("warning: marketplace already added") << false
            << State::installed() << 1;
        // 127 is the status a shell gives for a command it cannot find. The message names the
        // tool's own command, codex.
        QTest::newRow("the command is not on the login shell's path")
            << Tool::codex << true << QStringLiteral("plugin") << -1 << 127 << QStringLiteral("") << false
            << State::failed("Could not find the codex command") << 1;
        // Of the two lines in the error output the row shows the second, which holds the reason,
        // and not the progress line before it.
        QTest::newRow("the agent's own error line")
            << Tool::claudeCode << false << QStringLiteral("plugin") << -1 << 1 << QStringLiteral("Installing...\nError: marketplace unreachable")
            << false << State::failed("Error: marketplace unreachable") << 1;
        // The time-out flag decides the message here. The error output is empty, so there would be
        // no line of the agent's own to show.
        QTest::newRow("still running at the time-out")
            << Tool::claudeCode << false << QStringLiteral("plugin") << -1 << -1 << QStringLiteral("") << true
            << State::failed("claude took too long and was stopped") << 1;
    }
    void outcomes() {
        QFETCH(Tool, tool);
        QFETCH(bool, removing);
        QFETCH(QString, sourceKind);
        QFETCH(int, recordAfter);
        QFETCH(int, status);
        QFETCH(QString, stderrText);
        QFETCH(bool, timedOut);
        QFETCH(State, expected);
        QFETCH(int, commands);

        PluginWorld world;
        if (sourceKind == QLatin1String("plugin")) world.source = writeSource(world.dir.path() / "repo");
        if (sourceKind == QLatin1String("noManifest")) {
            world.source = world.dir.path() / "prefix/share/velmora/integrations/agent-plugin";
            // The folder exists and has a server entry but no marketplace manifest, which is
            // enough to make staging fail.
            writeFile(*world.source / "plugins/velmora/.mcp.json", R"({"mcpServers":{"velmora":{}}})");
        }
        world.detect({AgentClientID::claudeCode, AgentClientID::codex});
        // A removal is accepted only for an installed row, so the record has to exist before the
        // refresh that reads it.
        if (removing) writeRecord(world.home.path(), tool, true);
        world.refreshed();
        QCOMPARE(world.model->state(tool), removing ? State::installed() : State::notInstalled());
        // What ran before (the once-per-run restage re-registers Codex's copy) is not this operation's.
        const auto before = world.shell->ran().size();

        Reply reply{std::nullopt, std::nullopt, exited(status, stderrText.toStdString(), timedOut)};
        // Picks the reply field of the tool under test: 1 becomes true, 0 becomes false, and -1
        // leaves both fields empty so that the records stay as they are.
        if (recordAfter >= 0) (tool == Tool::claudeCode ? reply.claudeRecord : reply.codexRecord) = recordAfter == 1;
        // Set only after the first refresh. For the removal row Codex is already installed, so
        // that refresh restages and runs a command, which must not use up this effect.
        world.shell->reply = reply;
        removing ? world.model->remove(tool) : world.model->install(tool);
        // Checked before settle(), so the row has to turn to working within the call itself. The
        // flag is true for an install and false for a removal. Rows that run no command are not
        // held to this.
        if (commands > 0) QCOMPARE(world.model->state(tool), State::working(!removing));
        world.settle();

        QCOMPARE(world.model->state(tool), expected);
        auto ran = world.shell->ran();
        ran.erase(ran.begin(), ran.begin() + static_cast<std::ptrdiff_t>(before));
        QCOMPARE(static_cast<int>(ran.size()), commands);
        // Covers every command of the world, the restage's included.
        for (const double timeout : world.shell->timeouts) QCOMPARE(timeout, 30.0);
        // The other tool is untouched.
        const Tool other = tool == Tool::claudeCode ? Tool::codex : Tool::claudeCode;
        QCOMPARE(world.model->state(other), State::notInstalled());
        if (commands == 0) {
            // A failed staging leaves no partial plugin folder behind for an agent to pick up.
            QVERIFY(!fs::exists(world.staged() / "plugins"));
            return;
        }
        const std::string command(AgentPluginTools::commandName(tool));
        QVERIFY(ran.front().starts_with(command + " plugin "));
        if (removing) {
            // Removal also takes the local marketplace out of the agent, not just the plugin.
            QVERIFY(ran.front().find("marketplace remove velmora-local") != std::string::npos);
        } else {
            // Installed from the staged copy, whose server entry names this build's command.
            QVERIFY(ran.front().find(ShellCommand::quote(world.staged().string())) != std::string::npos);
            const auto config =
                nlohmann::json::parse(agentPluginModelReadText(world.staged() / "plugins/velmora/.mcp.json"));
            // The source said just "velmora-mcp"; the copy has the full path, so the agent does
            // not depend on its own search path to find the server.
            QCOMPARE(config["mcpServers"]["velmora"]["command"].get<std::string>(), world.mcp.string());
        }
    }

    // Holds the one command so that the row stays in working while the other calls are made, then
    // counts the scripts to prove that none of them started anything.
    void rowsAreGuardedByTheirState() {
        PluginWorld world;
        world.source = writeSource(world.dir.path() / "repo");
        world.detect({AgentClientID::claudeCode, AgentClientID::codex});
        world.refreshed();
        world.shell->hold();
        world.shell->reply = {true, std::nullopt, exited(0)};
        // Two quick presses start one install; remove and dismiss do nothing meanwhile.
        world.model->install(Tool::claudeCode);
        world.model->install(Tool::claudeCode);
        world.model->remove(Tool::claudeCode);
        world.model->dismissFailure(Tool::claudeCode);
        // The script is noted on a pool thread, so the test has to poll. settle() is no use here:
        // it would wait for the held command.
        QTRY_COMPARE(world.shell->ran().size(), std::size_t(1));
        // A refresh during the install leaves it working and updates the other tool.
        writeRecord(world.home.path(), Tool::codex, true);
        world.model->refresh();
        // Polled for the same reason. The refresh finishes on another thread while the install is
        // still held, and it may update only the row that is not working.
        QTRY_COMPARE(world.model->state(Tool::codex), State::installed());
        QCOMPARE(world.model->state(Tool::claudeCode), State::working(true));
        // Nothing to install where the plugin is.
        world.model->install(Tool::codex);
        world.shell->release();
        world.settle();
        QCOMPARE(world.model->state(Tool::claudeCode), State::installed());
        QCOMPARE(world.model->state(Tool::codex), State::installed());
        // One script in all, so neither the guarded presses nor the refresh during the install ran
        // a second one.
        QCOMPARE(world.shell->ran().size(), std::size_t(1));
    }

    void anOlderRefreshNeverUndoesANewerOne() {
        PluginWorld world;
        // The held refresh occupies a thread. With a single one the later refresh could not start,
        // and the wait for it would fail.
        world.pool.setMaxThreadCount(4);
        world.detect({AgentClientID::claudeCode});
        world.refreshed();
        QCOMPARE(world.model->state(Tool::claudeCode), State::notInstalled());
        // The first refresh read Claude Code's record before the plugin was installed, and is slow to come back.
        world.reads.holdNext(1);
        world.model->refresh();
        // The record may be written only after the first refresh has read its absence. Without
        // this wait the refresh might see the new record, and there would be no stale result to
        // drop.
        world.reads.waitUntilHeld(1);
        writeRecord(world.home.path(), Tool::claudeCode, true);
        int later = 0;
        // The callback shows that this refresh has ended while the first is still held.
        world.model->refresh([&] { ++later; });
        QTRY_COMPARE(later, 1);
        QCOMPARE(world.model->state(Tool::claudeCode), State::installed());
        world.reads.release();
        world.settle();
        // The first refresh has now delivered its older finding, notInstalled, last of all. It is
        // dropped because a newer refresh has already been applied.
        QCOMPARE(world.model->state(Tool::claudeCode), State::installed());
        // A refresh started after both still reads the records afresh.
        writeRecord(world.home.path(), Tool::claudeCode, false);
        // Shows that dropping old results does not block new ones: this refresh is the newest, so
        // its answer counts.
        world.refreshed();
        QCOMPARE(world.model->state(Tool::claudeCode), State::notInstalled());
    }

    void aFailureGivesWayToTheVerifiedState() {
        PluginWorld world;
        world.source = writeSource(world.dir.path() / "repo");
        world.detect({AgentClientID::codex});
        world.refreshed();
        world.shell->reply = {std::nullopt, std::nullopt, exited(1, "error: network down")};
        world.model->install(Tool::codex);
        world.settle();
        // The agent's error text becomes the state's line, because the record confirms that
        // nothing was installed.
        QCOMPARE(world.model->state(Tool::codex), State::failed("error: network down"));
        // Installed meanwhile from a terminal: the next refresh shows it, without a dismiss.
        writeRecord(world.home.path(), Tool::codex, true);
        world.refreshed();
        QCOMPARE(world.model->state(Tool::codex), State::installed());
        // Dismiss refreshes only a failed row.
        world.shell->reply = {std::nullopt, std::nullopt, exited(127)};
        // The removal fails with 127 and the record stays, so the row becomes failed although the
        // plugin is in fact still installed.
        world.model->remove(Tool::codex);
        world.settle();
        QCOMPARE(world.model->state(Tool::codex), State::failed("Could not find the codex command"));
        writeRecord(world.home.path(), Tool::codex, false);
        // Dismissing does not put back the state from before the failure. It reads the record
        // again, which was deleted in between, so the row ends as notInstalled.
        world.model->dismissFailure(Tool::codex);
        world.settle();
        QCOMPARE(world.model->state(Tool::codex), State::notInstalled());
    }

    // The copy in the home is what agents use, so it has to follow the source of the current
    // build. This checks when that happens, how often, and which agent then needs a command.
    void theStagedCopyIsRefreshedOncePerRun() {
        struct Case {
            const char* name;
            std::vector<Tool> installed;
            int codexLines;  // how many Codex install lines the first refresh runs
        };
        for (const Case& each : {Case{"Codex has the plugin", {Tool::codex}, 1},
                                 Case{"only Claude Code has it", {Tool::claudeCode}, 0}}) {
            PluginWorld world;
            const auto source = writeSource(world.dir.path() / "repo");
            world.source = source;
            // Staged by an earlier run; a source file changed since then.
            AgentPluginPlanner{world.agents->environment(), world.mcp.string(), false}.stage(source);
            // Changed after the copy was made, so the new text can reach the staged folder only
            // through a restage.
            writeFile(source / "plugins/velmora/commands/disk.md", "Disk, newer\n");
            for (const auto tool : each.installed) writeRecord(world.home.path(), tool, true);
            // The earlier copy was made by the planner directly, so this model does not count it
            // as its own restage.
            QVERIFY(!world.model->restaged());
            // Two refreshes together restage once.
            int done = 0;
            world.model->refresh([&] { ++done; });
            world.model->refresh([&] { ++done; });
            world.settle();
            // Both callbacks run even though the two refreshes share one restage.
            QCOMPARE(done, 2);
            QVERIFY2(world.model->restaged(), each.name);
            QCOMPARE(agentPluginModelReadText(world.staged() / "plugins/velmora/commands/disk.md"),
                     std::string("Disk, newer\n"));
            const auto ran = world.shell->ran();
            // Codex has to be told about its copy again, one line; Claude Code needs none. No
            // agent has been detected in this world, so the records alone decide.
            QCOMPARE(static_cast<int>(ran.size()), each.codexLines);
            if (each.codexLines > 0) QVERIFY(ran.front().starts_with("codex plugin marketplace add "));
            // A second refresh in the same run restages nothing.
            writeFile(source / "plugins/velmora/commands/disk.md", "Disk, newest\n");
            world.refreshed();
            // Still "newer" and not "newest": the source changed again, but this run has already
            // restaged.
            QCOMPARE(agentPluginModelReadText(world.staged() / "plugins/velmora/commands/disk.md"),
                     std::string("Disk, newer\n"));
            QCOMPARE(static_cast<int>(world.shell->ran().size()), each.codexLines);
        }
        // Without any plugin installed nothing is restaged, and a later refresh may still do it.
        PluginWorld world;
        world.source = writeSource(world.dir.path() / "repo");
        world.refreshed();
        // Finding nothing to restage does not use up the run's one chance, so the plugin recorded
        // below is still handled by the next refresh.
        QVERIFY(!world.model->restaged());
        QVERIFY(!fs::exists(world.staged()));
        writeRecord(world.home.path(), Tool::claudeCode, true);
        world.refreshed();
        QVERIFY(world.model->restaged());
        QVERIFY(fs::exists(world.staged() / ".claude-plugin/marketplace.json"));
        QVERIFY(world.shell->ran().empty());
    }

    void theCardRowsFollowBothModels() {
        PluginWorld world;
        const fs::path app = world.dir.path() / "applications/claude.desktop";
        // Taken before a refresh or detection, so both rows exist from the start and in a fixed
        // order.
        auto rows = AgentPluginCardContent::rows(*world.model, *world.agents);
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0].tool, Tool::claudeCode);
        QCOMPARE(rows[1].tool, Tool::codex);
        QCOMPARE(rows[0].state, State::notInstalled());
        QVERIFY(!rows[0].appURL);

        struct Case {
            State state;
            const char* pill;
            const char* tone;
            const char* button;
            const char* working;
            bool border;
            double opacity;
        };
        for (const Case& each : {
                 Case{State::notInstalled(), "Not installed", "grey", "install", "", false, 1.0},
                 Case{State::unavailable(), "Not installed", "grey", "", "", false, 0.6},
                 Case{State::installed(), "Installed", "ok", "remove", "", true, 1.0},
                 Case{State::working(true), "", "", "", "Installing", false, 1.0},
                 Case{State::working(false), "", "", "", "Removing", false, 1.0},
                 Case{State::failed("claude took too long and was stopped"), "Failed", "danger", "dismiss", "", false,
                      1.0},
             }) {
            // The row is made by hand, so each state can be described without bringing a model
            // into it. The application path is passed on as text and need not exist.
            const auto described = AgentPluginCardContent::describe({Tool::codex, each.state, app});
            QCOMPARE(described[QStringLiteral("pill")].toString(), QString::fromUtf8(each.pill));
            QCOMPARE(described[QStringLiteral("tone")].toString(), QString::fromUtf8(each.tone));
            QCOMPARE(described[QStringLiteral("button")].toString(), QString::fromUtf8(each.button));
            QCOMPARE(described[QStringLiteral("workingText")].toString(), QString::fromUtf8(each.working));
            QCOMPARE(described[QStringLiteral("installedBorder")].toBool(), each.border);
            QCOMPARE(described[QStringLiteral("opacity")].toDouble(), each.opacity);
            QCOMPARE(described[QStringLiteral("name")].toString(), QStringLiteral("Codex"));
            QCOMPARE(described[QStringLiteral("appURL")].toString(), QString::fromStdString(app.string()));
            // The failure text and the tooltip both carry the state's own line, whichever state it
            // is.
            const QString line = QString::fromStdString(each.state.line);
            QCOMPARE(described[QStringLiteral("failure")].toString(), line);
            QCOMPARE(described[QStringLiteral("tooltip")].toString(), line);
        }
    }

    // Sets up several folder trees and asks for the source folder from a program path in each.
    // Most of those programs do not exist; the search goes by the folders around the path.
    void theSourceFolderOverAProgramPath() {
        TempDir dir;
        // An installed tree, only the plugin's part of it.
        const fs::path prefix = dir.path() / "prefix";
        QProcess install;
        // Runs the build's real install step into the temporary prefix, limited to the plugin's
        // component, so a file missing from the install rules shows up here.
        install.start(QStringLiteral(VELMORA_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(VELMORA_BUILD_DIR), QStringLiteral("--prefix"),
                       QString::fromStdString(prefix.string()), QStringLiteral("--component"),
                       QStringLiteral("AgentPlugin")});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
        const fs::path installed = prefix / "share/velmora/integrations/agent-plugin";
        QVERIFY(fs::exists(installed / ".claude-plugin/marketplace.json"));
        struct stat info {};
        QCOMPARE(::stat((installed / "plugins/velmora/hooks/disk-status.sh").c_str(), &info), 0);
        // The hook is a script that the agent runs, so its execute bit has to survive the install.
        QVERIFY(info.st_mode & S_IXUSR);
        // A bare folder in an installed tree suffices; on the walk upward the manifest must be there.
        const fs::path bare = dir.path() / "bare";
        // No manifest is put in. The place relative to bin is enough for an installed tree, while
        // the same bare folder met on the way upward, set up next, has to be refused.
        fs::create_directories(bare / "share/velmora/integrations/agent-plugin");
        const fs::path walked = dir.path() / "walk";
        fs::create_directories(walked / "integrations/agent-plugin");
        const fs::path copy = dir.path() / "elsewhere/bin/Velmora";
        writeFile(copy, "#!/bin/sh\n");
        // Build folders away from their sources, each with the cache CMake writes.
        const fs::path tree = dir.path() / "checkout";
        writeSource(tree);
        // The key stands after a comment and another entry, so the reader has to search the lines
        // for it. This cache leads to a tree that has the plugin.
        writeFile(dir.path() / "builds/a/CMakeCache.txt",
                  "# This is the CMakeCache file.\nCMAKE_BUILD_TYPE:STRING=Debug\nCMAKE_HOME_DIRECTORY:INTERNAL=" +
                      tree.string() + "\n");
        // Points to a folder that exists but has no integrations/agent-plugin directly inside it,
        // so the lookup has to end with nothing.
        writeFile(dir.path() / "builds/b/CMakeCache.txt",
                  "CMAKE_HOME_DIRECTORY:INTERNAL=" + (dir.path() / "bare").string() + "\n");
        // A relative folder has no fixed meaning here, since it would depend on the working
        // directory, so it must not be followed.
        writeFile(dir.path() / "builds/c/CMakeCache.txt", "CMAKE_HOME_DIRECTORY:INTERNAL=checkout\n");

        struct Case {
            const char* name;
            std::optional<std::string> executable;
            std::optional<fs::path> expected;
        };
        const fs::path repository = fs::path(VELMORA_AGENT_PLUGIN_DIR);
        for (const Case& each : {
                 Case{"an installed tree", (prefix / "bin/Velmora").string(), installed},
                 Case{"an installed tree's bare folder", (bare / "bin/Velmora").string(),
                      bare / "share/velmora/integrations/agent-plugin"},
                 Case{"the build folder, wherever it lies", std::string(VELMORA_APP_BINARY), repository},
                 Case{"a build folder elsewhere", (dir.path() / "builds/a/Sources/Velmora/Velmora").string(),
                      tree / "integrations/agent-plugin"},
                 Case{"a build whose sources lack the plugin", (dir.path() / "builds/b/Sources/Velmora").string(),
                      std::nullopt},
                 Case{"a build cache naming a relative folder", (dir.path() / "builds/c/Velmora").string(),
                      std::nullopt},
                 Case{"a folder without the manifest", (walked / "a/b/Velmora").string(), std::nullopt},
                 Case{"a copy elsewhere", copy.string(), std::nullopt},
                 Case{"no resolved program", std::nullopt, std::nullopt},
             }) {
            auto found = AgentPluginModel::sourceURL(each.executable);
            // Both sides are made canonical, as a temporary or build folder reached through a link
            // would otherwise differ in spelling only. The weak form accepts paths that do not
            // exist.
            if (found) found = fs::weakly_canonical(*found);
            const auto expected = each.expected ? std::optional(fs::weakly_canonical(*each.expected)) : std::nullopt;
            // Two empty results are equal as well, which is how the cases that must find nothing
            // pass.
            QVERIFY2(found == expected, each.name);
        }
    }

    void theShippedFolderIsStagedForReal() {
        PluginWorld world;
        world.source = fs::path(VELMORA_AGENT_PLUGIN_DIR);
        world.detect({AgentClientID::claudeCode});
        world.refreshed();
        // The command is still the fake one and only writes Claude Code's record. What is real
        // here is the folder and its staging.
        world.shell->reply = {true, std::nullopt, exited(0)};
        world.model->install(Tool::claudeCode);
        world.settle();
        QCOMPARE(world.model->state(Tool::claudeCode), State::installed());
        struct stat info {};
        QCOMPARE(::stat(world.staged().c_str(), &info), 0);
        // The mask drops the file-type bits and leaves the permissions: the copy is open to its
        // owner alone.
        QCOMPARE(info.st_mode & 0777, 0700u);
        QCOMPARE(::stat((world.staged() / "plugins/velmora/hooks/disk-status.sh").c_str(), &info), 0);
        QVERIFY(info.st_mode & S_IXUSR);
        // jq reads every JSON file of the copy; the server entry names this build's command.
        for (const auto& entry : fs::recursive_directory_iterator(world.staged())) {
            if (entry.path().extension() != ".json") continue;
            QProcess jq;
            // A second JSON reader, separate from the library that the tests use. With -e the exit
            // status also rejects a file holding just null or false. The test needs jq on the
            // machine.
            jq.start(QStringLiteral("jq"), {QStringLiteral("-e"), QStringLiteral("."),
                                            QString::fromStdString(entry.path().string())});
            QVERIFY(jq.waitForFinished(10000));
            QVERIFY2(jq.exitCode() == 0, entry.path().c_str());
        }
        const auto config =
            nlohmann::json::parse(agentPluginModelReadText(world.staged() / "plugins/velmora/.mcp.json"));
        QCOMPARE(config["mcpServers"]["velmora"]["command"].get<std::string>(), world.mcp.string());

        // The next run's first refresh restages: a stale staged file goes; Claude Code needs no command.
        writeFile(world.staged() / "plugins/velmora/stale.txt", "old\n");
        // Remembered so that the comparison at the end counts only what the next run's refresh
        // adds.
        const auto ran = world.shell->ran().size();
        // A new model over the same home plays the next start of the program, because the restaged
        // mark belongs to the model and not to the disk. It is declared after the world and so
        // goes away first.
        AgentPluginModel nextRun(*world.agents, world.pluginServices());
        nextRun.refresh();
        world.settle();
        QVERIFY(nextRun.restaged());
        // The stale file has no counterpart in the source. It is gone because a restage replaces
        // the folder's contents and does not just copy over them.
        QVERIFY(!fs::exists(world.staged() / "plugins/velmora/stale.txt"));
        QCOMPARE(world.shell->ran().size(), ran);
    }
};

VELMORA_APP_TEST("AgentPluginModel", AgentPluginModelTests)

}  // namespace velmora::test

#include "AgentPluginModelTests.moc"
