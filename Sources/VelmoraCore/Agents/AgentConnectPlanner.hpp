// Decides, for one AI client, what connecting it to Velmora's MCP server (or
// disconnecting it) means: an edit of its JSON or TOML configuration, an
// install link, an extension bundle to open, its own command line, a snippet,
// or directions. Planning only reads (the client's configuration file, and
// for the desktop chat application its extensions folder); the caller carries
// the action out, and an edit records the bytes it saw, so it may wait for the
// user's review: ConfigFileWriter::apply refuses it when the file changed.
//
// Failures: MCPConfigError with the file as shown ("~/…") for a file the
// editors cannot rewrite, JSONText::EncodeError for a command that is not
// UTF-8, filesystem_error for a file that exists but cannot be read. A plain
// value; plans may be made on any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Agents/AgentClientID.hpp"
#include "Agents/AgentConnectAction.hpp"
#include "Agents/AgentEnvironment.hpp"
#include "Platform/ConfigFileSystem.hpp"

namespace velmora {

struct AgentConnectPlanner {
    AgentEnvironment environment;
    // The program a client is to start: the path of the MCP server command.
    std::string command;
    // The desktop chat application's extension bundle, when one ships.
    std::optional<std::filesystem::path> mcpbURL;
    // Connect and disconnect Claude Code through its own command line.
    bool useClaudeCLI = true;
    // Where detection found the claude program: the command lines run it by
    // this path (their display still reads "claude …"); by its name through
    // the login shell's PATH without one.
    std::optional<std::filesystem::path> claudeProgram = {};
    const ConfigFileSystem* fileSystem = &ConfigFileSystem::system();

    AgentConnectAction connect(AgentClientID client) const;
    AgentConnectAction disconnect(AgentClientID client) const;

    // The command line that adds Velmora to Claude Code (the command always quoted), as shown.
    std::string claudeAddCommand() const;
    static constexpr std::string_view claudeRemoveCommand = "claude mcp remove --scope user velmora";
    // A "claude …" line as shown, and as run with claudeProgram in place of the name.
    ShellCommand claudeCommand(std::string_view line) const;

private:
    std::filesystem::path configFile(AgentClientID client) const;
    AgentConnectAction jsonWrite(const std::filesystem::path& url, std::string_view container,
                                 const nlohmann::json& entry) const;
    std::optional<ConfigEdit> jsonRemove(const std::filesystem::path& url, std::string_view container) const;
    AgentConnectAction connectCodex() const;
    AgentConnectAction disconnectCodex() const;
    AgentConnectAction editOrNothing(std::optional<ConfigEdit> edit) const;
};

}  // namespace velmora
