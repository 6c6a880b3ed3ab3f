/*
 * Checks which leftover task output files ClaudeCodeDetector offers for deletion and which it
 * holds back. The tests lay out transcripts and outputs of chosen ages in a World, then ask twice:
 * detect() through taskRow(), and taskOutputBlockers() for a single path. The two answers have to
 * agree, so a blocked file must also be missing from the row. Every helper call builds a new
 * detector from world.env(), so a change to the world counts from the next call on.
 */
#include <gtest/gtest.h>

#include "AgentFixture.hpp"
#include "AgentProcess.hpp"
#include "DevCaches/AIToolCaches/ClaudeCodeDetector.hpp"

namespace velmora {
namespace {

using namespace agenttest;

// The tail of the row's note that does not depend on the counts. It starts with the full stop
// because the tests append it directly to "session" or "sessions".
const std::string kFixed = ". Projects where Claude Code is running and all scratchpads are skipped.";

struct TaskOutputTest : ::testing::Test {
    // Has to stay the first member: claude and temp are initialised from it, in declaration order.
    World world;
    fs::path claude = world.home / ".claude";
    fs::path temp = world.claudeTemp();

    ClaudeCodeDetector detector() const { return ClaudeCodeDetector(world.env(), 30); }
    // Picks the row by its label, since detect() returns a list. An empty result means that
    // nothing is offered. The row is copied, so it outlives the list it came from.
    std::optional<DevCacheLocation> taskRow() const {
        for (const auto& row : detector().detect()) {
            if (row.label == "Task output") return row;
        }
        return std::nullopt;
    }
    // Two kinds of "nothing" differ here: no value means the path is not claimed as a task output,
    // while an empty list means it is claimed and nothing blocks it.
    std::optional<std::vector<std::string>> blockers(const fs::path& path) const {
        return detector().taskOutputBlockers(path.string());
    }
    // An output file of a session with its transcript, both `secondsAgo` old.
    fs::path session(const std::string& slug, const std::string& id, const std::string& task,
                     int64_t secondsAgo) {
        // Transcript and output are tied together only by the same slug and id in their paths. The
        // output's path is returned; tests that need another transcript age set it afterwards.
        world.file(claude / "projects" / slug / (id + ".jsonl"), secondsAgo);
        return world.file(temp / slug / id / "tasks" / task, secondsAgo);
    }
};

TEST(ClaudeCodeSlug, EveryOtherUnitBecomesADash) {
    EXPECT_EQ(ClaudeCodeDetector::cwdSlug("/Users/u/my.app"), "-Users-u-my-app");
    EXPECT_EQ(ClaudeCodeDetector::cwdSlug("/a/\xC3\xA9t\xC3\xA9"),
              "-a--t-");                                                     // two-byte characters: one each
    EXPECT_EQ(ClaudeCodeDetector::cwdSlug("/x\xF0\x9F\x98\x80y"), "-x--y");  // beyond the BMP: two
    EXPECT_EQ(ClaudeCodeDetector::cwdSlug("/\xE2\x82\xAC"), "--");           // three-byte: one
}

TEST_F(TaskOutputTest, FinishedAndRunningSessionsWithRealProcesses) {
    // Finished: output and transcript two hours old, nothing running there.
    const fs::path finished = session("-srv-done", "0b1c", "t1.output", 2 * kHour);
    // Running: Claude Code works in the project and holds its output open.
    const fs::path project = world.folder(world.home / "code/app", 0);
    // The folder name must be the slug of the real working directory, or the process started below
    // could not be matched to this session.
    const std::string slug = ClaudeCodeDetector::cwdSlug(project.string());
    const fs::path running = session(slug, "9f9f", "t2.output", 2 * kHour);
    // Another project: no Claude Code there, but a process holds a file in the session folder.
    const fs::path held = session("-srv-held", "77aa", "t3.output", 2 * kHour);
    const fs::path scratch = world.file(temp / "-srv-held/77aa/scratchpad/notes.md", 2 * kHour);

    AgentProcess claudeProcess(world.root / "bin", "claude", project, running);
    // Works outside the project and opens a scratchpad file, not t3.output itself. That the output
    // is still "In use" shows that one open file anywhere in the session folder is enough.
    AgentProcess worker(world.root / "bin", "worker", world.root.path(), scratch);
    ASSERT_TRUE(claudeProcess.settled(project, "claude"));
    ASSERT_TRUE(worker.settled(world.root.path(), "worker"));
    // Taken only after both processes have settled; the detector sees this snapshot and not later
    // changes.
    world.openFiles = SystemOpenFileReader().snapshot();

    const auto row = taskRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->path, temp.string());
    EXPECT_EQ(row->safety, ReclaimSafety::confirm);
    EXPECT_EQ(memberPaths(*row), std::vector<std::string>{finished.string()});
    EXPECT_EQ(row->note, "1 output file from 1 finished session" + kFixed);

    EXPECT_EQ(blockers(finished), std::vector<std::string>{});
    // The output is held open as well, yet the running project is the only reason given.
    EXPECT_EQ(blockers(running), std::vector<std::string>{"Claude Code is running in this project"});
    EXPECT_EQ(blockers(held), std::vector<std::string>{"In use"});
}

TEST_F(TaskOutputTest, ProcessNamesAndProjects) {
    const fs::path out = session("-Users-u-app", "s1", "t.output", 2 * kHour);
    // The name is matched in another case too, and "node" counts like Claude Code itself.
    for (const char* name : {"Claude", "node"}) {
        world.openFiles = std::vector<OpenPathUse>{{10, name, "/Users/u/app"}};
        EXPECT_FALSE(taskRow()) << name;
        EXPECT_EQ(blockers(out), std::vector<std::string>{"Claude Code is running in this project"}) << name;
    }
    // Name and folder must come from the same process: claude elsewhere and vim in this project do
    // not add up to a running session.
    world.openFiles = std::vector<OpenPathUse>{{10, "claude", "/Users/u/other"}, {11, "vim", "/Users/u/app"}};
    ASSERT_TRUE(taskRow());
    EXPECT_EQ(blockers(out), std::vector<std::string>{});
}

TEST_F(TaskOutputTest, LiveRegistry) {
    const fs::path out = session("-p", "0b1c", "t.output", 2 * kHour);
    test::writeFile(claude / "sessions/a.json", R"({"pid":4242,"sessionId":"0b1c","cwd":"/p"})");
    // A pid written as a string must not keep the valid entry beside it from being read.
    test::writeFile(claude / "sessions/bad.json", R"({"pid":"4242","sessionId":"0b1c"})");
    world.alive = {4242};
    EXPECT_FALSE(taskRow());
    EXPECT_EQ(blockers(out), std::vector<std::string>{"The session is running"});
    world.alive.clear();  // the process has ended: the file no longer counts
    EXPECT_TRUE(taskRow());
    EXPECT_EQ(blockers(out), std::vector<std::string>{});
}

TEST_F(TaskOutputTest, WithoutSessionAnyRecentTranscriptOfTheProjectCounts) {
    // Lies directly in the project's tasks folder, so there is no session id to pick one
    // transcript by.
    const fs::path out = world.file(temp / "-p/tasks/t.output", 2 * kHour);
    world.file(claude / "projects/-p/other.jsonl", 10 * 60);
    test::writeFile(claude / "sessions/a.json", R"({"pid":1,"sessionId":""})");
    EXPECT_FALSE(taskRow());
    EXPECT_EQ(blockers(out), std::vector<std::string>{"The session was active in the last hour"});
    setModified(claude / "projects/-p/other.jsonl", world.now - std::chrono::seconds(2 * kHour));
    EXPECT_TRUE(taskRow());
}

TEST_F(TaskOutputTest, OutputWrittenWithinTheHour) {
    const fs::path recent = session("-p", "s1", "recent.output", 59 * 60);
    // session() made the transcript 59 minutes old too. Ageing it leaves the output's own time as
    // the only reason to block.
    setModified(claude / "projects/-p/s1.jsonl", world.now - std::chrono::seconds(2 * kHour));
    const fs::path old = world.file(temp / "-p/s1/tasks/old.output", 61 * 60);
    const auto row = taskRow();
    ASSERT_TRUE(row);
    // The hour is judged per file: 61 minutes is offered, 59 minutes is not, within the same
    // session.
    EXPECT_EQ(memberPaths(*row), std::vector<std::string>{old.string()});
    EXPECT_EQ(blockers(recent), std::vector<std::string>{"Written in the last hour"});
    EXPECT_EQ(blockers(old), std::vector<std::string>{});
}

TEST_F(TaskOutputTest, CountsFinishedAndSkippedSessions) {
    session("-p", "busy", "a.output", 2 * kHour);
    // A fresh transcript takes out this session only; done1 in the same project is still counted.
    setModified(claude / "projects/-p/busy.jsonl", world.now);
    session("-p", "done1", "a.output", 2 * kHour);
    world.file(temp / "-p/done1/tasks/b.output", 3 * kHour);
    session("-q", "done2", "a.output", 2 * kHour);
    const auto row = taskRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->members.size(), 3u);
    EXPECT_EQ(row->note, "3 output files from 2 finished sessions" + kFixed);
}

TEST_F(TaskOutputTest, OpenFilesUnknown) {
    const fs::path out = session("-p", "s", "t.output", 2 * kHour);
    // No value means unknown, unlike an empty list of open files, so nothing may be offered.
    world.openFiles.reset();
    EXPECT_FALSE(taskRow());
    EXPECT_EQ(blockers(out), std::vector<std::string>{"Open files could not be checked"});
}

TEST_F(TaskOutputTest, WhichPathsAreClaimed) {
    session("-p", "s", "t.output", 2 * kHour);
    // None of these files exist: the shape of the path decides, after "." and ".." are resolved.
    // One folder or none may stand between the project and tasks.
    EXPECT_TRUE(blockers(temp / "P/tasks/x.output"));
    EXPECT_TRUE(blockers(temp / "P/s/./tasks/x.output"));
    EXPECT_TRUE(blockers(temp / "P/x/../s/tasks/x.output"));
    for (const fs::path& other :
         {temp / "P/a/b/tasks/x.output", temp / "P/tasks/x.log", temp / "P/notes/x.output",
          temp / "tasks/x.output", world.root / "claude-0/P/tasks/x.output"})
        EXPECT_FALSE(blockers(other)) << other;
}

TEST_F(TaskOutputTest, AnotherUsersFolder) {
    // The environment's user is not the folder's owner.
    const fs::path out = session("-p", "s", "t.output", 2 * kHour);
    DetectorEnvironment env = world.env();
    env.userID = world.uid() + 1;
    // Renaming keeps the owner, so the folder's name fits the changed user id but its owner does
    // not.
    fs::rename(temp, world.tmp / ("claude-" + std::to_string(env.userID)));
    const ClaudeCodeDetector other(env, 30);
    EXPECT_TRUE(other.detect().empty());
    const fs::path moved = world.tmp / ("claude-" + std::to_string(env.userID)) / "-p/s/tasks/t.output";
    EXPECT_EQ(other.taskOutputBlockers(moved.string()),
              std::vector<std::string>{"Not this user's Claude Code folder"});
    (void)out;
}

TEST_F(TaskOutputTest, LinkedOrMissingTempFolder) {
    EXPECT_FALSE(taskRow());
    world.folder(world.root / "real", 0);
    session("-p", "s", "t.output", 2 * kHour);
    // The real folder has to go first, as creating the link throws when the name is taken.
    fs::remove_all(temp);
    fs::create_directory_symlink(world.root / "real", temp);
    EXPECT_FALSE(taskRow());
}

}  // namespace
}  // namespace velmora
