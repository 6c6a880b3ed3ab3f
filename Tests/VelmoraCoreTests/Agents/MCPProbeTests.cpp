// The MCP connection test against small fake servers (shell scripts that
// print fixed answers) and against this build's velmora-mcp over a fixture
// index: the step each failure names, the framing of answers, and that no
// server outlives a test.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Agents/MCPProbe.hpp"
#include "IndexStore/IndexStore.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// The answers a fake server gives, as shell variables every script starts with.
const std::string kAnswers =
    "INIT='{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":{\"protocolVersion\":\"2025-11-25\",\"capabilities\":{},"
    "\"serverInfo\":{\"name\":\"fake\",\"version\":\"9.1\"}}}'\n"
    "TOOLS='{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":{\"tools\":[{\"name\":\"a\"},{\"name\":\"b\"}]}}'\n"
    "CALL='{\"jsonrpc\":\"2.0\",\"id\":3,\"result\":{\"content\":[{\"type\":\"text\",\"text\":\"ok\"}]}}'\n";

// Answers each request in turn: the handshake, the notification, the list, the call.
const std::string kHandshake = "read l; printf '%s\\n' \"$INIT\"; read l; read l; ";

// A script that writes its process id beside itself, so a test can tell
// whether it still runs afterwards (`exec` keeps the id).
fs::path fakeServer(const TempDir& dir, const std::string& name, const std::string& body,
                    unsigned mode = 0755) {
    const fs::path path = dir / name;
    // "$0" is the script's own path, so the id lands at that path plus ".pid". It is written
    // first, so even a script that exits at once leaves it behind, and the answers are defined
    // before the body that uses them.
    writeFile(path, "#!/bin/sh\necho $$ > \"$0.pid\"\n" + kAnswers + body + "\n");
    // A mode without execute bits, such as 0644, gives a script that is there but must not be
    // started.
    chmod(path.c_str(), mode);
    return path;
}

// Both alternatives become one line of text, so a table row needs a single expected string whether
// the probe passes or fails. A server that sent no version reads as "none".
std::string outcomeText(const MCPProbe::Outcome& outcome) {
    if (const auto* error = std::get_if<MCPProbeError>(&outcome)) return error->errorDescription();
    const auto& result = std::get<MCPProbeResult>(outcome);
    return "passed: " + std::to_string(result.toolCount) + " tools, version " +
           result.serverVersion.value_or("none");
}

// A blocked signal that was raised stays pending until it is unblocked, so this shows a SIGPIPE
// that a failed write left behind without having to receive it.
bool pipeSignalPending() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    // Comparing with 1 keeps the error result, -1, from counting as a pending signal.
    return sigismember(&pending, SIGPIPE) == 1;
}

TEST(MCPProbe, FakeServersPassOrNameTheStepThatFailed) {
    TempDir dir;
    // The timeout is in seconds. Rows that expect a timeout set a short one; in the others 60 is
    // only an upper bound that a working probe does not reach.
    struct Case {
        std::string name;
        std::string body;
        double timeout;
        std::string expected;
    };
    // The "exits" row shows that the message quotes the last stderr line that is not blank. In
    // "stalls" the handshake must be answered within the limit, or the error would name
    // initialize. "noisy" sends junk lines, a notification and an answer whose id is the string
    // "1", then the real answers in reverse order. Taking the string id for the number would lose
    // version 9.1. "split-and-joined" cuts one message across two writes and puts two into one.
    // "long-line" sends 2 MiB before its first newline, and "closes-its-input" makes the probe's
    // writes fail while its answers are still readable.
    const std::vector<Case> cases{
        {"exits", "printf 'starting\\nfatal: no index\\n  \\n' >&2; exit 3", 60,
         "Server exited (3) during initialize: fatal: no index"},
        {"exits-later", kHandshake + "exit 0", 60, "Server exited (0) during tools/list"},
        {"silent", "exec sleep 300", 0.5, "initialize timed out after 0.50 s"},
        {"stalls", "read l; printf '%s\\n' \"$INIT\"; exec sleep 300", 3,
         "tools/list timed out after 3.00 s"},
        {"noisy",
         "printf 'starting up\\n\\n[1,2]\\n42\\n{not json\\n'\n"
         "printf '%s\\n' '{\"jsonrpc\":\"2.0\",\"method\":\"notifications/message\",\"params\":{}}'\n"
         "printf '%s\\n' '{\"jsonrpc\":\"2.0\",\"id\":\"1\",\"result\":{\"tools\":{}}}'\n"
         "printf '%s\\n' \"$CALL\" \"$TOOLS\" \"$INIT\"; exec sleep 300",
         60, "passed: 2 tools, version 9.1"},
        {"tools-not-a-list",
         kHandshake + "printf '%s\\n' '{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":{\"tools\":{\"a\":1}}}'; "
                      "exec sleep 300",
         60, "tools/list returned something unexpected"},
        {"result-not-an-object",
         kHandshake + "printf '%s\\n' '{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":[]}'; exec sleep 300", 60,
         "tools/list returned something unexpected"},
        {"tool-error-with-text",
         kHandshake +
             "printf '%s\\n' \"$TOOLS\"; read l; printf '%s\\n' "
             "'{\"jsonrpc\":\"2.0\",\"id\":3,\"result\":{\"isError\":true,\"content\":[{\"type\":\"text\","
             "\"text\":\"No scan covers /home.\"}]}}'; exec sleep 300",
         60, "get_storage_overview failed: No scan covers /home."},
        {"tool-error-without-text",
         kHandshake +
             "printf '%s\\n' \"$TOOLS\"; read l; printf '%s\\n' "
             "'{\"jsonrpc\":\"2.0\",\"id\":3,\"result\":{\"isError\":true,\"content\":[{\"text\":5}]}}'; "
             "exec sleep 300",
         60, "get_storage_overview failed: tool error"},
        {"error-without-message",
         "printf '%s\\n' '{\"jsonrpc\":\"2.0\",\"id\":1,\"error\":{\"code\":-32601,\"message\":7}}'; exec "
         "sleep 300",
         60, "initialize failed: error"},
        {"error-with-message",
         "printf '%s\\n' "
         "'{\"jsonrpc\":\"2.0\",\"id\":1,\"error\":{\"code\":-32601,\"message\":\"Unsupported\"}}'; "
         "exec sleep 300",
         60, "initialize failed: Unsupported"},
        {"split-and-joined",
         "printf '{\"jsonrpc\":\"2.0\",'; read l; printf '\"id\":1,\"result\":{}}\\n'; read l; read l; "
         "printf '%s\\n%s\\n' \"$TOOLS\" \"$CALL\"; exec sleep 300",
         60, "passed: 2 tools, version none"},
        {"long-line",
         "head -c 2097152 /dev/zero | tr '\\000' x; printf '\\n%s\\n%s\\n%s\\n' \"$INIT\" \"$TOOLS\" "
         "\"$CALL\"; "
         "exec sleep 300",
         60, "passed: 2 tools, version 9.1"},
        {"closes-its-input", "exec 0<&-; printf '%s\\n' \"$INIT\" \"$TOOLS\" \"$CALL\"; exec sleep 300", 60,
         "passed: 2 tools, version 9.1"},
    };
    for (const auto& c : cases) {
        // The rows share one folder, so their names must differ to keep each script and its id
        // file apart.
        const fs::path server = fakeServer(dir, c.name, c.body);
        const auto outcome = MCPProbe::runBlocking(server.string(), {}, std::nullopt, c.timeout);
        EXPECT_EQ(outcomeText(outcome), c.expected) << c.name;
        // The server was stopped and reaped: its id names no process any more.
        const auto pidFile = fs::path(server.string() + ".pid");
        // With no id file the script never ran, and there would be nothing to check below.
        ASSERT_TRUE(fs::exists(pidFile)) << c.name;
        // The file ends in the newline that echo adds; std::stol stops reading there.
        const pid_t pid = static_cast<pid_t>(std::stol(readFile(pidFile)));
        // Clearing errno first makes sure that the value checked below comes from this kill call.
        errno = 0;
        // Signal 0 delivers nothing and only asks whether the id exists. A child that ended but
        // was not waited for still holds its id and would give 0, so this checks the reaping as
        // well as the stop.
        EXPECT_EQ(kill(pid, 0), -1) << c.name;
        EXPECT_EQ(errno, ESRCH) << c.name;
        // Writing to a server that closed its input never raised SIGPIPE here.
        EXPECT_FALSE(pipeSignalPending()) << c.name;
    }
}

TEST(MCPProbe, NothingStartsWithoutAnExecutableServer) {
    TempDir dir;
    const fs::path marker = dir / "ran";
    // The body would create the marker file, so the marker shows whether any of the script's own
    // work was done, while the id file shows whether its first line ran.
    const fs::path plain = fakeServer(dir, "plain", "touch '" + marker.string() + "'", 0644);
    const fs::path folder = dir / "folder";
    fs::create_directory(folder);
    // A folder with these bits passes a plain test for execute permission, so the probe also has
    // to tell a file from a folder.
    fs::permissions(folder, fs::perms(0755));
    for (const fs::path& path : {dir / "missing", plain, folder}) {
        EXPECT_EQ(outcomeText(MCPProbe::runBlocking(path.string(), {}, std::nullopt)),
                  "No server at " + path.string());
    }
    // An error text alone would not prove that nothing was started, so the traces a running script
    // leaves are looked for too.
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_FALSE(fs::exists(plain.string() + ".pid"));

    // Executable, but no program the system can start.
    const fs::path garbage = dir / "garbage";
    // The literal is split because a hex escape takes in every hex digit after it, and the E of
    // "ELF" is one. The length of 6 covers the byte 0x7f, three letters and two bytes of 0x01,
    // which is far too short for a program header.
    writeFile(garbage, std::string("\x7f"
                                   "ELF\x01\x01",
                                   6));
    // With the execute bits set the file gets past the check for a server, so the failure has to
    // come from the attempt to start it.
    chmod(garbage.c_str(), 0755);
    EXPECT_EQ(outcomeText(MCPProbe::runBlocking(garbage.string(), {}, std::nullopt)),
              "Could not start the server: Exec format error");
}

TEST(MCPProbe, AGivenEnvironmentIsAllTheServerSees) {
    TempDir dir;
    // The handshake's answer carries what the server sees as its version.
    const fs::path server =
        fakeServer(dir, "env",
                   "read l; printf "
                   "'{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":{\"serverInfo\":{\"version\":\"%s-%s\"}}}\\n' "
                   "\"$ONLY\" \"${HOME:-nohome}\"; read l; read l; printf '%s\\n' \"$TOOLS\"; read l; printf "
                   "'%s\\n' \"$CALL\"; "
                   "exec sleep 300");
    // HOME is left out of the map, so the shell falls back to "nohome"; a leak from the test's own
    // environment would show up in the version. PATH is given so that the script can find sleep.
    const auto outcome = MCPProbe::runBlocking(
        server.string(), {}, std::map<std::string, std::string>{{"ONLY", "this"}, {"PATH", "/usr/bin:/bin"}});
    EXPECT_EQ(outcomeText(outcome), "passed: 2 tools, version this-nohome");
}

TEST(MCPProbeResult, SummaryAndSeconds) {
    // The first number of seconds is the overview's and the second the whole run's; only the
    // overview's reaches the summary, here cut to two decimals.
    EXPECT_EQ((MCPProbeResult{17, 0.4321, 1.2, "0.3.0"}.summary()), "17 tools, overview in 0.43 s");
    // From ten seconds on the decimals go and the value is rounded, so 12.6 reads as 13.
    EXPECT_EQ((MCPProbeResult{17, 12.6, 14, std::nullopt}.summary()), "17 tools, overview in 13 s");
    EXPECT_EQ(MCPProbeResult::formatSeconds(10), "10 s");
    // Just under the limit the two decimals stay, even when the last one is zero.
    EXPECT_EQ(MCPProbeResult::formatSeconds(9.5), "9.50 s");
    // This also pins the default timeout, which has to format as exactly "10 s".
    EXPECT_EQ(MCPProbeError::timedOut("initialize", MCPProbe::defaultTimeout).errorDescription(),
              "initialize timed out after 10 s");
    // With no stderr line to quote, the text ends after the step and has no trailing colon.
    EXPECT_EQ(MCPProbeError::exited("initialize", -1, "").errorDescription(),
              "Server exited (-1) during initialize");
}

#ifdef VELMORA_MCP_BINARY

// Naming the database makes the server read the test's own index.
std::vector<std::string> serverArguments(const fs::path& database) {
    return {"--no-bridge", "--db", database.string()};
}

TEST(MCPProbe, ThisBuildsServerPassesOverAnIndexWithAScan) {
    test::TempHome home;
    TempDir dir;
    const fs::path database = dir / "index.sqlite";
    test::writeFixtureHome(home.path());
    {
        // The inner block destroys the store before the server process is started on the same
        // database file.
        IndexStore store(database);
        test::workflowScan(store, "scan-1", home.path());
    }
    // The server's own manifest supplies the expected number of tools, so adding a tool needs no
    // change here.
    const auto manifest = test::runProgram(VELMORA_MCP_BINARY, {"--manifest-tools"});
    ASSERT_EQ(manifest.exitCode, 0) << manifest.err;
    const auto tools = nlohmann::json::parse(manifest.out);
    ASSERT_TRUE(tools.is_array());

    const auto outcome =
        MCPProbe::runBlocking(VELMORA_MCP_BINARY, serverArguments(database), std::nullopt, 120);
    // std::get below would throw on an error outcome; stopping here prints the probe's message
    // instead.
    ASSERT_TRUE(std::holds_alternative<MCPProbeResult>(outcome)) << outcomeText(outcome);
    const auto& result = std::get<MCPProbeResult>(outcome);
    EXPECT_EQ(result.toolCount, static_cast<int>(tools.size()));
    // Without this, an empty manifest and an empty tool list would agree and pass.
    EXPECT_GT(result.toolCount, 0);
    EXPECT_EQ(result.serverVersion, "0.3.0");
    // The overview call is one step of the run, so its time cannot exceed the total.
    EXPECT_LE(result.overviewSeconds, result.totalSeconds);
    EXPECT_EQ(result.summary(), std::to_string(tools.size()) + " tools, overview in " +
                                    MCPProbeResult::formatSeconds(result.overviewSeconds));
}

// The handshake and the tool list succeed on an empty index. Only the tool call fails, so its own
// text has to come through after the name of the step.
TEST(MCPProbe, ThisBuildsServerOverAnEmptyIndexNamesTheOverviewsMessage) {
    test::TempHome home;
    TempDir dir;
    const fs::path database = dir / "index.sqlite";
    { IndexStore store(database); }
    const auto outcome =
        MCPProbe::runBlocking(VELMORA_MCP_BINARY, serverArguments(database), std::nullopt, 120);
    EXPECT_EQ(outcomeText(outcome),
              "get_storage_overview failed: No scans in the Velmora index yet. Call start_scan (for example "
              "with quick: true) or run a scan from the Velmora app.");
}

#endif

}  // namespace
}  // namespace velmora
