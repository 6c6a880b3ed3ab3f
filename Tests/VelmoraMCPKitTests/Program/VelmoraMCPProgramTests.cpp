/*
 * Runs the built velmora-mcp binary as a child process and checks what a user or client sees of
 * it: exit code, standard output and standard error. The tests set up a temporary home first, so
 * the default index and the .velmora folder are looked for there and not in the real home.
 * Arguments, environment entries and the text for standard input go in through runProgram, and the
 * finished run comes back for exact comparison. Standard output is kept for replies and requested
 * text, while logs and usage errors are expected on standard error.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

#include "Protocol/JSONValue.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

using namespace velmora;
using test::runProgram;

namespace {

// With a start position of 0, rfind can match at index 0 alone, so this tests the prefix without
// searching the rest of the text.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

TEST(VelmoraMCPProgram, VersionHelpAndManifestEndAtOnce) {
    test::TempHome home;
    // Arguments are taken from left to right: --version ends the run before --bogus is looked at.
    // The reverse order is a usage error, as the next test shows.
    auto r = runProgram(VELMORA_MCP_BINARY, {"--version", "--bogus"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "velmora-mcp 0.3.0\n");
    r = runProgram(VELMORA_MCP_BINARY, {"-h"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(startsWith(r.out, "velmora-mcp 0.3.0: Model Context Protocol server for Velmora (stdio).\n\nUsage:\n"));
    EXPECT_NE(
        r.out.find("  VELMORA_MCP_LAUNCH_APP=0|1   Never / always launch the app when its socket is absent\n"
                   "                               (default: launch, except from a CMake build folder).\n"),
        std::string::npos);
    // The option works, as the run below shows, but the help must not mention it.
    EXPECT_EQ(r.out.find("--manifest-tools"), std::string::npos);
    EXPECT_NE(r.out.find("open_reclaim_in_app only\nopens a plan in the app, and the user runs it there.\n"),
              std::string::npos);
    // Walks the help line by line and holds each newline-terminated line to 110 bytes. The length
    // is end - start, so the newline itself is not counted.
    for (std::size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LE(end - start, 110u);
    }
    r = runProgram(VELMORA_MCP_BINARY, {"--manifest-tools"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(JSON::parse(r.out).is_array());
}

TEST(VelmoraMCPProgram, UsageErrorsExitWith64) {
    test::TempHome home;
    // The help is taken from the program itself, so the cases below need only the message that
    // stands before it and don't break when the help is reworded.
    const auto help = runProgram(VELMORA_MCP_BINARY, {"--help"}).out;
    // The first faulty argument decides the message. In the last case --socket finds --db where
    // its path should be, so the error names --socket, and /tmp/i.sqlite is not reached.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--bogus", "--version"}, "unknown argument --bogus"},
        {{"--db"}, "--db requires a path"},
        // A value never looks like an option: "--no-bridge" is no index path.
        {{"--db", "--no-bridge"}, "--db requires a path"},
        {{"--no-bridge", "--socket"}, "--socket requires a path"},
        {{"--socket", "--db", "/tmp/i.sqlite"}, "--socket requires a path"},
    };
    for (const auto& c : cases) {
        const auto r = runProgram(VELMORA_MCP_BINARY, c.args);
        EXPECT_EQ(r.exitCode, 64);
        // A client reading standard output must not find usage text there; the message, a blank
        // line and the help all go to standard error.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "velmora-mcp: " + c.message + "\n\n" + help);
    }
}

TEST(VelmoraMCPProgram, ServesUntilInputEndsAndLogsOnStandardError) {
    test::TempHome home;
    const std::string db = (home.path() / "index.sqlite").string();
    // The empty braces are the extra environment and the last argument is the whole standard
    // input. The process ends by itself with code 0 once that input is used up.
    const auto r = runProgram(VELMORA_MCP_BINARY, {"--no-bridge", "--db", db}, {},
                              std::string("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ping\"}\n"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(startsWith(r.out, "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":")) << r.out;
    // An exact match, so one further log line in a plain session fails the test.
    EXPECT_EQ(r.err, "velmora-mcp [info] serving " + db + " (version 0.3.0, bridge off)\n");
    struct stat info {};
    ASSERT_EQ(stat((home.path() / ".velmora").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: 0700 lets the owner alone
    // read, write and enter the folder. It is checked although --db names an index outside it.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// JSON is UTF-8: a request that holds a byte of another encoding is no JSON
// text, and is answered as a parse error rather than read with U+FFFD in the
// byte's place (a path so read would name another file). The next request
// is served as usual.
TEST(VelmoraMCPProgram, ARequestWithABrokenUTF8ByteIsAParseError) {
    test::TempHome home;
    const std::string db = (home.path() / "index.sqlite").string();
    // The first line holds 0xFF, which occurs nowhere in UTF-8. The second breaks off a three-byte
    // sequence after E2 82, inside the method name. Both are otherwise well-formed JSON, so the
    // bytes alone cause the refusal.
    const std::string input =
        std::string("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ping\",\"params\":{\"x\":\"a\xFF\"}}\n") +
        "{\"jsonrpc\":\"2.0\",\"id\":2,\"method\":\"pi\xE2\x82\"}\n" +
        "{\"jsonrpc\":\"2.0\",\"id\":3,\"method\":\"ping\"}\n";
    const auto r = runProgram(VELMORA_MCP_BINARY, {"--no-bridge", "--db", db}, {}, input);
    EXPECT_EQ(r.exitCode, 0);
    std::vector<JSONValue> replies;
    // One reply per line: each piece between newlines has to parse as JSON by itself.
    for (std::size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1) {
        replies.push_back(JSON::parse(r.out.substr(start, end - start)));
    }
    ASSERT_EQ(replies.size(), 3u) << r.out;
    int parseErrors = 0;
    // Replies are told apart by their error member and not by position, so the test does not
    // depend on their order.
    for (const auto& reply : replies) {
        if (!reply.contains("error")) {
            EXPECT_EQ(reply["id"], 3) << reply.dump();
            continue;
        }
        ++parseErrors;
        // A text that did not parse yields no id to answer with, so the reply carries null even
        // though ids 1 and 2 can be seen in the input.
        EXPECT_TRUE(reply["id"].is_null()) << reply.dump();
        EXPECT_EQ(reply["error"]["code"], -32700) << reply.dump();
        EXPECT_TRUE(reply["error"]["message"].get<std::string>().starts_with("Parse error: "))
            << reply.dump();
    }
    // With three replies in all, two parse errors leave exactly one good reply, the one for id 3.
    EXPECT_EQ(parseErrors, 2);
}

// A --db whose folder does not exist is refused before anything is served.
TEST(VelmoraMCPProgram, ADatabaseInAMissingFolderIsRefusedAtStart) {
    test::TempHome home;
    const std::string folder = (home.path() / "no/such").string();
    // Standard input is empty, so an accepted database would end with code 0, as in the next test;
    // code 1 comes from the refusal.
    const auto r = runProgram(VELMORA_MCP_BINARY, {"--db", folder + "/index.sqlite"}, {}, std::string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "velmora-mcp: the folder of --db does not exist: " + folder + "\n");
    // The refusal must not leave a half-made path behind, so not even the first missing folder may
    // exist.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "no"));
}

TEST(VelmoraMCPProgram, ExpandsTildeInTheDatabasePath) {
    test::TempHome home;
    // The folder has to exist for x/.. to resolve on disk; without it the index's folder would
    // count as missing.
    std::filesystem::create_directory(home.path() / "x");
    const auto r = runProgram(VELMORA_MCP_BINARY, {"--db", "~/x/../index.sqlite"}, {}, std::string());
    EXPECT_EQ(r.exitCode, 0);
    // Only the tilde is replaced in the logged path, while x/.. stays as typed. The bridge is off
    // because this file lies beside .velmora and is not the default index inside it.
    EXPECT_EQ(r.err, "velmora-mcp [info] serving " + home.path().string() + "/x/../index.sqlite (version 0.3.0, bridge off)\n");
}

// The bridge is on for the default index (however it is written) or a socket
// of its own; from a build folder, with nobody serving, the session says why
// it serves the index itself.
TEST(VelmoraMCPProgram, DecidesOnTheBridgeAndSaysWhyItServesInProcess) {
    test::TempHome home;
    test::TempDir dir;
    const std::string h = home.path().string();
    const std::string other = (dir / "other.sqlite").string();
    const std::string socket = (dir / "b.sock").string();
    // Lets the second case spell the default index as .velmora/x/../index.sqlite, which needs a
    // real x to resolve.
    std::filesystem::create_directories(home.path() / ".velmora/x");
    // The value off is matched by case, so OFF leaves the bridge on. Another index turns it off,
    // unless --socket is given with it, as in the last two cases.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::string served;
        bool bridge;
    } cases[] = {
        {{}, {}, h + "/.velmora/index.sqlite", true},
        {{"--db", "~/.velmora/x/../index.sqlite"}, {}, h + "/.velmora/x/../index.sqlite", true},
        {{}, {"VELMORA_MCP_BRIDGE=OFF"}, h + "/.velmora/index.sqlite", true},
        {{}, {"VELMORA_MCP_BRIDGE=off"}, h + "/.velmora/index.sqlite", false},
        {{"--no-bridge"}, {}, h + "/.velmora/index.sqlite", false},
        {{"--db", other}, {}, other, false},
        {{"--db", other, "--socket", socket}, {}, other, true},
    };
    const std::string notRunning =
        "velmora-mcp [info] bridge: the Velmora app is not running and this build does not launch it; serving tools "
        "in-process\n";
    for (const auto& c : cases) {
        const auto r = runProgram(VELMORA_MCP_BINARY, c.args, c.env, std::string());
        EXPECT_EQ(r.exitCode, 0);
        const std::string serving = "velmora-mcp [info] serving " + c.served + " (version 0.3.0, bridge " +
                                    (c.bridge ? "on" : "off") + ")\n";
        // With the bridge on, the reason follows the serving line; with it off, a second line
        // would be wrong. The argument count printed on failure helps to find the case.
        EXPECT_EQ(r.err, c.bridge ? serving + notRunning : serving) << c.args.size();
    }
    // The help says where tools run, in Linux's words.
    const auto help = runProgram(VELMORA_MCP_BINARY, {"--help"}).out;
    EXPECT_NE(help.find("When the Velmora app is running, or can be launched hidden, tool calls run inside it;\n"
                        "otherwise they read the index directly.\n"),
              std::string::npos)
        << help;
}
