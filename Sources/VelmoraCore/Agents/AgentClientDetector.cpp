// Detection of AI clients over an injectable file system.
#include "Agents/AgentClientDetector.hpp"

#include <unicode/unistr.h>

#include "Agents/JSONMCPConfig.hpp"
#include "Agents/TOMLMCPConfig.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "Platform/TextDecoding.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora::AgentClientDetector {

namespace {

// Gives callers a single kind of absence, whether the client has no path or the read threw a
// filesystem_error. Other exceptions pass through.
std::optional<std::string> readQuietly(const std::optional<std::filesystem::path>& path,
                                       const ConfigFileSystem& fileSystem) {
    if (!path) return std::nullopt;
    try {
        return fileSystem.contents(*path);
    } catch (const std::filesystem::filesystem_error&) {
        return std::nullopt;
    }
}

AgentConfiguredState state(bool present) { return present ? AgentConfiguredState::yes : AgentConfiguredState::no; }

// Case folding, unlike lowercasing, is meant for comparing: both texts have to go through it
// before they are matched.
icu::UnicodeString folded(const std::string& text) {
    return UnicodeText::unicode(text).foldCase();
}

}  // namespace

// Looks for an application first, then for a binary at a known path, and asks `commandExists`
// last, so the check that may block runs only when the others found nothing.
AgentClientDetection detect(AgentClientID client, const AgentEnvironment& environment,
                            const CommandExists& commandExists, const ConfigFileSystem& fileSystem) {
    AgentClientDetection detection;
    detection.client = client;
    detection.appURL = environment.appURL(client, fileSystem);
    detection.installed = detection.appURL.has_value();
    if (!detection.installed && (client == AgentClientID::claudeCode || client == AgentClientID::codex)) {
        // The dereference relies on commandName() having a value for the two clients tested above;
        // a client added to that test needs a command name as well.
        const std::string_view command = *AgentClients::commandName(client);
        for (const auto& path : knownBinaryPaths(command, environment.home)) {
            // The first executable wins: with one in both ~/.local/bin and /usr/local/bin,
            // `program` is the one in ~/.local/bin.
            if (fileSystem.isExecutableFile(path)) {
                detection.installed = true;
                detection.program = path;
                break;
            }
        }
        if (!detection.installed) detection.installed = commandExists(command);
    }
    // Asked whether or not the client was found, so a configuration left behind can give `yes`
    // while `installed` is false.
    detection.configured = configured(client, environment, fileSystem);
    return detection;
}

AgentConfiguredState configured(AgentClientID client, const AgentEnvironment& environment,
                                const ConfigFileSystem& fileSystem) {
    const std::string name(MCPServerName::key);
    switch (client) {
    // No configuration is read for this client, so neither yes nor no could be backed up.
    case AgentClientID::raycast: return AgentConfiguredState::unknown;
    case AgentClientID::codex: {
        const auto data = readQuietly(environment.configFile(client, fileSystem), fileSystem);
        // The scan needs text, so missing data is answered here; the JSON cases pass it on to
        // entryPresent().
        if (!data) return AgentConfiguredState::no;
        const auto found = TOMLMCPConfig::scan(decodeUTF8Replacing(*data), name);
        return state(found.hasTable || found.hasOtherForm);
    }
    case AgentClientID::vscode:
    case AgentClientID::zed: {
        const auto data = readQuietly(environment.configFile(client, fileSystem), fileSystem);
        // These two clients share the lookup and differ only in the key that holds the server
        // entries.
        const char* container = client == AgentClientID::vscode ? "servers" : "context_servers";
        return state(JSONMCPConfig::entryPresent(data, container, name));
    }
    case AgentClientID::claudeDesktop: {
        const auto data = readQuietly(environment.configFile(client, fileSystem), fileSystem);
        // Either source is enough, and the extensions folder is listed only when the configuration
        // file has no entry.
        return state(JSONMCPConfig::entryPresent(data, "mcpServers", name) ||
                     claudeExtensionInstalled(environment, fileSystem));
    }
    case AgentClientID::claudeCode:
    case AgentClientID::cursor:
    case AgentClientID::windsurf: {
        const auto data = readQuietly(environment.configFile(client, fileSystem), fileSystem);
        return state(JSONMCPConfig::entryPresent(data, "mcpServers", name));
    }
    }
    return AgentConfiguredState::no;
}

// The order is the priority, as detect() stops at the first hit. Each folder is tried for
// whichever command is given, so "codex" is also looked for in .claude/local.
std::vector<std::filesystem::path> knownBinaryPaths(std::string_view command, const std::filesystem::path& home) {
    const std::string name(command);
    return {home / ".local/bin" / name, home / ".claude/local" / name, std::filesystem::path("/opt/homebrew/bin") / name,
            std::filesystem::path("/usr/local/bin") / name};
}

bool claudeExtensionInstalled(const AgentEnvironment& environment, const ConfigFileSystem& fileSystem) {
    const auto names = fileSystem.names(environment.claudeDesktopExtensions());
    if (!names) return false;
    const icu::UnicodeString needle = folded(std::string(MCPServerName::key));
    for (const auto& name : *names) {
        // A match anywhere in the name counts, so text before or after the key does not hide the
        // extension.
        if (folded(name).indexOf(needle) >= 0) return true;
    }
    return false;
}

std::string_view rawValue(AgentConfiguredState state) {
    switch (state) {
    case AgentConfiguredState::yes: return "yes";
    case AgentConfiguredState::no: return "no";
    case AgentConfiguredState::unknown: return "unknown";
    }
    // Reached only by a value outside the enumerators, which gives an empty view.
    return {};
}

}  // namespace velmora::AgentClientDetector
