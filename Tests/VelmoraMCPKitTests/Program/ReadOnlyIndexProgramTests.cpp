// velmora-mcp over an index the user may read but not write (another user's
// file in a folder the user may not write): the tools that read answer from
// it, and start_scan says why it cannot write. Run as an unprivileged user,
// since root writes everything.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "MCPAnswers.hpp"
#include "MCPSessionInput.hpp"
#include "Protocol/JSONValue.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

using namespace velmora;
using test::runProgram;

namespace fs = std::filesystem;

TEST(VelmoraMCPProgram, AnIndexThatCannotBeWrittenStillAnswersItsReaders) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "needs root to switch to an unprivileged user with setpriv";
    test::TempDir dir;
    const auto home = dir / "home";
    const auto db = dir / "db" / "index.sqlite";
    test::writeFile(home / "stuff" / "a.txt", std::string(3000, 'a'));
    fs::create_directories(db.parent_path());
    // The index is built while everything is still writable, and the permissions are narrowed only
    // afterwards.
    const auto scan =
        runProgram(VELMORA_SCAN_BINARY, {"scan", home.string(), "--db", db.string(), "--scan-id", "S"},
                   {"HOME=" + home.string()});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    // Root's folders and file: others may read them, never write.
    for (const auto& p : {dir.path(), home, home / "stuff", db.parent_path()}) {
        // Mode 0755: the other user needs the execute bit on each folder to reach the files below
        // it. Without write permission on the index's folder, that user cannot create any file
        // beside the database either.
        fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    }
    fs::permissions(
        db, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    const std::string input =
        test::mcpSessionInput({{"list_scans", "{}"},
                               {"investigate_folder", R"({"path":"~/stuff","scan_id":"S"})"},
                               {"start_scan", R"({"confirm":true,"quick":true})"}});
    // HOME still names the scanned folder after the switch of user, so ~/stuff in the request
    // means the folder that scan S covered.
    const auto run = runProgram("/usr/bin/setpriv",
                                {"--reuid=65534", "--regid=65534", "--clear-groups", VELMORA_MCP_BINARY,
                                 "--no-bridge", "--db", db.string()},
                                {"HOME=" + home.string(), "XDG_CONFIG_HOME=", "XDG_DATA_HOME="}, input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto lines = test::lines(run.out);
    // One line for initialize and one for each of the three calls; the calls have ids 2, 3 and 4
    // in the order listed above.
    ASSERT_EQ(lines.size(), 4u) << run.out;
    std::map<int, JSONValue> answers;
    for (auto& [id, message] : test::mcpAnswers(run.out)) answers[id] = std::move(message["result"]);
    // The map keeps one entry per id, so four entries from four lines also show that no id was
    // answered twice.
    ASSERT_EQ(answers.size(), 4u) << run.out;

    const JSONValue& scans = answers[2];
    EXPECT_FALSE(scans.value("isError", false)) << run.out;
    ASSERT_EQ(scans["structuredContent"]["scans"].size(), 1u) << run.out;
    EXPECT_EQ(scans["structuredContent"]["scans"][0]["scan_id"], "S");

    const JSONValue& folder = answers[3];
    EXPECT_FALSE(folder.value("isError", false)) << run.out;
    // The file holds 3000 bytes but takes up one 4096-byte block, so the total is space on disk,
    // not length.
    EXPECT_EQ(folder["structuredContent"]["total"]["bytes"], 4096) << run.out;

    // The refusal is a tool result marked isError, not a protocol error, so it still has a result
    // with content to read.
    const JSONValue& started = answers[4];
    EXPECT_TRUE(started.value("isError", false)) << run.out;
    const std::string text = started["content"][0]["text"].get<std::string>();
    // Only the start and the end of the text are compared. Whatever follows "Permission denied"
    // inside the parentheses is left open.
    EXPECT_TRUE(text.starts_with("start_scan cannot scan. The Velmora index at " + db.string() +
                                 " can only be read here (Index open failed: Permission denied"))
        << text;
    EXPECT_TRUE(
        text.ends_with("), so nothing can be written to it. The other tools still answer from it; scan from "
                       "the Velmora app, or as the user who may write the index."))
        << text;
}
