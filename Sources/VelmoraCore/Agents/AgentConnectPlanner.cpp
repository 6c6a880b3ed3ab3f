// Connect and disconnect plans for the eight AI clients.
#include "Agents/AgentConnectPlanner.hpp"

#include <nlohmann/json.hpp>

#include "Agents/AgentClientDetector.hpp"
#include "Agents/AgentSnippets.hpp"
#include "Agents/ConfigFileWriter.hpp"
#include "Agents/JSONMCPConfig.hpp"
#include "Agents/MCPDeepLinks.hpp"
#include "Agents/TOMLMCPConfig.hpp"
#include "Model/JSONText.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora {

namespace {

using Action = AgentConnectAction;

// Every form of the entry is written as UTF-8 text: a command that is not UTF-8
// fails here with the JSON writer's own error instead of making a broken link,
// snippet or file.
void requireUTF8(const std::string& command) {
    (void)JSONText::compact(nlohmann::json(command), JSONText::Slashes::plain);
}

// The entry shared by the Claude desktop and Windsurf files. The arguments are written as an
// explicit empty array, since an empty brace list would not give a JSON array.
nlohmann::json plainEntry(const std::string& command) {
    return {{"args", nlohmann::json::array()}, {"command", command}};
}

}  // namespace

// Uses the overload that takes the file system, so an editor installed as a Flatpak is planned
// against the settings inside its sandbox. A client without a file would make value() throw
// std::bad_optional_access.
std::filesystem::path AgentConnectPlanner::configFile(AgentClientID client) const {
    // Every client planned through a file has one; Raycast never reaches here.
    return environment.configFile(client, *fileSystem).value();
}

// The "--" ends the options of claude itself, so what follows is taken as the program to start.
// The line must begin with "claude", because claudeCommand replaces exactly that word.
std::string AgentConnectPlanner::claudeAddCommand() const {
    return "claude mcp add --scope user --transport stdio velmora -- " + ShellCommand::quote(command);
}

// Swaps the leading word for the quoted program path and keeps the rest, including the blank after
// the name. With claudeProgram at /opt/claude, "claude mcp remove --scope user velmora" is shown
// unchanged, and its script is the quoted /opt/claude followed by " mcp remove --scope user
// velmora".
ShellCommand AgentConnectPlanner::claudeCommand(std::string_view line) const {
    constexpr std::string_view name = "claude";
    std::string display(line);
    // Without a known program, or for a line that starts differently, the script is the same text
    // as the display.
    if (!claudeProgram || !line.starts_with(name)) return ShellCommand{display, display};
    return ShellCommand{display, ShellCommand::quote(claudeProgram->string()) + std::string(line.substr(name.size()))};
}

// The command is checked before the switch, so one that is not UTF-8 throws for every client alike
// and before any configuration file is read.
AgentConnectAction AgentConnectPlanner::connect(AgentClientID client) const {
    requireUTF8(command);
    switch (client) {
        case AgentClientID::claudeDesktop:
            // A bundle takes precedence over the configuration file, which is then not read at
            // all.
            if (mcpbURL) return {Action::OpenFile{*mcpbURL, AgentClientID::claudeDesktop}};
            return jsonWrite(configFile(client), "mcpServers", plainEntry(command));
        case AgentClientID::claudeCode:
            if (useClaudeCLI) return {Action::RunCommand{claudeCommand(claudeAddCommand())}};
            return jsonWrite(configFile(client), "mcpServers",
                             {{"args", nlohmann::json::array()},
                              {"command", command},
                              {"env", nlohmann::json::object()},
                              {"type", "stdio"}});
        case AgentClientID::cursor:
            return {Action::OpenURL{MCPDeepLinks::cursor(command, MCPServerName::key)}};
        case AgentClientID::vscode:
            return {Action::OpenURL{MCPDeepLinks::vscode(command, MCPServerName::key)}};
        case AgentClientID::codex:
            return connectCodex();
        case AgentClientID::raycast:
            return {Action::OpenURL{MCPDeepLinks::raycast(command)}};
        case AgentClientID::windsurf:
            return jsonWrite(configFile(client), "mcpServers", plainEntry(command));
        case AgentClientID::zed:
            return {Action::CopySnippet{AgentSnippets::snippet(AgentClientID::zed, command)}};
    }
    return {Action::NothingToDo{}};
}

// The command plays no part in removal: entries are found by the server name, so no UTF-8 check is
// needed here.
AgentConnectAction AgentConnectPlanner::disconnect(AgentClientID client) const {
    switch (client) {
        case AgentClientID::claudeDesktop:
            // Connecting may have gone through the file or through the extension, so both are
            // looked at, the file first. When both hold Velmora, this plan covers the file, and a
            // further disconnect after the edit is applied leads to the extension.
            if (auto edit = jsonRemove(configFile(client), "mcpServers"))
                return {Action::WriteConfig{std::move(*edit)}};
            if (AgentClientDetector::claudeExtensionInstalled(environment, *fileSystem)) {
                return {Action::RemoveInClient{"Claude > Settings > Extensions"}};
            }
            return {Action::NothingToDo{}};
        case AgentClientID::claudeCode:
            // The command line is planned without looking whether an entry exists; the file route
            // below can answer NothingToDo instead.
            if (useClaudeCLI) return {Action::RunCommand{claudeCommand(claudeRemoveCommand)}};
            return editOrNothing(jsonRemove(configFile(client), "mcpServers"));
        // Cursor is connected through an install link, but its entry is taken out by editing the
        // file.
        case AgentClientID::cursor:
        case AgentClientID::windsurf:
            return editOrNothing(jsonRemove(configFile(client), "mcpServers"));
        case AgentClientID::vscode:
            // VS Code keeps its entries under "servers", not "mcpServers"; with the other key the
            // entry would not be found.
            return editOrNothing(jsonRemove(configFile(client), "servers"));
        case AgentClientID::codex:
            return disconnectCodex();
        case AgentClientID::raycast:
            return {Action::RemoveInClient{"Raycast > Settings > Extensions > MCP Servers"}};
        case AgentClientID::zed:
            return {Action::RemoveInClient{"Zed settings.json, context_servers"}};
    }
    return {Action::NothingToDo{}};
}

AgentConnectAction AgentConnectPlanner::editOrNothing(std::optional<ConfigEdit> edit) const {
    if (edit) return {Action::WriteConfig{std::move(*edit)}};
    return {Action::NothingToDo{}};
}

// One snapshot serves both as the input of the edit and as the bytes recorded in it. Reading the
// file a second time could pair the new text with bytes it was not made from, and the check in
// ConfigFileWriter::apply would then miss a change in between.
AgentConnectAction AgentConnectPlanner::jsonWrite(const std::filesystem::path& url,
                                                  std::string_view container,
                                                  const nlohmann::json& entry) const {
    const auto snapshot = ConfigFileWriter::snapshot(url, *fileSystem);
    const std::string shown = environment.display(url);
    std::string after = JSONMCPConfig::adding(entry, MCPServerName::key, container, snapshot.data, shown);
    return {Action::WriteConfig{ConfigEdit{url, snapshot.target, snapshot.data, std::move(after)}}};
}

// Absent when the editor finds nothing to remove, which the callers turn into NothingToDo or, for
// the desktop application, into a look at its extensions.
std::optional<ConfigEdit> AgentConnectPlanner::jsonRemove(const std::filesystem::path& url,
                                                          std::string_view container) const {
    const auto snapshot = ConfigFileWriter::snapshot(url, *fileSystem);
    const std::string shown = environment.display(url);
    auto after = JSONMCPConfig::removing(MCPServerName::key, container, snapshot.data, shown);
    if (!after) return std::nullopt;
    return ConfigEdit{url, snapshot.target, snapshot.data, std::move(*after)};
}

AgentConnectAction AgentConnectPlanner::connectCodex() const {
    const auto url = configFile(AgentClientID::codex);
    const auto snapshot = ConfigFileWriter::snapshot(url, *fileSystem);
    // An absent file is edited as empty text. Decoding is for the TOML editor alone: the edit
    // below still records the raw bytes, so the later comparison is made with what is on disk.
    const std::string text = snapshot.data ? decodeUTF8Replacing(*snapshot.data) : std::string();
    std::string after =
        TOMLMCPConfig::adding(command, {}, MCPServerName::key, text, environment.display(url));
    return {Action::WriteConfig{ConfigEdit{url, snapshot.target, snapshot.data, std::move(after)}}};
}

AgentConnectAction AgentConnectPlanner::disconnectCodex() const {
    const auto url = configFile(AgentClientID::codex);
    const auto snapshot = ConfigFileWriter::snapshot(url, *fileSystem);
    // Unlike connecting, an absent file stays distinct from an empty one when it is handed to the
    // editor.
    std::optional<std::string> text;
    if (snapshot.data) text = decodeUTF8Replacing(*snapshot.data);
    auto after = TOMLMCPConfig::removing(MCPServerName::key, text, environment.display(url));
    if (!after) return {Action::NothingToDo{}};
    return {Action::WriteConfig{ConfigEdit{url, snapshot.target, snapshot.data, std::move(*after)}}};
}

}  // namespace velmora
