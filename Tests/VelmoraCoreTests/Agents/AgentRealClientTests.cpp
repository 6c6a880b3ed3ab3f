// Against the real Claude Code and Codex command lines, when they are
// installed (npm): the planned command and the applied edit are what the
// clients themselves accept, and detection follows them to "yes" and back.
// Everything happens in a temporary HOME; without the clients the tests skip.
#include <gtest/gtest.h>

#include <string>

#include "Agents/AgentClientDetector.hpp"
#include "Agents/AgentConnectPlanner.hpp"
#include "Agents/AgentPluginPlanner.hpp"
#include "Agents/ConfigFileWriter.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "Platform/LoginShell.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using ID = AgentClientID;
using Action = AgentConnectAction;

constexpr double kClientTimeout = 60.0;

AgentConfiguredState configured(const AgentConnectPlanner& planner, ID client) {
    return AgentClientDetector::configured(client, planner.environment, ConfigFileSystem::system());
}

LoginShell::Output runInShell(const Action& action) {
    const auto* run = action.as<Action::RunCommand>();
    EXPECT_TRUE(run) << action.kindName();
    return run ? LoginShell::run(run->command.script, kClientTimeout, LoginShell::userShell())
               : LoginShell::Output{};
}

TEST(AgentRealClients, ClaudeCodeTakesThePlannedCommands) {
    test::TempHome home;
    if (!LoginShell::commandExists("claude")) GTEST_SKIP() << "the claude command line is not installed";
    test::writeFile(home.path() / "tools/velmora-mcp", "#!/bin/sh\n");
    const AgentConnectPlanner planner{AgentEnvironment::make(home.path()),
                                      (home.path() / "tools/velmora-mcp").string(), std::nullopt, true};
    const auto added = runInShell(planner.connect(ID::claudeCode));
    ASSERT_EQ(added.status, 0) << added.stderr;
    EXPECT_EQ(configured(planner, ID::claudeCode), AgentConfiguredState::yes);
    const auto removed = runInShell(planner.disconnect(ID::claudeCode));
    ASSERT_EQ(removed.status, 0) << removed.stderr;
    EXPECT_EQ(configured(planner, ID::claudeCode), AgentConfiguredState::no);
}

TEST(AgentRealClients, CodexReadsBackTheAppliedEdit) {
    test::TempHome home;
    if (!LoginShell::commandExists("codex")) GTEST_SKIP() << "the codex command line is not installed";
    const AgentConnectPlanner planner{AgentEnvironment::make(home.path()), "/opt/velmora tools/velmora-mcp",
                                      std::nullopt, true};
    ConfigFileWriter::apply(planner.connect(ID::codex).as<Action::WriteConfig>()->edit,
                            ConfigFileSystem::system());
    EXPECT_EQ(configured(planner, ID::codex), AgentConfiguredState::yes);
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
    test::ScopedEnv quiet("CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC", "1");
    // A small plugin folder of the layout both agents read.
    test::TempDir dir;
    const auto source = dir / "agent-plugin";
    test::writeFile(
        source / ".claude-plugin/marketplace.json",
        R"({"name":"velmora-local","owner":{"name":"Velmora"},)"
        R"("plugins":[{"name":"velmora","source":"./plugins/velmora","description":"Disk space"}]})");
    test::writeFile(source / "plugins/velmora/.claude-plugin/plugin.json",
                    R"({"name":"velmora","version":"1.0.0","description":"Disk space"})");
    test::writeFile(source / "plugins/velmora/.mcp.json",
                    R"({"mcpServers":{"velmora":{"command":"velmora-mcp"}}})");
    const AgentPluginPlanner planner{AgentEnvironment::make(home.path()), "/opt/velmora/velmora-mcp", true};
    ASSERT_TRUE(planner.stage(source));

    int ran = 0;
    for (const auto tool : AgentPluginTools::allCases) {
        const std::string command(AgentPluginTools::commandName(tool));
        if (!LoginShell::commandExists(command)) continue;
        ++ran;
        SCOPED_TRACE(command);
        // Codex wants its configuration folder to exist already.
        std::filesystem::create_directories(home.path() / ".codex");
        const auto shell = LoginShell::userShell();
        const auto installed = LoginShell::run(planner.install(tool).script, kClientTimeout, shell);
        ASSERT_EQ(installed.status, 0) << AgentPluginPlanner::failureLine(installed, tool, false);
        EXPECT_TRUE(planner.isInstalled(tool));
        const auto removed = LoginShell::run(planner.remove(tool).script, kClientTimeout, shell);
        ASSERT_EQ(removed.status, 0) << AgentPluginPlanner::failureLine(removed, tool, true);
        EXPECT_FALSE(planner.isInstalled(tool));
    }
    if (ran == 0) GTEST_SKIP() << "neither the claude nor the codex command line is installed";
}

}  // namespace
}  // namespace velmora
