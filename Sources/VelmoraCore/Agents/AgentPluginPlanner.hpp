// The core of the coding-agent plugin card: stages the shipped plugin folder
// into ~/.velmora/integrations/agent-plugin with the MCP command rewritten for
// this build, builds the command lines that install and remove the plugin
// through each agent's own command line, tells whether it is installed, and
// turns a failed command's output into one line. It runs no command itself:
// the application runs the lines in the login shell (LoginShell::run).
//
// A plain value. `stage` blocks on file work; a stage that fails part-way
// leaves what it wrote, and the next one completes the copy. Each staged file
// replaces its target by an atomic rename, so a reader sees the old or the new
// version of each file.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "Agents/AgentEnvironment.hpp"
#include "Agents/AgentPluginTool.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "Platform/LoginShell.hpp"
#include "Platform/ShellCommand.hpp"

namespace velmora {

struct AgentPluginPlanner {
    static constexpr std::string_view pluginName = "velmora";
    static constexpr std::string_view marketplaceName = "velmora-local";
    static constexpr std::string_view pluginID = "velmora@velmora-local";
    static constexpr std::string_view sourceFolderName = "agent-plugin";
    static constexpr std::string_view marketplaceManifest = ".claude-plugin/marketplace.json";
    static constexpr std::size_t maxLineLength = 160;

    AgentEnvironment environment;  // only its home folder is used
    // The absolute path of the MCP server command the staged configuration starts.
    std::string mcpCommand;
    // Point every command line at configuration folders under the home
    // folder instead of the agents' defaults (tests and isolated homes).
    bool isolated = false;
    // Where detection found an agent's program: its command lines run it by
    // this path (their display still names the command); by its name through
    // the login shell's PATH without one.
    std::map<AgentPluginTool, std::filesystem::path> programs = {};

    std::filesystem::path stagedRoot() const;

    // Makes stagedRoot an up-to-date copy of the regular files of `source`
    // (links are not copied), each ".mcp.json" with Velmora's command set to
    // mcpCommand; files gone from the source go. True when a file was written
    // or removed. Throws AgentPluginStageError when the source lacks its
    // manifest or a ".mcp.json" lacks the server entry; the file system's,
    // the JSON reader's and writer's errors otherwise.
    bool stage(const std::filesystem::path& source,
               const ConfigFileSystem& fileSystem = ConfigFileSystem::system()) const;

    ShellCommand install(AgentPluginTool tool) const;
    ShellCommand remove(AgentPluginTool tool) const;

    // Whether the agent lists the plugin, from its files under the home folder.
    bool isInstalled(AgentPluginTool tool,
                     const ConfigFileSystem& fileSystem = ConfigFileSystem::system()) const;

    // The one line shown after an install or remove command timed out or failed.
    static std::string failureLine(const LoginShell::Output& output, AgentPluginTool tool, bool removing);

    // The agent's program as the command lines run it: its quoted path, or its command name.
    std::string programWord(AgentPluginTool tool) const;
    // "env NAME='folder' " when isolated, else empty.
    std::string environmentPrefix(AgentPluginTool tool) const;
    // The MCP configuration with the server entry's command set to mcpCommand.
    std::string rewrittenMCPConfig(std::string_view bytes) const;

private:
    void stageFolder(const std::filesystem::path& folder, const std::string& relative,
                     const ConfigFileSystem& fileSystem, std::set<std::string>& copied, bool& changed) const;
    void removeStale(const std::filesystem::path& folder, const std::string& relative,
                     const ConfigFileSystem& fileSystem, const std::set<std::string>& copied,
                     bool& changed) const;
};

}  // namespace velmora
