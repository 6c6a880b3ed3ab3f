// A reclaim always leaves a true record: the run's row is written before the
// first item moves and kept current as items finish, so that `history`
// lists what moved after a signal, a kill or a failed write; a run that
// cannot record moves nothing; a run in which an item failed says why and
// exits 1. Real signals go to the real program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "Action/ActionEngine.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "BackgroundProgram.hpp"
#include "IndexStore/IndexStore.hpp"
#include "RunRecordLock.hpp"
#include "ScratchUser.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::lines;
using test::ProgramResult;
using test::runProgram;
using test::TempDir;
using test::writeFile;

// More than two batches of Trash moves, so that a signal finds the run in
// the middle of its items.
constexpr int kFiles = 250;

struct ReclaimRecord : test::ScratchUser {
    TempDir outputDir;
    std::string scanId;

    fs::path defaultIndex() const { return fs::path(home) / ".velmora/index.sqlite"; }
    std::string file(int i) const { return home + "/junk/f" + std::to_string(i) + ".bin"; }

    void scanHome() {
        const auto scan = velmora({"scan", home});
        ASSERT_EQ(scan.exitCode, 0) << scan.err;
        scanId = test::textAfter(scan.out, "(id=", ')');
        ASSERT_EQ(scanId.size(), 36u) << scan.out;
    }

    std::vector<std::string> reclaimAll() const {
        std::vector<std::string> args{"reclaim", "--scan-id", scanId, "--yes"};
        for (int i = 0; i < kFiles; ++i) {
            args.push_back("--include");
            args.push_back("path:" + file(i));
        }
        return args;
    }

    // The one recorded run.
    UndoLogEntry recorded() const {
        IndexStore store(defaultIndex());
        const auto entries = SQLiteUndoLogStore(store).recent(10);
        EXPECT_EQ(entries.size(), 1u);
        return entries.empty() ? UndoLogEntry{} : entries.front();
    }

    std::size_t entriesIn(const std::string& folder) const {
        std::error_code error;
        if (!fs::exists(folder, error)) return 0;
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    void SetUp() override {
        for (int i = 0; i < kFiles; ++i) writeFile(file(i), std::string(4096, 'j'));
    }

    // Reclaims every file and sends `signal` once the run has recorded an
    // item (the run then waits at its next record); the exit status.
    int reclaimAndSignal(int signal) {
        scanHome();
        test::StatGate gate(home + "/junk", test::RunRecordLock::anItemFinished(defaultIndex()));
        test::BackgroundProgram run(VELMORA_SCAN_BINARY, reclaimAll(), outputDir.path(), environment(),
                                    &gate);
        EXPECT_GT(run.pid(), 0);
        if (!gate.available()) {
            run.wait();
            return kNoGate;
        }
        {
            test::RunRecordLock held(defaultIndex(), gate);
            EXPECT_TRUE(held.locked()) << "the run never recorded an item";
            if (run.pid() > 0) kill(run.pid(), signal);
        }
        const int status = run.wait();
        runError = run.err();
        return status;
    }
    std::string runError;
    // What reclaimAndSignal returns when the run could not be held.
    static constexpr int kNoGate = -2;
};

std::set<std::string> pathsOf(const std::vector<ReclaimPlanItem>& items) {
    std::set<std::string> paths;
    for (const auto& item : items) paths.insert(item.filePath().value_or(item.path));
    return paths;
}

// SIGINT in the middle of a run: the item at hand finishes, the run is
// recorded with what moved and marked interrupted, the rest stays where it
// was, and the exit status is 130. No info file is left without its item.
TEST_F(ReclaimRecord, SIGINTFinishesTheItemAtHandAndRecordsTheRun) {
    const int status = reclaimAndSignal(SIGINT);
    if (status == kNoGate) GTEST_SKIP() << test::noStatGate;
    EXPECT_EQ(status, 130) << runError;
    EXPECT_TRUE(
        runError.starts_with("velmora-scan: interrupted: the reclaim stopped after the item at hand; "))
        << runError;

    const auto entry = recorded();
    EXPECT_TRUE(entry.interrupted);
    EXPECT_TRUE(entry.failedItems.empty());
    const auto moved = pathsOf(entry.succeededItems);
    EXPECT_GE(moved.size(), 1u);
    EXPECT_LT(moved.size(), static_cast<std::size_t>(kFiles));
    for (int i = 0; i < kFiles; ++i) EXPECT_EQ(fs::exists(file(i)), !moved.contains(file(i))) << file(i);
    EXPECT_EQ(entriesIn(data + "/Trash/files"), moved.size());
    EXPECT_EQ(entriesIn(data + "/Trash/info"), moved.size());

    const auto history = velmora({"history"});
    ASSERT_EQ(history.exitCode, 0) << history.err;
    const auto shown = lines(history.out);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown[0].ends_with("items=" + std::to_string(moved.size()) + "  failures=0  interrupted"))
        << shown[0];
}

// SIGKILL in the middle of a run: nothing can be finished, but the record
// already lists every item that moved, and names those in flight (the item
// about to run, or a batch of Trash moves being carried out: each may have
// moved) among the failures.
TEST_F(ReclaimRecord, AKilledRunLeavesARecordOfWhatMoved) {
    const int status = reclaimAndSignal(SIGKILL);
    if (status == kNoGate) GTEST_SKIP() << test::noStatGate;
    EXPECT_EQ(status, -1);

    const auto entry = recorded();
    EXPECT_TRUE(entry.interrupted);
    const auto moved = pathsOf(entry.succeededItems);
    std::set<std::string> mayHaveMoved = moved;
    ASSERT_LE(entry.failedItems.size(), ActionEngine::defaultItemsPerBatch);
    for (const auto& failure : entry.failedItems) {
        EXPECT_EQ(failure.errorDescription,
                  "The run was stopped while this item was being reclaimed; it may have moved.");
        mayHaveMoved.insert(failure.item.filePath().value_or(""));
    }
    EXPECT_GE(moved.size(), 1u);
    for (int i = 0; i < kFiles; ++i) {
        if (moved.contains(file(i))) {
            EXPECT_FALSE(fs::exists(file(i))) << file(i);
        }
        if (!fs::exists(file(i))) {
            EXPECT_TRUE(mayHaveMoved.contains(file(i))) << file(i) << " moved unrecorded";
        }
    }
    const auto history = velmora({"history"});
    ASSERT_EQ(history.exitCode, 0) << history.err;
    EXPECT_TRUE(lines(history.out).at(0).ends_with("  interrupted")) << history.out;
}

// SIGKILL right before the first rename of a second batch of Trash moves
// (the run looks at its mount namespace there): the first batch moved and
// is on record, the second is on record as moving with its info files
// written, none of its items moved. The next program that opens the index
// settles the record against the disk: `history` names as moved exactly
// what is in the Trash and nothing as "may have moved", the info files of
// the items that never moved are gone, and a plan no longer offers what
// moved.
TEST_F(ReclaimRecord, AKilledBatchIsSettledByTheNextProgramThatOpensTheIndex) {
    scanHome();
    test::StatGate gate("/proc/self/ns", test::RunRecordLock::batchesMoving(defaultIndex(), 2));
    test::BackgroundProgram run(VELMORA_SCAN_BINARY, reclaimAll(), outputDir.path(), environment(), &gate);
    ASSERT_GT(run.pid(), 0);
    if (!gate.available()) {
        run.wait();
        GTEST_SKIP() << test::noStatGate;
    }
    ASSERT_TRUE(gate.holds()) << "the run never got to a second batch of moves";
    kill(run.pid(), SIGKILL);
    gate.release();
    EXPECT_EQ(run.wait(), -1);

    std::set<std::string> moved;
    for (int i = 0; i < kFiles; ++i) {
        if (!fs::exists(file(i))) moved.insert(file(i));
    }
    ASSERT_GE(moved.size(), 1u) << "the first batch never moved";
    ASSERT_GT(entriesIn(data + "/Trash/info"), moved.size())
        << "no info file was staged for the second batch";

    const auto history = velmora({"history", "--all"});
    ASSERT_EQ(history.exitCode, 0) << history.err;
    const auto shown = lines(history.out);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown[0].find("  items=" + std::to_string(moved.size()) + "  failures=0  interrupted") !=
                std::string::npos)
        << shown[0];
    std::set<std::string> named;
    for (const auto& line : shown) {
        EXPECT_EQ(line.find("may have moved"), std::string::npos) << line;
        const auto arrow = line.find(" \u2192 ");
        if (arrow == std::string::npos) continue;
        const std::string name = line.substr(4, arrow - 4);
        const std::string place = line.substr(arrow + 5);
        EXPECT_FALSE(fs::exists(home + "/junk/" + name)) << name << " is still in place";
        EXPECT_TRUE(fs::exists(place)) << place;
        named.insert(home + "/junk/" + name);
    }
    EXPECT_EQ(named, moved);
    // No info file is left without its item.
    EXPECT_EQ(entriesIn(data + "/Trash/info"), moved.size());
    EXPECT_EQ(entriesIn(data + "/Trash/files"), moved.size());

    // What moved left the scan; what stayed is still offered at its size.
    const auto gone = velmora({"preview", "--scan-id", scanId, "--include", "path:" + *moved.begin()});
    EXPECT_EQ(gone.exitCode, 1) << gone.out;
    EXPECT_NE(gone.err.find("These paths are not in scan " + scanId + ": " + *moved.begin() + "."),
              std::string::npos)
        << gone.err;
    const auto stayed = velmora({"preview", "--scan-id", scanId, "--include", "path:" + file(kFiles - 1)});
    EXPECT_EQ(stayed.exitCode, 0) << stayed.err;
    EXPECT_NE(stayed.out.find("  " + file(kFiles - 1) + "\n"), std::string::npos) << stayed.out;
    EXPECT_EQ(stayed.out.find("[confirm] 0 B"), std::string::npos) << stayed.out;
}

// Reclaims three files of `home` while the index lives on the tmpfs `disk`,
// filled up after the scan while one connection keeps the index open (so
// opening still works and only writes fail). Writes the exit status, the
// files still in place and the standard error to `report`.
int reclaimOnAFullIndexDisk(const std::string& home, const std::string& data, const fs::path& disk,
                            const fs::path& report) {
    const std::vector<std::string> env{"HOME=" + home, "XDG_DATA_HOME=" + data};
    const std::string db = (disk / "index.sqlite").string();
    const auto scan = runProgram(VELMORA_SCAN_BINARY, {"scan", home, "--db", db, "--scan-id", "S"}, env);
    if (scan.exitCode != 0) return 2;
    sqlite3* holder = nullptr;
    sqlite3_open_v2(db.c_str(), &holder, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(holder, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(65536, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    std::vector<std::string> args{"reclaim", "--db", db, "--scan-id", "S", "--yes"};
    for (const char* name : {"a", "b", "c"})
        args.insert(args.end(), {"--include", "path:" + home + "/junk/" + name});
    const auto run = runProgram(VELMORA_SCAN_BINARY, args, env);
    sqlite3_close(holder);
    int inPlace = 0;
    for (const char* name : {"a", "b", "c"}) inPlace += fs::exists(home + "/junk/" + name) ? 1 : 0;
    std::ofstream(report) << run.exitCode << "\n" << inPlace << "\n" << run.err;
    return 0;
}

// The index cannot be written (a full disk): the run refuses before the
// first item moves, so no item sits in the Trash without a record.
TEST(ReclaimRecordDisk, ARunThatCannotBeRecordedMovesNothing) {
    TempDir homeDir, dataDir, place;
    const std::string home = fs::canonical(homeDir.path()).string();
    const std::string data = fs::canonical(dataDir.path()).string();
    for (const char* name : {"a", "b", "c"}) writeFile(home + "/junk/" + name, std::string(4096, 'x'));
    const fs::path disk = place / "disk";
    fs::create_directory(disk);
    const fs::path report = place / "report.txt";

    const auto status =
        test::inPrivateTmpfs(disk, "4m", [&] { return reclaimOnAFullIndexDisk(home, data, disk, report); });
    if (!status) {
        GTEST_SKIP() << test::noPrivateMountNamespace << ": the full disk did not run";
    }
    ASSERT_EQ(*status, 0);
    const auto shown = lines(test::readFile(report));
    ASSERT_EQ(shown.size(), 3u) << test::readFile(report);
    EXPECT_EQ(shown[0], "1");
    EXPECT_EQ(shown[1], "3") << "items moved without a record";
    EXPECT_TRUE(shown[2].starts_with("error: Index write failed: ")) << shown[2];
    EXPECT_FALSE(fs::exists(data + "/Trash/files/a"));
}

// Items that fail say why, and a run in which any item failed exits 1. Runs
// as an unprivileged user, for whom a folder of root's cannot be changed.
TEST(ReclaimFailures, EachFailureSaysWhyAndTheRunExits1) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "needs root to run as an unprivileged user";
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const std::string base = fs::canonical(dir.path()).string();
    const std::string home = base + "/home";
    const std::string data = base + "/data";
    for (const auto& folder : {home, data}) {
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::all);
    }
    writeFile(home + "/locked/kept.txt", std::string(3000, 'k'));  // root's, mode 0755
    fs::permissions(home + "/locked", fs::perms(0755));
    fs::permissions(home + "/locked/kept.txt", fs::perms(0644));
    const std::vector<std::string> asNobody{"--reuid=65534", "--regid=65534", "--clear-groups",
                                            VELMORA_SCAN_BINARY};
    const std::vector<std::string> env{"HOME=" + home, "XDG_DATA_HOME=" + data,
                                       "ASAN_OPTIONS=detect_leaks=0"};
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), asNobody.begin(), asNobody.end());
        return runProgram("setpriv", args, env);
    };
    ASSERT_EQ(run({"scan", home, "--scan-id", "N"}).exitCode, 0);
    const auto reclaim =
        run({"reclaim", "--scan-id", "N", "--yes", "--include", "path:" + home + "/locked/kept.txt"});
    EXPECT_EQ(reclaim.exitCode, 1) << reclaim.out << reclaim.err;
    EXPECT_NE(reclaim.out.find("Failures:  1\n  - " + home + "/locked/kept.txt: Could not move " + home +
                               "/locked/kept.txt to Trash: No permission.\n"),
              std::string::npos)
        << reclaim.out;
    EXPECT_EQ(reclaim.err, "error: 1 of 1 item could not be reclaimed.\n");
    EXPECT_TRUE(fs::exists(home + "/locked/kept.txt"));
}

}  // namespace
}  // namespace velmora
