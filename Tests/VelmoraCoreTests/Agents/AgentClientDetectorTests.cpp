// Detecting AI clients over fixture homes and XDG folders: installed by a
// desktop file, a known binary path or the login shell's command test;
// configured by each client's own file and container.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Agents/AgentClientDetector.hpp"
#include "Agents/AgentClientID.hpp"
#include "Agents/AgentEnvironment.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::writeFile;
using State = AgentConfiguredState;

const ConfigFileSystem& files() { return ConfigFileSystem::system(); }

// The mode is set explicitly so the script has its execute bits, as an installed command-line
// client would.
void writeExecutable(const fs::path& path) {
    writeFile(path, "#!/bin/sh\n");
    fs::permissions(path, fs::perms(0755));
}

// Everything the detector looks at lies under one temporary folder, so clients installed on the
// machine running the tests cannot change a result. The member order matters: the paths are
// initialised from dir, and the environment from the paths.
struct Fixture {
    TempDir dir;
    fs::path home = dir / "home";
    fs::path apps = dir / "share/applications";
    fs::path flatpakApps = dir / "home/.local/share/flatpak/exports/share/applications";
    AgentEnvironment environment = AgentEnvironment::make(home, std::vector<fs::path>{apps, flatpakApps},
                                                          dir / "xdg-config");
    std::vector<std::string> commandsAsked;

    // Runs detection with a command test that starts no shell: a command counts as present only if
    // it is in onPath. The lambda writes to this fixture's commandsAsked, so use a new fixture for
    // each case or the names pile up.
    AgentClientDetection detect(AgentClientID client, std::set<std::string> onPath = {}) {
        return AgentClientDetector::detect(
            client, environment,
            [&](std::string_view command) {
                commandsAsked.emplace_back(command);
                return onPath.contains(std::string(command));
            },
            files());
    }
};

TEST(AgentClientDetector, OneRowPerCase) {
    struct Row {
        const char* what;
        AgentClientID client;
        std::vector<std::pair<std::string, std::string>> files;  // relative to the fixture folder
        // Relative to the fixture folder too. The first one is also the program path the detection
        // must report, so put the expected winner first.
        std::vector<std::string> executables;
        std::set<std::string> onPath;
        bool installed;
        State configured;
        // Relative to the fixture folder, and empty when no desktop file should be found.
        std::optional<std::string> appURL;
        // The exact commands asked for, in order. An empty list asserts that the shell was not
        // consulted at all.
        std::vector<std::string> asked;
    };
    // Installed and configured are judged separately: "codex by a dotted key" has no binary yet is
    // configured, and "cursor installed, no file" is the reverse. A binary at a known path ends
    // the search, so codex in ~/.local/bin asks the shell nothing, while "codex nowhere" asks for
    // "codex" once. The Claude extension row matches VELMORA in capitals, so case does not matter
    // there. In the flatpak row the ordinary Code/User/mcp.json has no velmora entry; the yes
    // comes from the file under .var/app.
    const std::vector<Row> rows = {
        {"codex in ~/.local/bin", AgentClientID::codex, {}, {"home/.local/bin/codex"}, {}, true, State::no,
         std::nullopt, {}},
        {"claude by the command test alone", AgentClientID::claudeCode, {}, {}, {"claude"}, true, State::no,
         std::nullopt, {"claude"}},
        {"claude in ~/.claude/local", AgentClientID::claudeCode, {{"home/.claude.json", R"({"mcpServers":{"velmora":{}}})"}},
         {"home/.claude/local/claude"}, {}, true, State::yes, std::nullopt, {}},
        {"codex nowhere", AgentClientID::codex, {{"home/.codex/config.toml", ""}}, {}, {}, false, State::no,
         std::nullopt, {"codex"}},
        {"codex by a dotted key", AgentClientID::codex,
         {{"home/.codex/config.toml", "mcp_servers.velmora.command = \"x\"\n"}}, {}, {}, false, State::yes,
         std::nullopt, {"codex"}},
        {"codex with only another inline server", AgentClientID::codex,
         {{"home/.codex/config.toml", "mcp_servers = { other = { command = \"x\" } }\n"}}, {}, {}, false, State::no,
         std::nullopt, {"codex"}},
        {"raycast", AgentClientID::raycast, {}, {}, {}, false, State::unknown, std::nullopt, {}},
        {"cursor installed, no file", AgentClientID::cursor, {{"share/applications/cursor.desktop", ""}}, {}, {},
         true, State::no, "share/applications/cursor.desktop", {}},
        {"cursor not installed, configured", AgentClientID::cursor,
         {{"home/.cursor/mcp.json", R"({"mcpServers":{"velmora":{"command":"v"}}})"}}, {}, {}, false, State::yes,
         std::nullopt, {}},
        {"zed settings with comments", AgentClientID::zed,
         {{"share/applications/dev.zed.Zed.desktop", ""},
          {"xdg-config/zed/settings.json", "// Zed settings\n{\n  \"context_servers\": {\n    \"velmora\": {},\n  },\n}\n"}},
         {}, {}, true, State::yes, "share/applications/dev.zed.Zed.desktop", {}},
        {"windsurf", AgentClientID::windsurf,
         {{"home/.codeium/windsurf/mcp_config.json", R"({"mcpServers":{"other":{}}})"}}, {}, {}, false, State::no,
         std::nullopt, {}},
        {"claude desktop by its extension", AgentClientID::claudeDesktop,
         {{"home/Library/Application Support/Claude/claude_desktop_config.json", "{}"},
          {"home/Library/Application Support/Claude/Claude Extensions/ant.dir.VELMORA-Disk/manifest.json", "{}"}},
         {}, {}, false, State::yes, std::nullopt, {}},
        {"vscode in flatpak", AgentClientID::vscode,
         {{"home/.local/share/flatpak/exports/share/applications/com.visualstudio.code.desktop", ""},
          {"xdg-config/Code/User/mcp.json", R"({"servers":{}})"},
          {"home/.var/app/com.visualstudio.code/config/Code/User/mcp.json", R"({"servers":{"velmora":{}}})"}},
         {}, {}, true, State::yes,
         "home/.local/share/flatpak/exports/share/applications/com.visualstudio.code.desktop", {}},
        {"vscode from the deb", AgentClientID::vscode,
         {{"share/applications/code.desktop", ""}, {"xdg-config/Code/User/mcp.json", R"({"servers":{"velmora":{}}})"}},
         {}, {}, true, State::yes, "share/applications/code.desktop", {}},
    };
    for (const auto& row : rows) {
        // A new fixture for each row, so neither files nor recorded commands carry over from the
        // row before.
        Fixture f;
        for (const auto& [path, contents] : row.files) writeFile(f.dir / path, contents);
        for (const auto& path : row.executables) writeExecutable(f.dir / path);
        const auto detection = f.detect(row.client, row.onPath);
        EXPECT_EQ(detection.client, row.client) << row.what;
        EXPECT_EQ(detection.installed, row.installed) << row.what;
        EXPECT_EQ(detection.configured, row.configured) << row.what;
        // The row's path is joined to this fixture's folder, which differs on each run; a missing
        // value must stay missing rather than become the folder itself.
        EXPECT_EQ(detection.appURL, row.appURL ? std::optional<fs::path>(f.dir / *row.appURL) : std::nullopt)
            << row.what;
        EXPECT_EQ(f.commandsAsked, row.asked) << row.what;
        // Found at a known path: that path runs it; found by the login shell: its name does.
        EXPECT_EQ(detection.program, row.executables.empty() ? std::nullopt
                                                             : std::optional<fs::path>(f.dir / row.executables.front()))
            << row.what;
    }
}

TEST(AgentClientDetector, UnreadableOrOddConfigurationsCountAsNoEntry) {
    Fixture f;
    // The path exists but cannot be read as a file, so a check for existence alone would not cover
    // this. The answer must be no, not unknown, which the table above expects for raycast.
    fs::create_directories(f.home / ".cursor/mcp.json");  // a folder where the file belongs
    EXPECT_EQ(AgentClientDetector::configured(AgentClientID::cursor, f.environment, files()), State::no);
    // The same rule for the client whose configuration is TOML rather than JSON.
    fs::create_directories(f.home / ".codex/config.toml");
    EXPECT_EQ(AgentClientDetector::configured(AgentClientID::codex, f.environment, files()), State::no);
}

TEST(AgentEnvironment, MacLayoutFindsBundlesInOrder) {
    TempDir dir;
    // The order of the folders is part of the test: the shared one comes first, the one in the
    // home folder second.
    const auto env = AgentEnvironment::make(dir / "home", std::vector<fs::path>{dir / "Applications", dir / "home/Applications"},
                                            std::nullopt, AgentEnvironment::Layout::macOS);
    fs::create_directories(dir / "home/Applications/Codex.app");
    fs::create_directories(dir / "Applications/ChatGPT.app");
    // ChatGPT.app also counts for codex and lies in the first folder, yet Codex.app in the second
    // wins: a bundle name is tried in every folder before the next name is.
    EXPECT_EQ(env.appURL(AgentClientID::codex, files()), dir / "home/Applications/Codex.app");
    fs::create_directories(dir / "Applications/Zed.app");
    fs::create_directories(dir / "home/Applications/Zed.app");
    // With the same bundle name in both folders, the earlier folder wins.
    EXPECT_EQ(env.appURL(AgentClientID::zed, files()), dir / "Applications/Zed.app");
    EXPECT_EQ(env.configFile(AgentClientID::vscode), dir / "home/Library/Application Support/Code/User/mcp.json");
    // No configuration file is known for this client, so callers must handle an empty result.
    EXPECT_EQ(env.configFile(AgentClientID::raycast), std::nullopt);
    fs::remove_all(dir / "home/Applications/Codex.app");
    // Once the preferred name is gone from both folders, the second name is accepted.
    EXPECT_EQ(env.appURL(AgentClientID::codex, files()), dir / "Applications/ChatGPT.app");
    // With no folders given, the macOS layout supplies its two defaults. The home folder is passed
    // with a trailing slash, which must not upset the joined path.
    const auto defaults = AgentEnvironment::make("/Users/ann/", std::nullopt, std::nullopt, AgentEnvironment::Layout::macOS);
    EXPECT_EQ(defaults.applicationDirectories, (std::vector<fs::path>{"/Applications", "/Users/ann/Applications"}));
}

TEST(AgentEnvironment, DisplayWritesTheHomeFolderAsTilde) {
    const auto env = AgentEnvironment::make("/home/ann");
    EXPECT_EQ(env.display("/home/ann"), "~");
    EXPECT_EQ(env.display("/home/ann/Library/x"), "~/Library/x");
    // The path is normalised before it is shortened: "." goes and ".config/.." cancels out,
    // leaving /home/ann/x, shown as ~/x.
    EXPECT_EQ(env.display("/home/ann/./.config/../x"), "~/x");
    // The home folder must match as whole path components; a plain prefix test would turn this
    // into "~a/x".
    EXPECT_EQ(env.display("/home/anna/x"), "/home/anna/x");
}

TEST(AgentEnvironment, ClientsOfTheLayoutInDisplayOrder) {
    using Clients = std::vector<AgentClientID>;
    // Linux has no Claude desktop app and no Raycast.
    EXPECT_EQ(AgentEnvironment::make("/home/ann").clients(),
              (Clients{AgentClientID::claudeCode, AgentClientID::cursor, AgentClientID::vscode, AgentClientID::codex,
                       AgentClientID::windsurf, AgentClientID::zed}));
    // The macOS layout offers every client, in the order of allCases, so a client added to that
    // list is expected here without a change to this test.
    const auto mac = AgentEnvironment::make("/Users/ann", std::nullopt, std::nullopt, AgentEnvironment::Layout::macOS);
    EXPECT_EQ(mac.clients(), Clients(AgentClients::allCases.begin(), AgentClients::allCases.end()));
}

TEST(AgentEnvironment, LinuxFoldersFromTheXDGVariables) {
    using Paths = std::vector<fs::path>;
    // With both variables unset the defaults apply: the user's own folder first, then the system
    // ones, then the flatpak and snap folders, which are added whatever the variables say.
    EXPECT_EQ(AgentEnvironment::xdgApplicationDirectories("/home/ann", nullptr, nullptr),
              (Paths{"/home/ann/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications",
                     "/home/ann/.local/share/flatpak/exports/share/applications",
                     "/var/lib/flatpak/exports/share/applications", "/var/lib/snapd/desktop/applications"}));
    // A relative data home is ignored and the default under the home folder is used. In the list,
    // "x" is dropped as relative and the last entry as empty. The flatpak folder named there keeps
    // its early place, its trailing slash does not matter, and it is not listed again among the
    // fixed folders.
    EXPECT_EQ(AgentEnvironment::xdgApplicationDirectories("/home/ann", "relative",
                                                          "/usr/share:/var/lib/flatpak/exports/share/:x:"),
              (Paths{"/home/ann/.local/share/applications", "/usr/share/applications",
                     "/var/lib/flatpak/exports/share/applications",
                     "/home/ann/.local/share/flatpak/exports/share/applications",
                     "/var/lib/snapd/desktop/applications"}));

    test::TempHome home;
    {
        // A relative value counts as unset, so the path falls back to .config in the home folder.
        // The block limits this setting to the first half of the test.
        test::ScopedEnv config("XDG_CONFIG_HOME", "relative/config");
        const auto env = AgentEnvironment::current();
        EXPECT_EQ(env.configFile(AgentClientID::zed), home.path() / ".config/zed/settings.json");
        EXPECT_TRUE(env.isRealHome());
    }
    test::ScopedEnv config("XDG_CONFIG_HOME", (home.path() / "cfg").string());
    const auto env = AgentEnvironment::current();
    EXPECT_EQ(env.configFile(AgentClientID::vscode), home.path() / "cfg/Code/User/mcp.json");
    // Codex keeps its file in the home folder, so moving XDG_CONFIG_HOME does not affect it,
    // unlike vscode just above.
    EXPECT_EQ(env.configFile(AgentClientID::codex), home.path() / ".codex/config.toml");
    EXPECT_FALSE(AgentEnvironment::make("/nowhere").isRealHome());
}

TEST(AgentClientID, RawValuesAreExactAndInDisplayOrder) {
    std::vector<std::string> raw;
    for (const auto client : AgentClients::allCases) {
        raw.emplace_back(AgentClients::rawValue(client));
        // Each raw value must lead back to its own client, so two clients sharing a string would
        // fail here.
        EXPECT_EQ(AgentClients::fromRawValue(AgentClients::rawValue(client)), client);
    }
    EXPECT_EQ(raw, (std::vector<std::string>{"claudeDesktop", "claudeCode", "cursor", "vscode", "codex", "raycast",
                                             "windsurf", "zed"}));
    // Matching is case-sensitive: "cursor" is known, "Cursor" is not, and an unknown string gives
    // an empty result.
    EXPECT_EQ(AgentClients::fromRawValue("Cursor"), std::nullopt);
    // The candidates are listed in a fixed order, those in the home folder first, and without
    // checking that they exist: nothing is created for this test.
    EXPECT_EQ(AgentClientDetector::knownBinaryPaths("codex", "/home/ann"),
              (std::vector<fs::path>{"/home/ann/.local/bin/codex", "/home/ann/.claude/local/codex",
                                     "/opt/homebrew/bin/codex", "/usr/local/bin/codex"}));
}

}  // namespace
}  // namespace velmora
