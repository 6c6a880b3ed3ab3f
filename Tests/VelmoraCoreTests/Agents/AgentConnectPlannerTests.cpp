// The connect planner over fixture homes: every client's connect and
// disconnect, edits applied and read back by the detector, the editors'
// refusals with the file as shown, linked files, and Claude Code's command
// line run through a real shell against a fake `claude`.
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Agents/AgentClientDetector.hpp"
#include "Agents/AgentConnectPlanner.hpp"
#include "Agents/AgentSnippets.hpp"
#include "Agents/ConfigFileWriter.hpp"
#include "Agents/MCPConfigError.hpp"
#include "Agents/MCPDeepLinks.hpp"
#include "Model/JSONText.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "Platform/LoginShell.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ID = AgentClientID;
using Action = AgentConnectAction;
using test::readFile;
using test::TempDir;
using test::writeFile;

// This path holds no space or quote, so the JSON, TOML and shell texts expected below can contain
// it unchanged between their quotes. Tests about quoting or encoding use other paths.
const std::string kCommand = "/home/ann/.velmora/bin/velmora-mcp";

// A temporary home with a planner over it. Members are initialised in declaration order, so dir
// has to stay before home and home before planner. Nothing creates the home folder up front; it
// appears with the first file a test writes, which lets a test check that planning alone leaves
// the disk untouched.
struct Home {
    TempDir dir;
    fs::path home = dir / "home";
    // The starting planner has no desktop extension bundle and connects Claude Code through its
    // command line. Tests that need another set-up assign the planner's fields, which are read
    // again at each call.
    AgentConnectPlanner planner{AgentEnvironment::make(home, std::vector<fs::path>{dir / "apps"}), kCommand,
                                std::nullopt, true};

    // The result is dereferenced without a check, so this may only be called for a client that has
    // a configuration file. The tests never ask it for Raycast.
    fs::path config(ID client) const { return *planner.environment.configFile(client); }
    void write(ID client, const std::string& text) const { writeFile(config(client), text); }
    // Asks the detector rather than the planner, over the same environment and the real file
    // system, so the answer reflects what is on disk at the moment of the call.
    AgentConfiguredState configured(ID client) const {
        return AgentClientDetector::configured(client, planner.environment, ConfigFileSystem::system());
    }
};

// Runs the plan and returns the error by value, so a test can check its kind, path and text, where
// EXPECT_THROW would only check the type. An empty result means that nothing was thrown; an
// exception of another type passes through and fails the test.
std::optional<MCPConfigError> configError(const std::function<void()>& plan) {
    try {
        plan();
    } catch (const MCPConfigError& e) {
        return e;
    }
    return std::nullopt;
}

// Every client holding Velmora's entry, the way each one writes it.
void configureAll(const Home& h) {
    // The container differs by client: mcpServers for these four, servers for VS Code,
    // context_servers for Zed and a TOML table for Codex. Raycast gets no file, so both homes give
    // the same result for it.
    const std::string servers = R"({"mcpServers":{"velmora":{"command":"x"},"other":{"command":"y"}}})";
    h.write(ID::claudeDesktop, servers);
    h.write(ID::claudeCode, servers);
    h.write(ID::cursor, servers);
    h.write(ID::windsurf, servers);
    h.write(ID::vscode, R"({"servers":{"velmora":{"command":"x"}}})");
    h.write(ID::zed, R"({"context_servers":{"velmora":{"command":"x"}}})");
    h.write(ID::codex, "[mcp_servers.velmora]\ncommand = \"x\"\n");
}

// Plans both directions for each client over an empty home and a configured one, comparing kinds
// only; the tests below check the contents. Connecting gives the same kind in both homes, so an
// existing entry does not change the way in. Disconnecting depends on the entry just for the
// clients whose file the planner edits itself.
TEST(AgentConnectPlanner, EveryClientConnectsAndDisconnectsAsItsOwnWayAsks) {
    const struct {
        ID client;
        const char* connect;
        const char* disconnectEmpty;
        const char* disconnectConfigured;
    } rows[] = {
        {ID::claudeDesktop, "writeConfig", "nothingToDo", "writeConfig"},
        {ID::claudeCode, "runCommand", "runCommand", "runCommand"},
        {ID::cursor, "openURL", "nothingToDo", "writeConfig"},
        {ID::vscode, "openURL", "nothingToDo", "writeConfig"},
        {ID::codex, "writeConfig", "nothingToDo", "writeConfig"},
        {ID::raycast, "openURL", "removeInClient", "removeInClient"},
        {ID::windsurf, "writeConfig", "nothingToDo", "writeConfig"},
        {ID::zed, "copySnippet", "removeInClient", "removeInClient"},
    };
    Home empty;
    Home configured;
    configureAll(configured);
    for (const auto& row : rows) {
        SCOPED_TRACE(AgentClients::rawValue(row.client));
        EXPECT_EQ(empty.planner.connect(row.client).kindName(), row.connect);
        EXPECT_EQ(configured.planner.connect(row.client).kindName(), row.connect);
        EXPECT_EQ(empty.planner.disconnect(row.client).kindName(), row.disconnectEmpty);
        EXPECT_EQ(configured.planner.disconnect(row.client).kindName(), row.disconnectConfigured);
    }
    // Eight connects and eight disconnects have been planned over the empty home by now, and not
    // even its folder may exist. Changes reach the disk only through ConfigFileWriter::apply.
    EXPECT_FALSE(fs::exists(empty.home)) << "planning wrote something";
}

TEST(AgentConnectPlanner, LinksCommandsSnippetsAndPlacesInTheClient) {
    Home h;
    const auto& p = h.planner;
    EXPECT_EQ(p.connect(ID::cursor), (Action{Action::OpenURL{MCPDeepLinks::cursor(kCommand, "velmora")}}));
    EXPECT_EQ(p.connect(ID::vscode), (Action{Action::OpenURL{MCPDeepLinks::vscode(kCommand, "velmora")}}));
    EXPECT_EQ(p.connect(ID::raycast), (Action{Action::OpenURL{MCPDeepLinks::raycast(kCommand)}}));
    EXPECT_EQ(p.connect(ID::zed), (Action{Action::CopySnippet{AgentSnippets::snippet(ID::zed, kCommand)}}));
    // The path is put in single quotes even though this one would not need them, so there is one
    // form for every path. With no known location for the program, the shown line and the line
    // that runs are the same text, hence the pair {add, add}.
    const std::string add =
        "claude mcp add --scope user --transport stdio velmora -- '/home/ann/.velmora/bin/velmora-mcp'";
    EXPECT_EQ(p.connect(ID::claudeCode), (Action{Action::RunCommand{{add, add}}}));
    const std::string remove = "claude mcp remove --scope user velmora";
    EXPECT_EQ(p.disconnect(ID::claudeCode), (Action{Action::RunCommand{{remove, remove}}}));
    EXPECT_EQ(p.disconnect(ID::raycast),
              (Action{Action::RemoveInClient{"Raycast > Settings > Extensions > MCP Servers"}}));
    EXPECT_EQ(p.disconnect(ID::zed), (Action{Action::RemoveInClient{"Zed settings.json, context_servers"}}));
}

TEST(AgentConnectPlanner, ClaudeCodeRunsFromWhereDetectionFoundIt) {
    Home h;
    // The apostrophe tests the quoting of the program path. A single-quoted shell string cannot
    // contain one, so the string is closed, an escaped apostrophe is added and a new string is
    // opened: ann's becomes ann'\''s. Only the second text of the pair, the one that runs, carries
    // the path; the first keeps the bare name for display.
    h.planner.claudeProgram = "/home/ann's/.local/bin/claude";
    const std::string add =
        "claude mcp add --scope user --transport stdio velmora -- '/home/ann/.velmora/bin/velmora-mcp'";
    EXPECT_EQ(h.planner.connect(ID::claudeCode),
              (Action{Action::RunCommand{
                  {add, "'/home/ann'\\''s/.local/bin/claude' mcp add --scope user --transport stdio velmora -- "
                        "'/home/ann/.velmora/bin/velmora-mcp'"}}}));
    EXPECT_EQ(h.planner.disconnect(ID::claudeCode),
              (Action{Action::RunCommand{{"claude mcp remove --scope user velmora",
                                          "'/home/ann'\\''s/.local/bin/claude' mcp remove --scope user velmora"}}}));
}

TEST(AgentConnectPlanner, WindsurfWithoutAFileGetsANewDocumentWithOnlyTheEntry) {
    Home h;
    // The action needs a name here because as() returns a pointer into it. The tests that chain
    // the calls copy the edit out before the temporary action is destroyed.
    const auto action = h.planner.connect(ID::windsurf);
    const auto* write = action.as<Action::WriteConfig>();
    ASSERT_TRUE(write);
    EXPECT_EQ(write->edit.url, h.home / ".codeium/windsurf/mcp_config.json");
    // No value means that there was no file, which is different from a file with empty text.
    EXPECT_EQ(write->edit.before, std::nullopt);
    // Compared as exact text to fix the layout as well: keys in sorted order, so args comes before
    // command, two-space indents, a blank on both sides of the colon and a newline at the end.
    EXPECT_EQ(write->edit.after,
              "{\n  \"mcpServers\" : {\n    \"velmora\" : {\n      \"args\" : [],\n"
              "      \"command\" : \"/home/ann/.velmora/bin/velmora-mcp\"\n    }\n  }\n}\n");
}

TEST(AgentConnectPlanner, ApplyThenDisconnectRoundTripsWithABackup) {
    Home h;
    const std::string original = R"({"mcpServers":{"other":{"command":"/bin/other"}},"theme":"dark"})";
    h.write(ID::windsurf, original);
    // Another server in the same container does not count as being configured.
    EXPECT_EQ(h.configured(ID::windsurf), AgentConfiguredState::no);

    const auto connect = h.planner.connect(ID::windsurf).as<Action::WriteConfig>()->edit;
    EXPECT_EQ(connect.before, original);
    ConfigFileWriter::apply(connect, ConfigFileSystem::system());
    EXPECT_EQ(h.configured(ID::windsurf), AgentConfiguredState::yes);
    EXPECT_EQ(readFile(connect.backupURL()), original);

    const auto disconnect = h.planner.disconnect(ID::windsurf);
    ASSERT_EQ(disconnect.kindName(), "writeConfig");
    ConfigFileWriter::apply(disconnect.as<Action::WriteConfig>()->edit, ConfigFileSystem::system());
    EXPECT_EQ(h.configured(ID::windsurf), AgentConfiguredState::no);
    // Compared as parsed JSON, since the original is compact and the rewritten file may be laid
    // out differently. The other server and the unrelated theme key both have to survive the two
    // edits.
    EXPECT_EQ(json::parse(readFile(h.config(ID::windsurf))), json::parse(original));
    // The second apply wrote its backup to the same place, so that file now holds the connected
    // document instead of the original. The backup goes back one edit, not to the beginning.
    EXPECT_EQ(json::parse(readFile(connect.backupURL()))["mcpServers"]["velmora"]["command"], kCommand);
    EXPECT_EQ(h.planner.disconnect(ID::windsurf).kindName(), "nothingToDo");
}

TEST(AgentConnectPlanner, ASecondConnectReplacesTheEntryAndOtherServersStay) {
    Home h;
    // Without the command line, Claude Code is connected by an edit to its file, which is the path
    // this test needs; otherwise connect would return a command to run.
    h.planner.useClaudeCLI = false;
    h.write(ID::claudeCode, R"({"mcpServers":{"other":{"command":"/bin/other"}},"numStartups":3})");
    ConfigFileWriter::apply(h.planner.connect(ID::claudeCode).as<Action::WriteConfig>()->edit,
                            ConfigFileSystem::system());
    // Changing the command between two connects stands for a server that has moved. The entry is
    // found by its name, so the old path is replaced; a size of 2 afterwards rules out a second
    // entry next to it.
    h.planner.command = "/opt/velmora/velmora-mcp";
    ConfigFileWriter::apply(h.planner.connect(ID::claudeCode).as<Action::WriteConfig>()->edit,
                            ConfigFileSystem::system());
    const auto document = json::parse(readFile(h.config(ID::claudeCode)));
    EXPECT_EQ(document["numStartups"], 3);
    EXPECT_EQ(document["mcpServers"].size(), 2u);
    EXPECT_EQ(document["mcpServers"]["other"]["command"], "/bin/other");
    // The whole object is compared, so a field left out or added fails too. Claude Code's entry
    // carries type and env, which the Windsurf entry above does not have.
    EXPECT_EQ(document["mcpServers"]["velmora"], (json{{"type", "stdio"},
                                                       {"command", "/opt/velmora/velmora-mcp"},
                                                       {"args", json::array()},
                                                       {"env", json::object()}}));
}

TEST(AgentConnectPlanner, CodexLosesItsOldTableAndTheNewBlockComesLast) {
    Home h;
    // The old table sits between a top-level key and two other tables, so the removal has to stop
    // exactly at the next header. Its extra argument shows that the table is replaced as a whole,
    // not merged.
    h.write(ID::codex,
            "model = \"o3\"\n\n[mcp_servers.velmora]\ncommand = \"/old/velmora-mcp\"\nargs = [\"--old\"]\n\n"
            "[mcp_servers.other]\ncommand = \"/bin/other\"\n\n[profiles.fast]\nmodel = \"mini\"\n");
    const auto edit = h.planner.connect(ID::codex).as<Action::WriteConfig>()->edit;
    // The text outside the old table stays as it was, and the new block follows after one blank
    // line. In TOML a key belongs to the last header above it, so a block with its own header at
    // the end cannot take keys from another table.
    EXPECT_EQ(edit.after,
              "model = \"o3\"\n\n[mcp_servers.other]\ncommand = \"/bin/other\"\n\n[profiles.fast]\nmodel = "
              "\"mini\"\n\n"
              "[mcp_servers.velmora]\ncommand = \"/home/ann/.velmora/bin/velmora-mcp\"\nargs = []\n"
              "startup_timeout_sec = 20\ntool_timeout_sec = 45\n");
    // Parsing the result with a real TOML parser shows that the edited text is valid and that the
    // neighbouring tables still own their keys, which the text comparison alone does not prove.
    const auto table = toml::parse(edit.after);
    EXPECT_EQ(table["mcp_servers"]["velmora"]["command"].value<std::string>(), kCommand);
    EXPECT_EQ(table["mcp_servers"]["velmora"]["args"].as_array()->size(), 0u);
    EXPECT_EQ(table["mcp_servers"]["other"]["command"].value<std::string>(), "/bin/other");
    EXPECT_EQ(table["profiles"]["fast"]["model"].value<std::string>(), "mini");

    ConfigFileWriter::apply(edit, ConfigFileSystem::system());
    EXPECT_EQ(h.configured(ID::codex), AgentConfiguredState::yes);
    const auto removal = h.planner.disconnect(ID::codex).as<Action::WriteConfig>()->edit;
    const auto after = toml::parse(removal.after);
    // A lookup of a missing key in toml++ gives an empty view that converts to false, so this
    // checks that the table is gone, not just its command.
    EXPECT_FALSE(after["mcp_servers"]["velmora"]);
    EXPECT_EQ(after["mcp_servers"]["other"]["command"].value<std::string>(), "/bin/other");
}

TEST(AgentConnectPlanner, FilesTheEditorsCannotRewriteAreRefusedWithTheShownPath) {
    const struct {
        const char* what;
        ID client;
        std::string text;
        bool connecting;
        MCPConfigError::Kind kind;
        std::string shown;
    } rows[] = {
        {"array container", ID::windsurf, R"({"mcpServers":[]})", true, MCPConfigError::Kind::unexpectedShape,
         "~/.codeium/windsurf/mcp_config.json"},
        {"not an object", ID::cursor, "[1]", false, MCPConfigError::Kind::unexpectedShape,
         "~/.cursor/mcp.json"},
        {"comments", ID::vscode, "{// x\n}", false, MCPConfigError::Kind::unreadableJSON,
         "~/.config/Code/User/mcp.json"},
        {"desktop array", ID::claudeDesktop, R"({"mcpServers":[]})", true,
         MCPConfigError::Kind::unexpectedShape,
         "~/Library/Application Support/Claude/claude_desktop_config.json"},
        {"dotted key", ID::codex, "mcp_servers.velmora.command = \"x\"\n", true,
         MCPConfigError::Kind::unsupportedTOML, "~/.codex/config.toml"},
        {"dotted key", ID::codex, "mcp_servers.velmora.command = \"x\"\n", false,
         MCPConfigError::Kind::unsupportedTOML, "~/.codex/config.toml"},
        {"inline servers", ID::codex, "mcp_servers = { other = { command = \"x\" } }\n", true,
         MCPConfigError::Kind::unsupportedTOML, "~/.codex/config.toml"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new home for each row keeps one row's file from influencing the next.
        Home h;
        h.write(row.client, row.text);
        const auto error = configError([&] {
            (void)(row.connecting ? h.planner.connect(row.client) : h.planner.disconnect(row.client));
        });
        // Stops the test here if nothing was thrown, because the lines below dereference the
        // optional.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), row.kind);
        EXPECT_EQ(error->path(), row.shown);
        // The message starts with the short path, home written as ~, so it can be shown to the
        // user as it is.
        EXPECT_TRUE(std::string(error->what()).starts_with(row.shown + " ")) << error->what();
        EXPECT_EQ(readFile(h.config(row.client)), row.text);
    }
    // Disconnecting over a container that is not an object finds nothing to remove.
    Home h;
    h.write(ID::windsurf, R"({"mcpServers":[]})");
    EXPECT_EQ(h.planner.disconnect(ID::windsurf).kindName(), "nothingToDo");
    // An inline table that does not name the server refuses connecting only.
    h.write(ID::codex, "mcp_servers = { other = { command = \"x\" } }\n");
    // The dotted-key rows above are refused in both directions because they do name the server, in
    // a form the editor will not take apart.
    EXPECT_EQ(h.planner.disconnect(ID::codex).kindName(), "nothingToDo");
}

TEST(AgentConnectPlanner, ALinkedFileIsEditedAtItsTarget) {
    Home h;
    writeFile(h.dir / "dotfiles/cursor.json", R"({"mcpServers":{"velmora":{"command":"x"}}})");
    fs::create_directories(h.home / ".cursor");
    // A relative link is resolved from the folder that holds it: home/.cursor, two levels up, then
    // dotfiles/cursor.json, which is the file written above. The .cursor folder must exist before
    // the link can be made.
    fs::create_symlink("../../dotfiles/cursor.json", h.home / ".cursor/mcp.json");
    const auto edit = h.planner.disconnect(ID::cursor).as<Action::WriteConfig>()->edit;
    EXPECT_EQ(edit.url, h.home / ".cursor/mcp.json");
    EXPECT_EQ(edit.targetURL, h.dir / "dotfiles/cursor.json");
    ConfigFileWriter::apply(edit, ConfigFileSystem::system());
    // Replacing the file at the link's own path would leave a regular file there and cut it off
    // from the target, so the link must still be a link. The container also stays, as an empty
    // object, once its last server is gone.
    EXPECT_TRUE(fs::is_symlink(h.home / ".cursor/mcp.json"));
    EXPECT_EQ(json::parse(readFile(h.dir / "dotfiles/cursor.json")), (json{{"mcpServers", json::object()}}));
}

TEST(AgentConnectPlanner, TheDesktopChatApplication) {
    Home h;
    // With its extension bundle the configuration is not even read.
    h.write(ID::claudeDesktop, "not json");
    // The file above is not JSON and would make a plan that reads it throw. Getting OpenFile
    // therefore shows that the bundle is considered first, and taking the bundle away below brings
    // the error back.
    h.planner.mcpbURL = h.dir / "Velmora.mcpb";
    EXPECT_EQ(h.planner.connect(ID::claudeDesktop),
              (Action{Action::OpenFile{h.dir / "Velmora.mcpb", ID::claudeDesktop}}));
    h.planner.mcpbURL.reset();
    EXPECT_TRUE(configError([&] { (void)h.planner.connect(ID::claudeDesktop); }));

    // No entry but the extension installed: removed inside the application.
    h.write(ID::claudeDesktop, "{}");
    EXPECT_EQ(h.planner.disconnect(ID::claudeDesktop).kindName(), "nothingToDo");
    // The presence of this folder alone is enough for the extension to count as installed; nothing
    // is put inside it.
    fs::create_directories(h.planner.environment.claudeDesktopExtensions() / "local.mcpb.velmora.velmora");
    EXPECT_EQ(h.planner.disconnect(ID::claudeDesktop),
              (Action{Action::RemoveInClient{"Claude > Settings > Extensions"}}));
}

TEST(AgentConnectPlanner, ACommandThatIsNotUTF8FailsWithTheWritersError) {
    Home h;
    // The byte 0xFF never occurs in valid UTF-8. Clients that get a link, a snippet or a shell
    // line must reject it just like those whose file is edited, and before anything is written.
    h.planner.command = "/home/ann/\xff/velmora-mcp";
    for (const auto client : AgentClients::allCases) {
        EXPECT_THROW((void)h.planner.connect(client), JSONText::EncodeError)
            << AgentClients::rawValue(client);
    }
    EXPECT_FALSE(fs::exists(h.home));
}

// Writes an executable script that stands in for a client's command line.
void writeScript(const fs::path& path, const std::string& body) {
    writeFile(path, "#!/bin/sh\n" + body);
    fs::permissions(path, fs::perms(0755));
}

TEST(AgentConnectPlanner, TheClaudeCodeCommandReachesClaudeAsOneArgumentThroughAShell) {
    TempDir dir;
    test::TempHome home;
    // Prints each argument in brackets on its own line, so an argument that the shell split,
    // joined or expanded shows up in the output.
    writeScript(dir / "bin/claude", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n");
    // /etc/profile sets PATH anew in a login shell; the user's profile adds the client's folder.
    writeFile(home.path() / ".profile", "PATH=\"" + (dir / "bin").string() + ":$PATH\"\n");
    // The second path would break on its apostrophe or its blank if badly quoted. The third would
    // run id twice, end the command at the semicolon and lose its tab.
    const std::string commands[] = {kCommand, "/home/o'neil/My Tools/velmora-mcp", "/opt/$(id);`id`/m\tx"};
    for (const auto& command : commands) {
        const AgentConnectPlanner planner{AgentEnvironment::make(home.path()), command, std::nullopt, true};
        const auto action = planner.connect(ID::claudeCode);
        const auto* run = action.as<Action::RunCommand>();
        ASSERT_TRUE(run);
        const auto output = LoginShell::run(run->command.script, 10.0, "/bin/sh");
        EXPECT_EQ(output.status, 0) << output.stderr;
        // The fake ends its last line with a newline but the expected text has none, because the
        // captured output comes back without it.
        EXPECT_EQ(
            output.stdout,
            "[mcp]\n[add]\n[--scope]\n[user]\n[--transport]\n[stdio]\n[velmora]\n[--]\n[" + command + "]");
    }
}

}  // namespace
}  // namespace velmora
