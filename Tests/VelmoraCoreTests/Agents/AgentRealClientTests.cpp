// Against the real Claude Code and Codex command lines, installed from npm at
// fixed versions by Tests/AgentClients/install.sh (a CTest fixture): the
// planned command and the applied edit are what the clients themselves
// accept, and detection follows them to "yes" and back. Everything happens in
// a temporary HOME, whose profile puts the installed clients on the login
// shell's PATH as a user's npm prefix is; without the clients the tests skip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Agents/AgentClientDetector.hpp"
#include "Agents/AgentConnectPlanner.hpp"
#include "Agents/AgentPluginPlanner.hpp"
#include "Agents/ConfigFileWriter.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "Platform/LoginShell.hpp"
#include "Platform/ShellCommand.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace velmora {
namespace {

using ID = AgentClientID;
using Action = AgentConnectAction;

constexpr double kClientTimeout = 60.0;

// Puts the clients that the fixture installed on the login shell's PATH, the
// way a user's profile adds an npm prefix.
void useInstalledClients(const std::filesystem::path& home) {
#ifdef VELMORA_AGENT_CLIENTS_BIN
    const std::filesystem::path bin = VELMORA_AGENT_CLIENTS_BIN;
    // Without the folder no profile is written, and commandExists in the tests then decides
    // whether they skip.
    if (!std::filesystem::is_directory(bin)) return;
    // The folder goes in front of the old PATH, so the fixture's versions win over other copies of
    // the same commands. The text $PATH is written as it stands and is expanded when a shell reads
    // the profile. Quoting the folder keeps a path with blanks in one piece.
    test::writeFile(home / ".profile", "PATH=" + ShellCommand::quote(bin.string()) + ":\"$PATH\"\nexport PATH\n");
#else
    (void)home;
#endif
}

std::string notInstalled(const std::string& command) {
    return "the " + command + " command line is not installed (Tests/AgentClients/install.sh installs it from npm)";
}

// The detector gets the planner's own environment, so the state is read from the same temporary
// home that the plan was made for.
AgentConfiguredState configured(const AgentConnectPlanner& planner, ID client) {
    return AgentClientDetector::configured(client, planner.environment, ConfigFileSystem::system());
}

// The action has to be a RunCommand. If it is another kind, the failure names that kind and an
// empty Output is returned, so no null pointer is followed. An ASSERT can't be used here, because
// it returns without a value and this function must return one.
LoginShell::Output runInShell(const Action& action) {
    const auto* run = action.as<Action::RunCommand>();
    EXPECT_TRUE(run) << action.kindName();
    return run ? LoginShell::run(run->command.script, kClientTimeout, LoginShell::userShell())
               : LoginShell::Output{};
}

TEST(AgentRealClients, ClaudeCodeTakesThePlannedCommands) {
    test::TempHome home;
    useInstalledClients(home.path());
    if (!LoginShell::commandExists("claude")) GTEST_SKIP() << notInstalled("claude");
    test::writeFile(home.path() / "tools/velmora-mcp", "#!/bin/sh\n");
    const AgentConnectPlanner planner{AgentEnvironment::make(home.path()),
                                      (home.path() / "tools/velmora-mcp").string(), std::nullopt, true};
    // The ASSERT on the exit status ends the test before the removal if adding failed. Otherwise
    // the final "no" could pass just because no entry had ever been added.
    const auto added = runInShell(planner.connect(ID::claudeCode));
    ASSERT_EQ(added.status, 0) << added.stderr;
    EXPECT_EQ(configured(planner, ID::claudeCode), AgentConfiguredState::yes);
    const auto removed = runInShell(planner.disconnect(ID::claudeCode));
    ASSERT_EQ(removed.status, 0) << removed.stderr;
    EXPECT_EQ(configured(planner, ID::claudeCode), AgentConfiguredState::no);
}

TEST(AgentRealClients, CodexReadsBackTheAppliedEdit) {
    test::TempHome home;
    useInstalledClients(home.path());
    if (!LoginShell::commandExists("codex")) GTEST_SKIP() << notInstalled("codex");
    // The blank in the folder name is deliberate test data: the command must come through the
    // edit, and through Codex's own reading of it, as one string.
    const AgentConnectPlanner planner{AgentEnvironment::make(home.path()), "/opt/velmora tools/velmora-mcp",
                                      std::nullopt, true};
    // Codex is connected by an edit to its configuration rather than by a command to run, so this
    // test applies the edit itself, through the real file system. Codex first runs afterwards,
    // when it has to accept what was written.
    ConfigFileWriter::apply(planner.connect(ID::codex).as<Action::WriteConfig>()->edit,
                            ConfigFileSystem::system());
    EXPECT_EQ(configured(planner, ID::codex), AgentConfiguredState::yes);
    // The detector's "yes" is the program's own view of the file. This asks Codex for its view:
    // exit status 0 shows that it could load its configuration, and the two searches show that the
    // name and the whole path, blank included, were read back.
    const auto listed = LoginShell::run("codex mcp list", kClientTimeout, LoginShell::userShell());
    ASSERT_EQ(listed.status, 0) << listed.stderr;
    EXPECT_NE(listed.stdout.find("velmora"), std::string::npos) << listed.stdout;
    EXPECT_NE(listed.stdout.find("/opt/velmora tools/velmora-mcp"), std::string::npos) << listed.stdout;

    ConfigFileWriter::apply(planner.disconnect(ID::codex).as<Action::WriteConfig>()->edit,
                            ConfigFileSystem::system());
    EXPECT_EQ(configured(planner, ID::codex), AgentConfiguredState::no);
    const auto after = LoginShell::run("codex mcp list", kClientTimeout, LoginShell::userShell());
    EXPECT_EQ(after.stdout.find("velmora"), std::string::npos) << after.stdout;
}

TEST(AgentRealClients, ThePluginIsInstalledAndRemovedByEachAgent) {
    test::TempHome home;
    useInstalledClients(home.path());
    test::ScopedEnv quiet("CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC", "1");
    // A small plugin folder of the layout both agents read.
    test::TempDir dir;
    const auto source = dir / "agent-plugin";
    // The plugin's source is relative to the agent-plugin folder, so the two files written next
    // must stay under plugins/velmora, and the plugin name must stay the same in both manifests.
    test::writeFile(
        source / ".claude-plugin/marketplace.json",
        R"({"name":"velmora-local","owner":{"name":"Velmora"},)"
        R"("plugins":[{"name":"velmora","source":"./plugins/velmora","description":"Disk space"}]})");
    test::writeFile(source / "plugins/velmora/.claude-plugin/plugin.json",
                    R"({"name":"velmora","version":"1.0.0","description":"Disk space"})");
    test::writeFile(source / "plugins/velmora/.mcp.json",
                    R"({"mcpServers":{"velmora":{"command":"velmora-mcp"}}})");
    const AgentPluginPlanner planner{AgentEnvironment::make(home.path()), "/opt/velmora/velmora-mcp", true};
    // Staging happens once, before the loop runs an install script, and a failure here ends the
    // test.
    ASSERT_TRUE(planner.stage(source));

    int ran = 0;
    for (const auto tool : AgentPluginTools::allCases) {
        const std::string command(AgentPluginTools::commandName(tool));
        // A missing client is passed over without failing, so one installed client is enough for
        // the test to count. The counter tells that case from the one where neither was found.
        if (!LoginShell::commandExists(command)) continue;
        ++ran;
        SCOPED_TRACE(command);
        // Codex wants its configuration folder to exist already.
        std::filesystem::create_directories(home.path() / ".codex");
        const auto shell = LoginShell::userShell();
        const auto installed = LoginShell::run(planner.install(tool).script, kClientTimeout, shell);
        // The last argument of failureLine is false for an install and true for a removal. A
        // failed ASSERT leaves the whole test, so a client later in the loop is then not tried.
        ASSERT_EQ(installed.status, 0) << AgentPluginPlanner::failureLine(installed, tool, false);
        EXPECT_TRUE(planner.isInstalled(tool));
        const auto removed = LoginShell::run(planner.remove(tool).script, kClientTimeout, shell);
        ASSERT_EQ(removed.status, 0) << AgentPluginPlanner::failureLine(removed, tool, true);
        EXPECT_FALSE(planner.isInstalled(tool));
    }
    // The skip has to wait until after the loop, since only then is it known that neither command
    // exists.
    if (ran == 0) GTEST_SKIP() << notInstalled("claude") << "; nor is codex";
}

}  // namespace
}  // namespace velmora
