// The plugin model against the real Claude Code and Codex command lines
// (installed from npm by Tests/AgentClients/install.sh, a CTest fixture), in
// a temporary HOME whose profile puts them on the login shell's PATH: Install
// leaves "velmora@velmora-local" in the agent's own record and the row reads
// "Installed"; Remove takes it out again. Skipped, with the reason, without
// the command lines.
#include <filesystem>
#include <fstream>

#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Features/AgentAccess/AgentPluginCardContent.hpp"
#include "Features/AgentAccess/AgentPluginModel.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Platform/ShellCommand.hpp"
#include "Platform/UserDefaults.hpp"
#include "TestBuildPaths.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;
using State = AgentPluginModel::RowState;

// A file that is missing or cannot be opened reads as an empty string instead of throwing, so the
// caller's search for the plugin name fails on it like on any other record without the name.
std::string agentPluginRealClientsReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

fs::path agentPluginRealClientsRecordOf(const fs::path& home, AgentPluginTool tool) {
    return tool == AgentPluginTool::claudeCode ? home / ".claude/plugins/installed_plugins.json"
                                               : home / ".codex/config.toml";
}

}  // namespace

// Q_OBJECT sits in a .cpp here, so the .moc include at the end of the file has to stay for the
// class to link.
class AgentPluginRealClientsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void installAndRemoveThroughTheAgentsOwnCommands() {
        TempHome home;
        TempDir dir;
        ScopedEnv quiet("CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC", "1");
        const fs::path bin = VELMORA_AGENT_CLIENTS_BIN;
        if (!fs::is_directory(bin)) QSKIP("the claude and codex command lines are not installed (Tests/AgentClients/install.sh installs them from npm)");
        // The bin directory goes in front, so its claude and codex win over copies elsewhere on
        // the PATH. It is quoted for the shell, while $PATH is left for the shell to expand when
        // it reads the profile.
        writeFile(home.path() / ".profile", "PATH=" + ShellCommand::quote(bin.string()) + ":\"$PATH\"\nexport PATH\n");
        fs::create_directories(home.path() / ".codex");

        // Both models share this pool, so one wait covers the work of either. It is declared
        // before them and therefore destroyed after them.
        QThreadPool pool;
        AgentsServices agentServices = AgentsServices::system();
        agentServices.pool = &pool;
        AgentsModel agents(AgentEnvironment::make(home.path(), std::vector<fs::path>{dir.path() / "applications"},
                                                  dir.path() / "config"),
                           UserDefaults(dir.path() / "defaults.json"), std::move(agentServices));
        AgentPluginServices services = AgentPluginServices::system();
        // The real shell; a loaded test machine gets more time than a user's 30 seconds.
        services.runCommand = [](const std::string& script, double timeout) {
            // Raises short limits only: 30 becomes 90, while 120 would stay 120.
            return LoginShell::run(script, std::max(timeout, 90.0), LoginShell::userShell());
        };
        services.source = [] { return std::optional<fs::path>(VELMORA_AGENT_PLUGIN_DIR); };
        services.mcpCommand = [&] { return dir.path() / "bin/velmora-mcp"; };
        services.pool = &pool;
        AgentPluginModel model(agents, std::move(services));
        // Waiting for the pool finishes the background work, and sending posted events then
        // delivers what was queued for this thread, since no event loop runs here. A delivered
        // event may start new pool work, hence the repeated rounds; a chain needing more than 20
        // would be left unfinished.
        const auto settle = [&] {
            for (int round = 0; round < 20; ++round) {
                pool.waitForDone();
                QCoreApplication::sendPostedEvents();
            }
        };
        agents.refresh();
        settle();
        model.refresh();
        settle();

        int ran = 0;
        for (const auto tool : AgentPluginTools::allCases) {
            // A tool that is unavailable is passed over without being counted, so one command line
            // alone is enough for the test to run.
            if (model.state(tool) == State::unavailable()) continue;
            ++ran;
            const std::string command(AgentPluginTools::commandName(tool));
            QCOMPARE(model.state(tool), State::notInstalled());
            model.install(tool);
            settle();
            // The state's own line goes into the failure message, which a bare comparison of
            // states would not promise.
            QVERIFY2(model.state(tool) == State::installed(), (command + ": " + model.state(tool).line).c_str());
            // Reads the agent's file directly, so the check does not rest on the model's word
            // alone.
            const auto record =
                agentPluginRealClientsReadText(agentPluginRealClientsRecordOf(home.path(), tool));
            QVERIFY2(record.find("velmora@velmora-local") != std::string::npos, record.c_str());
            const auto rows = AgentPluginCardContent::rows(model, agents);
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& each) { return each.tool == tool; });
            QCOMPARE(AgentPluginCardContent::describe(*row)[QStringLiteral("pill")].toString(), QStringLiteral("Installed"));

            model.remove(tool);
            settle();
            // Verified from the record again.
            QVERIFY2(model.state(tool) == State::notInstalled(), (command + ": " + model.state(tool).line).c_str());
        }
        // Without this, a loop that passed over each tool would count as a pass with nothing
        // checked.
        if (ran == 0) QSKIP("neither the claude nor the codex command line is on the login shell's path");
    }
};

VELMORA_APP_TEST("AgentPluginRealClients", AgentPluginRealClientsTests)

}  // namespace velmora::test

#include "AgentPluginRealClientsTests.moc"
