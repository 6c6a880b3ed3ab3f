/*
 * Runs CodexDetector on a made-up .codex folder and checks which session, log and database files
 * become rows, with their notes and members, and what blockers() answers for a single path. The
 * thread id in a rollout's name and the parent id in its first line link subagents to their
 * parents, so the static helpers that read them are tested on their own first. Age comes from the
 * modification time that rollout() sets, and open files and running programs come from the World.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "AgentFixture.hpp"
#include "DevCaches/AIToolCaches/CodexDetector.hpp"
#include "DevCaches/DetectorBase/DetectorUtil.hpp"

namespace velmora {
namespace {

using namespace agenttest;

// Pads n to twelve digits, so uuid(5) ends in 000000000005 and the text keeps the 36 characters of
// a thread id.
std::string uuid(int n) {
    return fmt::format("0199a000-0000-7000-8000-{:012d}", n);
}

// The first line of a subagent's rollout, written without spaces because the parent is only found
// in that compact form. A second line follows, so reading has to stop at the first line break.
std::string subagentLine(const std::string& parent) {
    return R"({"type":"session_meta","payload":{"source":{"subagent":{"thread_spawn":{"parent_thread_id":")" +
           parent +
           R"(","depth":1}}}}})"
           "\n{}\n";
}

struct CodexTest : ::testing::Test {
    World world;
    fs::path codex = world.home / ".codex";
    // Sessions count as old after 30 days, the newest 20 are kept, and the last number is the size
    // the log database must exceed. The small files written here stay far below it.
    CodexDetector detector() const { return CodexDetector(world.env(), 30, 20, 500'000'000); }
    // The date in the folder and name is the same for each file, so only secondsAgo makes one
    // older than another. Using the same n twice in one folder would overwrite the first file.
    fs::path rollout(const std::string& folder, int n, int64_t secondsAgo, const std::string& text = "{}\n") {
        return world.file(
            codex / folder / "2026/11/01" / ("rollout-2026-11-01T10-00-00-" + uuid(n) + ".jsonl"), secondsAgo,
            text);
    }
};

TEST(CodexThreadID, FromTheFileName) {
    // The id is returned in lower case, so ids that differ only in case match.
    EXPECT_EQ(CodexDetector::threadID("rollout-x-0199A000-0000-7000-8000-00000000000A.jsonl"),
              "0199a000-0000-7000-8000-00000000000a");
    EXPECT_FALSE(CodexDetector::threadID("rollout-x-0199a000-0000-7000-8000-00000000000a.json"));
    EXPECT_FALSE(CodexDetector::threadID("short.jsonl"));
    EXPECT_FALSE(CodexDetector::threadID("rollout-0199a000-0000-7000-8000-00000000000g.jsonl"));
    // Still 36 characters long, but with a dash in the wrong place: length alone is not enough.
    EXPECT_FALSE(CodexDetector::threadID("rollout-0199a000-00000-700-8000-00000000000a.jsonl"));
}

TEST(CodexParentThread, MatchedOnlyInCompactForm) {
    test::TempDir dir;
    const auto file = [&](const std::string& name, const std::string& text) {
        test::writeFile(dir / name, text);
        return (dir / name).string();
    };
    const std::string parent = "0199A000-0000-7000-8000-00000000000B";
    EXPECT_EQ(CodexDetector::parentThreadID(file("a", subagentLine(parent))),
              "0199a000-0000-7000-8000-00000000000b");
    // Valid JSON with the same meaning, but the space after the first colon hides the marker.
    EXPECT_FALSE(CodexDetector::parentThreadID(
        file("b", R"({"subagent": {"thread_spawn": {"parent_thread_id":")" + parent + "\"}}}\n")));
    // The marker on a later line does not count.
    EXPECT_FALSE(CodexDetector::parentThreadID(file("c", "{}\n" + subagentLine(parent))));
    EXPECT_FALSE(CodexDetector::parentThreadID(file("d", "")));
    // An empty first line is a value, not a failure.
    EXPECT_EQ(CodexDetector::firstLine(file("e", "\nrest"), 100), "");
    // Without a line break the text is cut at the limit, which bounds how much of a huge line is
    // returned.
    EXPECT_EQ(CodexDetector::firstLine(file("f", std::string(10'000, 'x')), 5000)->size(), 5000u);
}

TEST_F(CodexTest, KeepsTheNewestTwentyAndOffersOldOnes) {
    // Ages run from 40 to 64 days, all past the cutoff. Numbers 0 to 19 are the newest twenty and
    // stay, which leaves 20 to 24.
    for (int i = 0; i < 25; ++i) rollout("sessions", i, (40 + i) * kDay);
    const auto rows = detector().detect();
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.path, (codex / "sessions").string());
    EXPECT_EQ(row.label, "Old sessions");
    EXPECT_EQ(row.safety, ReclaimSafety::confirm);
    EXPECT_EQ(row.note, "5 sessions older than 30 days. The 20 newest are always kept.");
    ASSERT_EQ(row.members.size(), 5u);
    // Newest first: the files of 60 down to 64 days.
    for (int i = 0; i < 5; ++i) EXPECT_NE(row.members[i].path.find(uuid(20 + i)), std::string::npos);
    EXPECT_EQ(row.sizeBytes, memberSum(row));
}

TEST_F(CodexTest, TwentyOrFewerAreNeverOfferedAndTheCutoffIsStrict) {
    for (int i = 0; i < 20; ++i) rollout("sessions", i, 400 * kDay);
    EXPECT_TRUE(detector().detect().empty());
    // Two fresh sessions take two of the twenty kept places, so 22 - 20 = 2 of the old ones are
    // now offered.
    for (int i = 20; i < 22; ++i) rollout("sessions", i, 1 * kDay);
    rollout("archived_sessions", 99, 30 * kDay);
    const auto rows = detector().detect();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].members.size(), 2u);
    // Archived: a file exactly 30 days old is not offered.
    const CodexDetector noneKept(world.env(), 30, 0, 500'000'000);
    for (const auto& row : noneKept.detect()) EXPECT_NE(row.label, "Archived sessions");
}

TEST_F(CodexTest, FinishedSubagentSessions) {
    const std::string quietParent = uuid(100);
    const std::string busyParent = uuid(101);
    rollout("sessions", 100, 3 * kDay);   // the quiet parent
    rollout("sessions", 101, 2 * kHour);  // the busy parent
    const fs::path a = rollout("sessions", 1, 5 * kDay, subagentLine(quietParent));
    const fs::path b = rollout("sessions", 2, 4 * kDay, subagentLine(uuid(555)));  // parent without a file
    rollout("sessions", 3, 5 * kDay, subagentLine(busyParent));                    // parent at work
    // Differs from the first subagent only in being open, which is enough to leave it out.
    const fs::path held = rollout("sessions", 4, 5 * kDay, subagentLine(quietParent));
    rollout("sessions", 5, 2 * kHour, subagentLine(quietParent));  // itself recent
    world.openFiles = std::vector<OpenPathUse>{{7, "codex", held.string()}};

    const auto rows = detector().detect();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label, "Subagent sessions");
    // The two threads are the quiet parent and the one without a file; the busy parent's subagent
    // is not counted.
    EXPECT_EQ(rows[0].note, "2 subagent sessions of 2 finished threads. The parent sessions stay.");
    EXPECT_EQ(memberPaths(rows[0]), (std::vector<std::string>{a.string(), b.string()}));

    // With old top-level sessions too, both parts share the first row.
    for (int i = 10; i < 31; ++i) rollout("sessions", i, 50 * kDay);
    const auto merged = detector().detect();
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].label, "Old sessions");
    // 21 old ones, both parents and the recent subagent (its first line is
    // not read yet) are top-level: the newest 20 of those 24 stay.
    EXPECT_EQ(merged[0].note,
              "4 sessions older than 30 days. The 20 newest are always kept. 2 subagent sessions "
              "of 2 finished threads. The parent sessions stay.");
    // Four top-level sessions come first and the two subagents follow, so the first subagent is at
    // index 4.
    ASSERT_EQ(merged[0].members.size(), 6u);
    EXPECT_EQ(merged[0].members[4].path, a.string());
    EXPECT_EQ(merged[0].sizeBytes, memberSum(merged[0]));

    world.openFiles.reset();
    // Whatever is still listed without knowledge of open files has to include the four old
    // top-level sessions.
    for (const auto& row : detector().detect()) EXPECT_NE(row.note->find("4 sessions"), std::string::npos);
}

TEST_F(CodexTest, LogDatabaseAndOldLogs) {
    const fs::path db = codex / "logs_2.sqlite";
    test::writeFile(db, std::string(600, 'd'));
    test::writeFile(codex / "logs_2.sqlite-wal", std::string(600, 'w'));
    // Another database in the same folder. Counting its 9000 bytes would push the total over the
    // threshold and break the first check below.
    test::writeFile(codex / "state_5.sqlite", std::string(9000, 's'));
    world.file(codex / "log/codex-tui.log", 31 * kDay);
    world.file(codex / "log/fresh.log", 1 * kDay);
    // Old enough, but in a subfolder: only files directly in log are offered.
    world.file(codex / "log/sub/old.log", 90 * kDay);
    const int64_t size = DetectorUtil::fileSize(db.string()) + DetectorUtil::fileSize(db.string() + "-wal");

    const auto at = [&](int64_t threshold) { return CodexDetector(world.env(), 30, 20, threshold).detect(); };
    auto rows = at(size);
    ASSERT_EQ(rows.size(), 1u);  // exactly at the threshold: not offered
    EXPECT_EQ(rows[0].label, "Old logs");
    EXPECT_EQ(rows[0].safety, ReclaimSafety::auto_);
    EXPECT_EQ(rows[0].note, "1 log file older than 30 days.");
    EXPECT_EQ(memberPaths(rows[0]), std::vector<std::string>{(codex / "log/codex-tui.log").string()});

    rows = at(size - 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].path, db.string());
    EXPECT_EQ(rows[0].label, "Log database");
    EXPECT_EQ(rows[0].note, "Codex's own diagnostic log. Listed only while Codex is closed.");
    EXPECT_EQ(memberPaths(rows[0]), (std::vector<std::string>{db.string(), db.string() + "-wal"}));

    world.running = {"codex"};
    // Only the database row goes while Codex runs; the old logs stay listed.
    EXPECT_EQ(at(size - 1).size(), 1u);
}

TEST_F(CodexTest, FolderFromTheEnvironment) {
    // A relative path is ignored, so .codex in the home folder is still used.
    world.variables["CODEX_HOME"] = "relative/codex";
    rollout("log", 0, 0);
    world.file(codex / "log/old.log", 40 * kDay);
    EXPECT_EQ(detector().detect().size(), 1u);
    world.variables["CODEX_HOME"] = (world.root / "elsewhere").string();
    // An absolute path replaces the default folder entirely; the old log there is no longer found.
    EXPECT_TRUE(detector().detect().empty());
}

TEST_F(CodexTest, Blockers) {
    int threadCalls = 0;
    CodexDetector::ThreadTimes times;
    // Passed as a callback and counted, to show when the detector needs the thread times. It reads
    // times by reference, so entries added later are seen by the next call.
    const auto written = [&] {
        ++threadCalls;
        return times;
    };
    const auto ask = [&](const fs::path& path) { return detector().blockers(path.string(), written); };
    const std::string parent = uuid(100);
    const fs::path sub = rollout("sessions", 1, 3 * kDay, subagentLine(parent));
    const fs::path archivedSub = rollout("archived_sessions", 2, 3 * kDay, subagentLine(parent));
    const fs::path recent = rollout("sessions", 3, 3 * kHour);

    // The parent is missing from times, and a parent without a known time does not block.
    EXPECT_EQ(ask(sub), std::vector<std::string>{});
    times[parent] = world.now - std::chrono::seconds(2 * kHour);
    EXPECT_EQ(ask(sub), std::vector<std::string>{"Its parent session was active in the last day"});
    EXPECT_EQ(threadCalls, 2);
    EXPECT_EQ(ask(archivedSub), std::vector<std::string>{});
    EXPECT_EQ(threadCalls, 2);  // archived sessions never ask about the parent
    // The limit for a single path is one day, not the 30 days after which a session counts as old.
    EXPECT_EQ(ask(recent), std::vector<std::string>{"Written in the last day"});

    world.openFiles = std::vector<OpenPathUse>{{9, "codex", sub.string()}};
    // The parent's time is still two hours ago, yet only the open file is reported.
    EXPECT_EQ(ask(sub), std::vector<std::string>{"In use"});
    world.openFiles.reset();
    EXPECT_EQ(ask(sub), std::vector<std::string>{"Open files could not be checked"});

    // Open files are still unknown here, but for the log database only a running Codex matters.
    EXPECT_EQ(ask(codex / "logs_2.sqlite-wal"), std::vector<std::string>{});
    world.running = {"codex"};
    EXPECT_EQ(ask(codex / "logs_2.sqlite-wal"), std::vector<std::string>{"Codex is running"});
    // No value rather than an empty list: these paths are not claimed, not even the log folder's
    // files, which detect() does offer.
    for (const fs::path& other : {codex / "sessions/x.json", codex / "log/old.log",
                                  codex / "sub/logs_2.sqlite", codex / "history.jsonl"})
        EXPECT_FALSE(ask(other)) << other;
}

}  // namespace
}  // namespace velmora
