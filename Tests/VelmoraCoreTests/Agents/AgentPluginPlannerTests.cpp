// The coding-agent plugin: staging a fixture plugin folder (permissions,
// links, the MCP command rewrite, nothing written when nothing changed, stale
// files removed), the install and remove command lines run through a real
// shell against fake agents, the installed state, and the one failure line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Agents/AgentPluginPlanner.hpp"
#include "Agents/AgentPluginStageError.hpp"
#include "Model/JSONText.hpp"
#include "Platform/LoginShell.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Tool = AgentPluginTool;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Uses lstat, so a link would be reported itself and not the file behind it. The mask 07777 keeps
// the set-id and sticky bits, so an unexpected one fails the comparison. When lstat fails, the
// failure is recorded and the result is 0.
unsigned modeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The inode number tells whether a staged file was replaced. This works because staging puts a new
// file in place of a changed one; a rewrite inside the existing file would keep its number and go
// unnoticed here.
ino_t inodeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

// The keys are deliberately out of order, zz first, so a copy of the text cannot pass for the
// sorted output. The second server and the args and env of the first must come through the command
// rewrite unchanged.
const std::string kMCPConfig =
    R"({"zz":true,"mcpServers":{"other":{"command":"o"},"velmora":{"command":"velmora-mcp","args":["--stdio"],"env":{"A":"1"}}}})";

// A complete plugin source and a planner whose staged copy goes under a separate home in the same
// temporary folder. As the members are built in order, dir must come first and home before
// planner. Each test gets its own instance and may damage the files freely.
struct Plugin {
    TempDir dir;
    fs::path source = dir / "agent-plugin";
    fs::path home = dir / "home";
    AgentPluginPlanner planner{AgentEnvironment::make(home), "/usr/local/bin/x", false};

    Plugin() {
        writeFile(source / ".claude-plugin/marketplace.json",
                  R"({"name":"velmora-local","plugins":[{"name":"velmora","source":"./plugins/velmora"}]})");
        writeFile(source / "plugins/velmora/.claude-plugin/plugin.json", R"({"name":"velmora"})");
        writeFile(source / "plugins/velmora/.mcp.json", kMCPConfig);
        writeFile(source / "codex/.mcp.json", kMCPConfig);
        writeFile(source / "plugins/velmora/commands/disk.md", "# Disk\n");
        writeFile(source / "plugins/velmora/hooks/session-start.sh", "#!/bin/sh\necho hi\n");
        // Two different modes, neither of them private to the owner, show that staging copies each
        // file's own mode instead of giving all files a fixed one.
        fs::permissions(source / "plugins/velmora/hooks/session-start.sh", fs::perms(0755));
        fs::permissions(source / "plugins/velmora/commands/disk.md", fs::perms(0640));
        // Both links lead to something that exists, so if they are missing from the staged copy it
        // is because they are links and not because they are broken. Following the second one
        // would stage the whole plugins tree again below codex.
        fs::create_symlink(".claude-plugin/marketplace.json", source / "link.json");
        fs::create_symlink("../plugins", source / "codex/linked-folder");
    }

    // Only builds the path; the file is there after a test has called stage.
    fs::path staged(const std::string& relative) const { return planner.stagedRoot() / relative; }

    // Takes a picture of the staged files by relative path, leaving folders out. Comparing two of
    // them shows files added, removed or replaced. It needs an earlier stage, since iterating over
    // a missing folder throws.
    std::map<std::string, ino_t> inodes() const {
        std::map<std::string, ino_t> result;
        for (const auto& entry : fs::recursive_directory_iterator(planner.stagedRoot())) {
            if (entry.is_regular_file())
                result[fs::relative(entry.path(), planner.stagedRoot())] = inodeOf(entry);
        }
        return result;
    }
};

TEST(AgentPluginPlanner, StagingCopiesRegularFilesPrivatelyAndRewritesTheCommand) {
    Plugin p;
    EXPECT_TRUE(p.planner.stage(p.source));
    EXPECT_EQ(p.planner.stagedRoot(), p.home / ".velmora/integrations/agent-plugin");
    // Privacy comes from the folders: the staged root and .velmora above it are open to the owner
    // alone, while the files inside keep the wider modes of the source.
    EXPECT_EQ(modeOf(p.planner.stagedRoot()), 0700u);
    EXPECT_EQ(modeOf(p.home / ".velmora"), 0700u);
    EXPECT_EQ(modeOf(p.staged("plugins/velmora/hooks/session-start.sh")), 0755u);
    EXPECT_EQ(modeOf(p.staged("plugins/velmora/commands/disk.md")), 0640u);
    EXPECT_EQ(readFile(p.staged("plugins/velmora/commands/disk.md")), "# Disk\n");
    EXPECT_EQ(readFile(p.staged(".claude-plugin/marketplace.json")),
              readFile(p.source / ".claude-plugin/marketplace.json"));
    // Asks about the link itself. A plain exists() would follow it and report false for a copied
    // link with a missing target, hiding the copy.
    EXPECT_FALSE(fs::exists(fs::symlink_status(p.staged("link.json"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(p.staged("codex/linked-folder"))));

    for (const char* config : {"plugins/velmora/.mcp.json", "codex/.mcp.json"}) {
        const std::string text = readFile(p.staged(config));
        // Parsing and printing again must give the same text, which proves the layout. The
        // comparison with the expected value below then proves the content: the source with one
        // command changed and nothing else.
        EXPECT_EQ(text, JSONText::pretty(json::parse(text))) << "not sorted and pretty";
        EXPECT_NE(text.find("\"/usr/local/bin/x\""), std::string::npos) << text;
        auto expected = json::parse(kMCPConfig);
        expected["mcpServers"]["velmora"]["command"] = "/usr/local/bin/x";
        EXPECT_EQ(json::parse(text), expected);
    }
}

TEST(AgentPluginPlanner, AStageWithNothingNewWritesNothing) {
    Plugin p;
    ASSERT_TRUE(p.planner.stage(p.source));
    const auto before = p.inodes();
    // The return value says whether anything changed. The inodes check that claim separately,
    // since a file rewritten with identical bytes would keep its content but not its number.
    EXPECT_FALSE(p.planner.stage(p.source));
    EXPECT_EQ(p.inodes(), before);
}

TEST(AgentPluginPlanner, ANewCommandRewritesOnlyTheMCPConfigurations) {
    Plugin p;
    ASSERT_TRUE(p.planner.stage(p.source));
    const auto before = p.inodes();
    p.planner.mcpCommand = "/home/ann/.velmora/bin/velmora-mcp";
    EXPECT_TRUE(p.planner.stage(p.source));
    const auto after = p.inodes();
    // Stops on a different number of files, because at() below throws for a name that was not
    // there before.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [relative, inode] : after) {
        // Reads as "changed exactly when it is an .mcp.json file": it fails for a configuration
        // left as it was and also for any other file that was replaced. Both configurations are
        // covered, the plugin's and the one below codex.
        EXPECT_EQ(inode != before.at(relative), relative.ends_with(".mcp.json")) << relative;
    }
    EXPECT_EQ(json::parse(readFile(p.staged("codex/.mcp.json")))["mcpServers"]["velmora"]["command"],
              "/home/ann/.velmora/bin/velmora-mcp");
}

TEST(AgentPluginPlanner, FilesGoneFromTheSourceGoFromTheStagedCopy) {
    Plugin p;
    ASSERT_TRUE(p.planner.stage(p.source));
    // One extra file never came from the source, the other was staged and then deleted there.
    // Staging treats both alike, because it compares the staged tree with what the source holds
    // now.
    writeFile(p.staged("left-over.tmp"), "x");
    fs::remove(p.source / "plugins/velmora/commands/disk.md");
    // Removing files counts as a change even when nothing new is copied. The last call of the test
    // returns false although the emptied commands folder is still there, so a leftover folder does
    // not make each later stage report a change.
    EXPECT_TRUE(p.planner.stage(p.source));
    EXPECT_FALSE(fs::exists(p.staged("plugins/velmora/commands/disk.md")));
    EXPECT_FALSE(fs::exists(p.staged("left-over.tmp")));
    EXPECT_TRUE(fs::is_directory(p.staged("plugins/velmora/commands")));  // folders stay
    EXPECT_TRUE(fs::exists(p.staged("plugins/velmora/hooks/session-start.sh")));
    EXPECT_FALSE(p.planner.stage(p.source));
}

TEST(AgentPluginPlanner, AnIncompleteSourceIsRefusedWithOneSentence) {
    const struct {
        const char* what;
        std::function<void(const Plugin&)> damage;
    } rows[] = {
        {"no manifest", [](const Plugin& p) { fs::remove(p.source / ".claude-plugin/marketplace.json"); }},
        {"no source", [](const Plugin& p) { fs::remove_all(p.source); }},
        {"no server entry",
         [](const Plugin& p) { writeFile(p.source / "codex/.mcp.json", R"({"mcpServers":{"other":{}}})"); }},
        {"servers not an object",
         [](const Plugin& p) { writeFile(p.source / "codex/.mcp.json", R"({"mcpServers":[]})"); }},
        {"not an object", [](const Plugin& p) { writeFile(p.source / "codex/.mcp.json", "[]"); }},
    };
    for (const auto& row : rows) {
        // Built anew for each row, as the damage is done to files on disk and would otherwise add
        // up.
        Plugin p;
        row.damage(p);
        try {
            p.planner.stage(p.source);
            // Reached only when stage returned normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << row.what;
        } catch (const AgentPluginStageError& e) {
            EXPECT_EQ(std::string(e.what()), "The plugin files are not in this build of Velmora") << row.what;
        }
    }
    Plugin broken;
    writeFile(broken.source / "codex/.mcp.json", "{not json");
    // A configuration that is not JSON at all keeps the parser's own error, unlike valid JSON of
    // the wrong shape in the rows above, which gets the common sentence.
    EXPECT_THROW(broken.planner.stage(broken.source), json::parse_error);
    Plugin notText;
    notText.planner.mcpCommand = "/home/\xff/velmora-mcp";
    // The command cannot be written as JSON text because 0xFF is not valid UTF-8, so the error
    // comes from the writer.
    EXPECT_THROW(notText.planner.stage(notText.source), JSONText::EncodeError);
}

TEST(AgentPluginPlanner, InstallAndRemoveCommandLines) {
    // These homes need not exist, because the command lines are built from the path alone and
    // nothing is staged or run. The last argument decides whether each command is given the
    // agent's configuration folder through env.
    const AgentPluginPlanner plain{AgentEnvironment::make("/home/ann"), "/x", false};
    const AgentPluginPlanner isolated{AgentEnvironment::make("/home/o'neil"), "/x", true};
    const std::string root = "'/home/ann/.velmora/integrations/agent-plugin'";
    // The assignment holds only for the one command env starts, so the prefix has to be repeated
    // after && and after the semicolon. Without the second one, half of the work would go to the
    // user's normal configuration.
    const std::string claudeEnv = "env CLAUDE_CONFIG_DIR='/home/o'\\''neil/.claude' ";
    const std::string codexEnv = "env CODEX_HOME='/home/o'\\''neil/.codex' ";
    const std::string isolatedRoot = "'/home/o'\\''neil/.velmora/integrations/agent-plugin'";
    // Installing joins its two steps with &&, since the plugin can only come from a marketplace
    // that was added. Removing uses a semicolon, so the marketplace is taken out even if the
    // uninstall fails.
    const struct {
        std::string line;
        std::string expected;
    } rows[] = {
        {plain.install(Tool::claudeCode).script,
         "claude plugin marketplace add " + root +
             " && claude plugin install velmora@velmora-local --scope user"},
        {plain.install(Tool::codex).script,
         "codex plugin marketplace add " + root + " && codex plugin add velmora@velmora-local"},
        {plain.remove(Tool::claudeCode).script,
         "claude plugin uninstall velmora@velmora-local --scope user; claude plugin marketplace remove "
         "velmora-local"},
        {plain.remove(Tool::codex).script,
         "codex plugin remove velmora@velmora-local; codex plugin marketplace remove velmora-local"},
        {isolated.install(Tool::claudeCode).script,
         claudeEnv + "claude plugin marketplace add " + isolatedRoot + " && " + claudeEnv +
             "claude plugin install velmora@velmora-local --scope user"},
        {isolated.remove(Tool::codex).script, codexEnv + "codex plugin remove velmora@velmora-local; " +
                                                  codexEnv + "codex plugin marketplace remove velmora-local"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.line, row.expected);
    EXPECT_EQ(plain.install(Tool::codex).display, plain.install(Tool::codex).script);
    EXPECT_EQ(plain.environmentPrefix(Tool::claudeCode), "");

    // An agent found at a known path runs from there; the shown line keeps its name.
    AgentPluginPlanner found = plain;
    // Only Claude Code gets a known location, so the Codex lines must stay equal to the plain
    // ones, as the last check confirms. The path replaces the program name in both steps of the
    // line that runs and nowhere in the shown line.
    found.programs[Tool::claudeCode] = "/home/ann/.local/bin/claude";
    EXPECT_EQ(found.install(Tool::claudeCode).script,
              "'/home/ann/.local/bin/claude' plugin marketplace add " + root +
                  " && '/home/ann/.local/bin/claude' plugin install velmora@velmora-local --scope user");
    EXPECT_EQ(found.remove(Tool::claudeCode).script,
              "'/home/ann/.local/bin/claude' plugin uninstall velmora@velmora-local --scope user; "
              "'/home/ann/.local/bin/claude' plugin marketplace remove velmora-local");
    EXPECT_EQ(found.install(Tool::claudeCode).display, plain.install(Tool::claudeCode).script);
    EXPECT_EQ(found.remove(Tool::codex), plain.remove(Tool::codex));
}

// Writes an executable script that stands in for an agent's command line.
void writePluginScript(const fs::path& path, const std::string& body) {
    writeFile(path, "#!/bin/sh\n" + body);
    fs::permissions(path, fs::perms(0755));
}

TEST(AgentPluginPlanner, CommandLinesRunThroughAShellAgainstFakeAgents) {
    TempDir dir;
    // The apostrophe and the blank carry the quoting of the home path through a real shell, in the
    // env prefix and in the marketplace argument. The log and the fail marker lie outside this
    // folder, as the fake agents' script puts their paths in plain single quotes that the
    // apostrophe would end.
    const fs::path home = dir / "o'neil home";
    const fs::path log = dir / "calls";
    // Each fake agent logs its configuration folder and arguments; adding a
    // marketplace or uninstalling fails when told to.
    const std::string body = "printf '%s|%s\\n' \"${CLAUDE_CONFIG_DIR:-$CODEX_HOME}\" \"$*\" >> '" +
                             log.string() +
                             "'\n"
                             "case \"$*\" in *'marketplace add'*|*uninstall*|*'plugin remove'*)\n"
                             "  [ -e '" +
                             (dir / "fail").string() +
                             "' ] && { echo 'Error: it failed' >&2; exit 1; };;\n"
                             "esac\nexit 0\n";
    writePluginScript(dir / "bin/claude", body);
    writePluginScript(dir / "bin/codex", body);
    writeFile(home / ".profile", "PATH=\"" + (dir / "bin").string() + ":$PATH\"\n");
    // The login shell finds .profile through HOME, so this must be set before the first run;
    // without it the fake agents would not be on PATH.
    test::ScopedEnv homeVariable("HOME", home.string());
    const AgentPluginPlanner planner{AgentEnvironment::make(home), "/x", true};
    const std::string root = (home / ".velmora/integrations/agent-plugin").string();

    // Deletes the old log first, so each result lists the calls of one command line only. A
    // missing log afterwards means that no agent was started and gives an empty string.
    auto run = [&](const ShellCommand& command) {
        fs::remove(log);
        const auto output = LoginShell::run(command.script, 10.0, "/bin/sh");
        return std::make_pair(output, fs::exists(log) ? readFile(log) : std::string());
    };

    auto [installed, calls] = run(planner.install(Tool::claudeCode));
    EXPECT_EQ(installed.status, 0) << installed.stderr;
    EXPECT_EQ(calls, home.string() + "/.claude|plugin marketplace add " + root + "\n" + home.string() +
                         "/.claude|plugin install velmora@velmora-local --scope user\n");
    std::tie(installed, calls) = run(planner.remove(Tool::codex));
    EXPECT_EQ(calls, home.string() + "/.codex|plugin remove velmora@velmora-local\n" + home.string() +
                         "/.codex|plugin marketplace remove velmora-local\n");

    // From here on the fake agents find the marker file and fail in the steps named in their case
    // pattern.
    writeFile(dir / "fail", "");
    // Installing stops when the marketplace cannot be added; removing goes on.
    std::tie(installed, calls) = run(planner.install(Tool::codex));
    // The failed first step ends the && chain, so its status is that of the whole line and the log
    // holds a single call.
    EXPECT_EQ(installed.status, 1);
    EXPECT_EQ(calls, home.string() + "/.codex|plugin marketplace add " + root + "\n");
    EXPECT_EQ(AgentPluginPlanner::failureLine(installed, Tool::codex, false), "Error: it failed");
    std::tie(installed, calls) = run(planner.remove(Tool::claudeCode));
    // With a semicolon the shell reports the status of the last command. The uninstall failed, but
    // removing the marketplace succeeded, so the result is 0 and both calls are in the log.
    EXPECT_EQ(installed.status, 0);
    EXPECT_EQ(test::lines(calls).size(), 2u) << calls;
}

// Each row writes at most one file and asks whether the plugin is installed. For Claude Code the
// entry must be a non-empty array inside a plugins object; for Codex the table with the full
// plugin name must be there. Input that is missing, malformed or of another shape means "not
// installed" and never throws.
TEST(AgentPluginPlanner, InstalledStateComesFromEachAgentsOwnFile) {
    const struct {
        const char* what;
        Tool tool;
        std::optional<std::string> text;
        bool installed;
    } rows[] = {
        {"no file", Tool::claudeCode, std::nullopt, false},
        {"listed", Tool::claudeCode, R"({"plugins":{"velmora@velmora-local":[{"scope":"user"}]}})", true},
        {"empty array", Tool::claudeCode, R"({"plugins":{"velmora@velmora-local":[]}})", false},
        {"other plugin", Tool::claudeCode, R"({"plugins":{"velmora@elsewhere":[{}]}})", false},
        {"plugins array", Tool::claudeCode, R"({"plugins":[{"velmora@velmora-local":[{}]}]})", false},
        {"entry object", Tool::claudeCode, R"({"plugins":{"velmora@velmora-local":{"a":1}}})", false},
        {"bad JSON", Tool::claudeCode, "{\"plugins\":", false},
        {"no file", Tool::codex, std::nullopt, false},
        {"table", Tool::codex, "model = \"o3\"\n\n[plugins.\"velmora@velmora-local\"]\nenabled = true\n",
         true},
        {"other table", Tool::codex, "[plugins.\"velmora@other\"]\n", false},
        {"not UTF-8 around", Tool::codex, "# \xff\n[plugins.\"velmora@velmora-local\"]\n", true},
    };
    for (const auto& row : rows) {
        TempDir dir;
        const AgentPluginPlanner planner{AgentEnvironment::make(dir.path()), "/x", false};
        if (row.text) {
            // Each agent has its own file and format, so the tool decides both where the text goes
            // and how it is read. With no text there is no file and no folder either.
            writeFile(dir / (row.tool == Tool::claudeCode ? ".claude/plugins/installed_plugins.json"
                                                          : ".codex/config.toml"),
                      *row.text);
        }
        EXPECT_EQ(planner.isInstalled(row.tool), row.installed) << row.what;
    }
}

TEST(AgentPluginPlanner, FailureLines) {
    // "Error: " has 7 characters, so this line has 200. The limit is 160: the long line is cut to
    // 157 characters plus three dots, and the row with exactly 160 stays whole.
    const std::string longLine = "Error: " + std::string(193, 'x');
    const struct {
        const char* what;
        Tool tool;
        // The values stand in the order exit status, standard output, standard error, timed out.
        LoginShell::Output output;
        bool removing;
        std::string line;
    } rows[] = {
        {"zsh",
         Tool::claudeCode,
         {127, "", "zsh:1: command not found: claude", false},
         false,
         "Could not find the claude command"},
        {"bash",
         Tool::claudeCode,
         {127, "", "bash: line 1: claude: command not found", false},
         false,
         "Could not find the claude command"},
        {"dash",
         Tool::codex,
         {127, "", "sh: 1: codex: not found", false},
         true,
         "Could not find the codex command"},
        {"GNU env",
         Tool::claudeCode,
         {127, "",
          "env: \xE2\x80\x98"
          "claude\xE2\x80\x99: No such file or directory",
          false},
         false,
         "Could not find the claude command"},
        {"GNU env, C locale",
         Tool::codex,
         {127, "", "env: 'codex': No such file or directory", false},
         false,
         "Could not find the codex command"},
        {"a path",
         Tool::claudeCode,
         {127, "", "/bin/sh: /x/claude: No such file or directory", false},
         false,
         "Could not find the claude command"},
        {"127 silent", Tool::claudeCode, {127, "", "", false}, false, "Could not find the claude command"},
        {"127 with output", Tool::claudeCode, {127, "", "oops", false}, false, "oops"},
        {"location lines only",
         Tool::claudeCode,
         {1, "", "/usr/lib/node_modules/cli.js:12:  throw err;\ncli.js:7:3", false},
         false,
         "claude could not install the plugin"},
        {"location lines only, removing",
         Tool::codex,
         {1, "main.rs:4:panic", "", false},
         true,
         "codex could not remove the plugin"},
        {"nothing at all",
         Tool::codex,
         {1, "", " \t\n\r\n", false},
         false,
         "codex could not install the plugin"},
        {"last error line",
         Tool::claudeCode,
         {1, "Cleaning up\nDone.", "Adding marketplace\r\nError: marketplace velmora-local failed\n\tat x",
          false},
         false,
         "Error: marketplace velmora-local failed"},
        {"marked line",
         Tool::claudeCode,
         {1, "\xE2\x9C\x98 Plugin velmora@velmora-local\nbye", "", false},
         false,
         "\xE2\x9C\x98 Plugin velmora@velmora-local"},
        {"not found wording",
         Tool::codex,
         {1, "Plugin is not installed\nok", "", false},
         true,
         "Plugin is not installed"},
        {"no error words", Tool::codex, {2, "first\u2028second  ", "", false}, false, "second"},
        {"a blank in the first piece",
         Tool::codex,
         {1, "", "at run (x:1:2)", false},
         false,
         "at run (x:1:2)"},
        {"200 characters",
         Tool::claudeCode,
         {1, "", longLine, false},
         false,
         longLine.substr(0, 157) + "..."},
        {"160 characters stay",
         Tool::claudeCode,
         {1, "", longLine.substr(0, 160), false},
         false,
         longLine.substr(0, 160)},
        {"time-out", Tool::codex, {-1, "Error: x", "", true}, false, "codex took too long and was stopped"},
    };
    // The order of the rules shows in the rows. A time-out wins over any text. Status 127 with no
    // output or a not-found message names the missing command, but "oops" is kept. Then a line
    // with error wording is preferred, from either stream, and failing that the last line that is
    // not blank. Lines starting with a source location such as cli.js:7:3 are skipped, while "at
    // run (x:1:2)" stays because its first piece contains a blank. If no line is left, a fixed
    // sentence for installing or removing is used.
    for (const auto& row : rows) {
        EXPECT_EQ(AgentPluginPlanner::failureLine(row.output, row.tool, row.removing), row.line) << row.what;
    }
}

TEST(AgentPluginPlanner, ToolsAndConstants) {
    // Checks the order as well as the content, so a new agent or a different order has to be
    // entered here too.
    EXPECT_EQ(AgentPluginTools::allCases, (std::array<Tool, 2>{Tool::claudeCode, Tool::codex}));
    for (const auto tool : AgentPluginTools::allCases) {
        // The raw value must lead back to the same tool. The match is exact, letter case included,
        // which is why "Codex" with a capital finds nothing below.
        EXPECT_EQ(AgentPluginTools::fromRawValue(AgentPluginTools::rawValue(tool)), tool);
    }
    EXPECT_EQ(AgentPluginTools::displayName(Tool::claudeCode), "Claude Code");
    EXPECT_EQ(AgentPluginTools::commandName(Tool::codex), "codex");
    EXPECT_EQ(AgentPluginTools::client(Tool::claudeCode), AgentClientID::claudeCode);
    EXPECT_EQ(AgentPluginTools::fromRawValue("Codex"), std::nullopt);
    // The command lines and the installed-state files above spell this identifier out as
    // velmora@velmora-local, so a changed part would have to change there as well.
    EXPECT_EQ(AgentPluginPlanner::pluginID, std::string(AgentPluginPlanner::pluginName) + "@" +
                                                std::string(AgentPluginPlanner::marketplaceName));
}

}  // namespace
}  // namespace velmora
