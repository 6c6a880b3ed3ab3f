// Whether each AI client is installed here and whether its configuration
// already holds Velmora's server entry. Nothing here fails: unreadable files
// count as absent, an unlistable folder as empty.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "Agents/AgentClientID.hpp"
#include "Agents/AgentEnvironment.hpp"

namespace velmora {

class ConfigFileSystem;

enum class AgentConfiguredState { yes, no, unknown };

struct AgentClientDetection {
    AgentClientID client = AgentClientID::claudeDesktop;
    bool installed = false;
    AgentConfiguredState configured = AgentConfiguredState::no;
    std::optional<std::filesystem::path> appURL;  // never for Claude Code
    // A command-line client found at one of its known paths: that path, so that
    // its command lines run it from there even where the login shell's PATH
    // lacks the folder. None when the login shell found it by name.
    std::optional<std::filesystem::path> program = {};

    bool operator==(const AgentClientDetection&) const = default;
};

namespace AgentClientDetector {

using CommandExists = std::function<bool(std::string_view)>;

// May block as long as `commandExists` does (the login-shell check).
AgentClientDetection detect(AgentClientID client, const AgentEnvironment& environment,
                            const CommandExists& commandExists, const ConfigFileSystem& fileSystem);

AgentConfiguredState configured(AgentClientID client, const AgentEnvironment& environment,
                                const ConfigFileSystem& fileSystem);

// Where a command-line client is looked for before the login shell's path.
std::vector<std::filesystem::path> knownBinaryPaths(std::string_view command, const std::filesystem::path& home);

bool claudeExtensionInstalled(const AgentEnvironment& environment, const ConfigFileSystem& fileSystem);

std::string_view rawValue(AgentConfiguredState state);

}  // namespace AgentClientDetector

}  // namespace velmora
