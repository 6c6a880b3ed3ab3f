/*
 * Starts real shell processes through the executor's run function and checks what comes back: exit
 * status, error text, environment, folder, and the errors for a failed launch or a time-out. The
 * other tests need no process. They cover picking the last useful output line, the wording and
 * equality of the executor's errors, and the record that lets a removed worktree be added again.
 * That record goes through JSON and must come back unchanged, even when its names are not UTF-8.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "CleanCommands/CleanCommandExecutor.hpp"
#include "Model/OutputLines.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

// Enough for the shell to find sleep, head and tr. HOME is left out, and one test below relies on
// an unset variable staying unset.
const ProcessEnvironment kEnv = {{"PATH", "/usr/bin:/bin"}};

// Passes the script as a single argument to sh -c, so only the shell interprets it. A non-zero
// status comes back in the result, while a time-out arrives as an exception.
CleanCommandExecutor::ToolRun runShell(const std::string& script, double timeout = 10,
                                       const ProcessEnvironment& env = kEnv) {
    return CleanCommandExecutor::run("/bin/sh", {"-c", script}, env, timeout, std::nullopt);
}

TEST(CleanCommandRun, ReturnsStatusAndErrorTextOnly) {
    // The shell's printf turns \377 into the byte 0xFF, which is not valid UTF-8 and comes back as
    // U+FFFD, the bytes EF BF BD. The word sent to standard output appears nowhere in the result.
    auto result = runShell("echo out; printf 'first\\nbad \\377\\n' >&2; exit 2");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.standardError, "first\nbad \xEF\xBF\xBD\n");
}

TEST(CleanCommandRun, UsesExactlyTheGivenEnvironmentAndFolder) {
    test::TempDir dir;
    ProcessEnvironment env = {{"PATH", "/usr/bin:/bin"}, {"MARK", "m1"}};
    // ${HOME-unset} prints "unset" only when the variable is missing, not when it is empty, so
    // this shows that nothing is inherited from the test's own environment.
    auto result = CleanCommandExecutor::run("/bin/sh", {"-c", "echo \"$MARK:${HOME-unset}:$(pwd)\" >&2"}, env,
                                            10, dir.path().string());
    EXPECT_EQ(result.standardError, "m1:unset:" + dir.path().string() + "\n");
}

TEST(CleanCommandRun, ALaunchFailureIsReported) {
    try {
        CleanCommandExecutor::run("/nonexistent/tool", {}, kEnv, 10, std::nullopt);
        FAIL() << "expected a launch failure";
    } catch (const CleanCommandExecutorError& error) {
        EXPECT_EQ(error.kind(), CleanCommandExecutorError::Kind::shellLaunchFailed);
        // Only the start is compared, as the reason after it depends on the system.
        EXPECT_EQ(error.errorDescription().rfind("The command could not start: ", 0), 0u);
    }
}

TEST(CleanCommandRun, AHangingToolIsStoppedWithTheTimeOutText) {
    test::TempDir dir;
    const auto pidFile = dir / "tool.pid";
    try {
        // exec replaces the shell by sleep under the same process id, so the id in the file is
        // that of the process that hangs. Without it the check below would watch the shell and
        // could miss a sleep left running.
        runShell("echo $$ > '" + pidFile.string() + "'; echo partial >&2; exec sleep 30", 0.5);
        FAIL() << "expected a time-out";
    } catch (const CleanCommandExecutorError& error) {
        // A limit of 0.5 s is reported as 1 whole second, and the partial error output is not part
        // of the error.
        EXPECT_EQ(error, CleanCommandExecutorError::shellTimedOut(1));
        EXPECT_STREQ(error.what(), "The command did not finish within 1 s and was stopped.");
    }
    EXPECT_FALSE(test::processRuns(pidFile));
}

TEST(CleanCommandRun, AToolIgnoringTheTerminationRequestIsKilled) {
    test::TempDir dir;
    const auto pidFile = dir / "tool.pid";
    // An ignored signal stays ignored across exec, so sleep does not react to TERM either and only
    // a forced kill ends it.
    EXPECT_THROW(runShell("trap '' TERM; echo $$ > '" + pidFile.string() + "'; exec sleep 30", 0.2),
                 CleanCommandExecutorError);
    EXPECT_FALSE(test::processRuns(pidFile));
}

TEST(CleanCommandRun, MuchErrorOutputNeverBlocksTheTool) {
    // Five million bytes are far more than a pipe holds. If run waited for the exit before
    // reading, the tool would block on writing until the time-out.
    auto result = runShell("head -c 5000000 /dev/zero | tr '\\0' x >&2");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.standardError.size(), 5000000u);
}

TEST(CleanCommandRun, ErrorTextHeldOpenByALeftoverProcessIsDropped) {
    // The background sleep inherits standard error and keeps it open for 4 s after the shell has
    // exited. The status still counts, but the error text is given up, even the "gone" written
    // before.
    auto result = runShell("echo gone >&2; sleep 4 >&2 & exit 3");
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.standardError, "");
}

TEST(CleanCommandLastLine, PicksTheLastMeaningfulLine) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Besides \n and \r\n, a line also ends at a vertical tab, a form feed, U+0085, U+2028 and
    // U+2029. Lines of nothing but spaces and tabs are passed over.
    const Case cases[] = {
        {"", ""},
        {"  \n\t\n   ", ""},
        {"one\ntwo\n\n  ", "two"},
        {"one\r\n\t two \t\r\n", "two"},
        {"a\vb\fc", "c"},
        {"first\xC2\x85second", "second"},
        {"first\xE2\x80\xA8second\xE2\x80\xA9third", "third"},
        {"\u00a0kept\u00a0", "\u00a0kept\u00a0"},  // only spaces and tabs are trimmed
    };
    for (const auto& c : cases) EXPECT_EQ(lastOutputLine(c.text), c.expected) << c.text;
}

TEST(CleanCommandLastLine, CutsLongLinesTo300Characters) {
    std::string line(400, 'e');
    // The dots come on top of the 300 characters, so a cut line has 303; a line of exactly 300 is
    // left alone.
    EXPECT_EQ(lastOutputLine("x\n" + line), std::string(300, 'e') + "...");
    std::string exact(300, 'e');
    EXPECT_EQ(lastOutputLine(exact), exact);
    // Counts characters, not bytes: 301 letters of two bytes each are cut to 300 letters, which is
    // 600 bytes, and no letter is split.
    std::string wide;
    for (int i = 0; i < 301; ++i) wide += "\u00e9";
    std::string expected;
    for (int i = 0; i < 300; ++i) expected += "\u00e9";
    EXPECT_EQ(lastOutputLine(wide), expected + "...");
}

TEST(CleanCommandExecutorError, DescriptionsAndEquality) {
    using E = CleanCommandExecutorError;
    struct Case {
        E error;
        std::string text;
    };
    // Some kinds wrap their text in a sentence, while preconditionFailed, notRemoved and
    // gitRefused show it as given. Blocked reasons are joined with a comma.
    const Case cases[] = {
        {E::shellNonZeroExit(2), "The command exited with status 2."},
        {E::shellLaunchFailed("No such file or directory"),
         "The command could not start: No such file or directory"},
        {E::shellTimedOut(900), "The command did not finish within 900 s and was stopped."},
        {E::preconditionFailed("Docker changed since the check; check again."),
         "Docker changed since the check; check again."},
        {E::notRemoved("brew exited with status 1: Error: x"), "brew exited with status 1: Error: x"},
        {E::gitRefused("fatal: no"), "fatal: no"},
        {E::worktreeBlocked({"In use", "Not ignored by git"}), "Not removed: In use, Not ignored by git"},
        {E::forbiddenGitCommand("git branch -D main"), "Refused to run git branch -D main"},
        {E::toolNotFound("pnpm"), "pnpm is not installed, or not on your shell PATH."},
        {E::forbiddenDockerCommand("docker rm x"), "Refused to run docker rm x"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error.errorDescription(), c.text);
    EXPECT_EQ(E::gitRefused("x"), E::gitRefused("x"));
    // The kind counts even when the text is the same, and so does the order of the reasons below.
    EXPECT_FALSE(E::gitRefused("x") == E::notRemoved("x"));
    EXPECT_FALSE(E::worktreeBlocked({"a", "b"}) == E::worktreeBlocked({"b", "a"}));
}

TEST(WorktreeRemovalRecord, LeavesAbsentFieldsOutAndReadsThemBack) {
    // The fields are repo, path, branch, head and note. With neither branch nor head there is
    // nothing to check out, so no command is offered.
    WorktreeRemovalRecord bare{"/r", "/r-wt", std::nullopt, std::nullopt, "note"};
    auto json = bare.toJSON();
    EXPECT_FALSE(json.contains("branch"));
    EXPECT_FALSE(json.contains("head"));
    EXPECT_FALSE(json.contains("recreateCommand"));
    EXPECT_EQ(WorktreeRemovalRecord::fromJSON(json), bare);

    EXPECT_FALSE(bare.recreateCommand());

    WorktreeRemovalRecord full{"/r", "/r-wt", "feature", "abc123", "n"};
    EXPECT_EQ(WorktreeRemovalRecord::fromJSON(nlohmann::json::parse(full.toJSON().dump())), full);
    // The branch is preferred: the command names "feature" and leaves the commit abc123 out.
    EXPECT_EQ(full.recreateCommand(), "git -C /r worktree add /r-wt feature");

    // A null branch reads like an absent one, but a missing note is an error.
    auto withNulls = nlohmann::json::parse(R"({"repo":"/r","path":"/p","branch":null,"note":"n"})");
    EXPECT_FALSE(WorktreeRemovalRecord::fromJSON(withNulls).branch.has_value());
    EXPECT_THROW(WorktreeRemovalRecord::fromJSON(nlohmann::json::parse(R"({"repo":"/r","path":"/p"})")),
                 nlohmann::json::exception);
}

// Folders and branches are bytes: one that is not UTF-8 is stored in full, and
// the line that adds the worktree again is made from what was stored. A twin
// named with U+FFFD stays another worktree.
TEST(WorktreeRemovalRecord, KeepsNamesThatAreNotUTF8AndMakesItsLineFromThem) {
    const WorktreeRemovalRecord raw{"/r\xFE", "/r/w\xFF", "b\xFD", std::nullopt, "n"};
    // The twin's path holds a real U+FFFD where the first has the byte FF. Storing a replacement
    // character for bad bytes would make the two JSON forms equal.
    const WorktreeRemovalRecord twin{"/r\xFE", "/r/w\uFFFD", "b\xFD", std::nullopt, "n"};
    for (const auto& record : {raw, twin}) {
        const auto text = record.toJSON().dump();  // throws on text that is not UTF-8
        EXPECT_EQ(WorktreeRemovalRecord::fromJSON(nlohmann::json::parse(text)), record);
    }
    EXPECT_NE(raw.toJSON(), twin.toJSON());
    EXPECT_EQ(raw.recreateCommand(), "git -C '/r\xFE' worktree add '/r/w\xFF' 'b\xFD'");
    const WorktreeRemovalRecord detached{"/r", "/r/w x", std::nullopt, "abc123", "n"};
    // Without a branch the command checks out the commit detached. The path is quoted here for its
    // space, while plain names stay unquoted.
    EXPECT_EQ(detached.recreateCommand(), "git -C /r worktree add --detach '/r/w x' abc123");

    // A row of an earlier version holds its line as text: it still reads, and
    // its line comes from the same fields.
    const auto earlier = nlohmann::json::parse(
        R"({"repo":"/r","path":"/r-wt","branch":"feature","recreateCommand":"git -C /r worktree add /r-wt feature","note":"n"})");
    const auto read = WorktreeRemovalRecord::fromJSON(earlier);
    EXPECT_EQ(read, (WorktreeRemovalRecord{"/r", "/r-wt", "feature", std::nullopt, "n"}));
    EXPECT_EQ(read.recreateCommand(), "git -C /r worktree add /r-wt feature");
}

}  // namespace
}  // namespace velmora
