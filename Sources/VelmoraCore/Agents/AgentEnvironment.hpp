// Where AI clients are looked for and where they keep their MCP
// configuration. On Linux applications are desktop files in the XDG
// application folders (Flatpak and snap exports included) and editor
// settings live under the configuration home (CONFIG); the macOS layout,
// application bundles and ~/Library, stays available for tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Agents/AgentClientID.hpp"

namespace velmora {

class ConfigFileSystem;

struct AgentEnvironment {
    enum class Layout { linuxDesktop, macOS };

    std::filesystem::path home;  // always lexically normal
    std::vector<std::filesystem::path> applicationDirectories;
    std::filesystem::path configHome;  // CONFIG: $XDG_CONFIG_HOME or ~/.config
    Layout layout = Layout::linuxDesktop;

    // Absent application folders give the layout's defaults for that home;
    // an absent configuration home is ~/.config.
    static AgentEnvironment make(const std::filesystem::path& home,
                                 std::optional<std::vector<std::filesystem::path>> applicationDirectories = {},
                                 std::optional<std::filesystem::path> configHome = {},
                                 Layout layout = Layout::linuxDesktop);

    // The running user's environment, from $HOME and the XDG variables.
    static AgentEnvironment current();

    // The XDG application folders: $XDG_DATA_HOME, each $XDG_DATA_DIRS entry,
    // then the Flatpak and snap exports those lack.
    static std::vector<std::filesystem::path> xdgApplicationDirectories(const std::filesystem::path& home,
                                                                        const char* dataHome, const char* dataDirs);

    bool isRealHome() const;

    // The clients of this layout, in display order: on Linux those with a
    // desktop file or a command to be found by (no Claude desktop app, no
    // Raycast), on macOS all of them.
    std::vector<AgentClientID> clients() const;

    // The client's configuration file; absent for Raycast.
    std::optional<std::filesystem::path> configFile(AgentClientID client) const;
    // The same, under the Flatpak's own configuration home when the client's
    // desktop file lies in a Flatpak export.
    std::optional<std::filesystem::path> configFile(AgentClientID client, const ConfigFileSystem& fileSystem) const;

    std::filesystem::path claudeDesktopExtensions() const;

    // The client's installed application (a bundle, or a desktop file).
    std::optional<std::filesystem::path> appURL(AgentClientID client, const ConfigFileSystem& fileSystem) const;

    // The path with the home folder written as "~".
    std::string display(const std::filesystem::path& url) const;

    bool operator==(const AgentEnvironment&) const = default;
};

}  // namespace velmora
