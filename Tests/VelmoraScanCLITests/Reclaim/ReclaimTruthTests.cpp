// What `reclaim` says while and after it runs is what happened: a signal
// during the only item (a folder being deleted for good) stops it between
// entries and ends with 130 and an interrupted record; a disk that fills up
// mid-run still gets told what moved, and `history` names every item that
// may have moved; the index hears of what the run removed. Real signals go
// to the real program; the full disk is a small tmpfs in a private mount
// namespace.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Action/SQLiteUndoLogStore.hpp"
#include "BackgroundProgram.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "RunRecordLock.hpp"
#include "ScratchUser.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::lines;
using test::runProgram;
using test::TempDir;
using test::writeFile;

std::size_t entriesIn(const fs::path& folder) {
    std::error_code error;
    if (!fs::exists(folder, error)) return 0;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

std::vector<UndoLogEntry> recorded(const fs::path& db) {
    IndexStore store(db);
    return SQLiteUndoLogStore(store).recent(10);
}

// The allocated bytes of the files in a folder (folders count nothing, as in scan records).
std::int64_t allocatedBytesIn(const fs::path& folder) {
    std::int64_t total = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) == 0) total += static_cast<std::int64_t>(st.st_blocks) * 512;
    }
    return total;
}

// What preview lists for a path item of `bytes`.
std::string planLine(std::int64_t bytes, const std::string& path) {
    return "  [confirm] " + ByteUnits::format(bytes, " ") + "  " + path;
}

std::int64_t allocatedBytes(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_blocks) * 512 : 0;
}

struct ReclaimTruth : test::ScratchUser {
    TempDir outputDir;

    fs::path defaultIndex() const { return fs::path(home) / ".velmora/index.sqlite"; }

    // The tests compare the index's sizes with the files' blocks later on.
    std::string scanHome() {
        test::placeWrittenData();
        const auto scan = velmora({"scan", home});
        EXPECT_EQ(scan.exitCode, 0) << scan.err;
        return test::textAfter(scan.out, "(id=", ')');
    }
};

struct timespec modified(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}

// The modification time of the folder `name` of `home`, wherever it is: at
// its place, or moved into the private folder beside it that a permanent
// deletion deletes it from.
struct timespec modifiedWherever(const std::string& home, const std::string& name) {
    if (fs::exists(home + "/" + name)) return modified(home + "/" + name);
    for (const auto& entry : fs::directory_iterator(home)) {
        if (entry.path().filename().string().starts_with(".velmora-deleting-") &&
            fs::exists(entry.path() / name))
            return modified((entry.path() / name).string());
    }
    return {};
}

// Ctrl-C while a folder of many files is deleted for good, the run's only
// item: the deletion stops between two entries, the output says how much of
// it went, the run is recorded as interrupted, the status is 130, history
// names the folder and the count, and the index holds what is left.
TEST_F(ReclaimTruth, ASignalDuringTheOnlyItemStopsAPermanentDeletionAndIsReported) {
    constexpr int kFiles = 20000;
    const std::string big = home + "/big";
    fs::create_directories(big);
    for (int i = 0; i < kFiles; ++i) std::ofstream(big + "/f" + std::to_string(i)) << "x";
    const std::string scanId = scanHome();

    const auto before = modified(big);
    test::BackgroundProgram run(VELMORA_SCAN_BINARY,
                                {"reclaim", "--scan-id", scanId, "--include", "path:" + big, "--permanent",
                                 "--yes", "--yes-destructive"},
                                outputDir.path(), environment());
    ASSERT_GT(run.pid(), 0);
    // The folder changes with its first deleted entry: the deletion has begun.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool started = false;
    while (!started && std::chrono::steady_clock::now() < deadline) {
        const auto now = modifiedWherever(home, "big");
        started = (now.tv_sec != 0 || now.tv_nsec != 0) &&
                  (now.tv_sec != before.tv_sec || now.tv_nsec != before.tv_nsec);
        if (!started) std::this_thread::yield();
    }
    ASSERT_TRUE(started) << "the deletion never began";
    kill(run.pid(), SIGINT);
    const int status = run.wait();

    EXPECT_EQ(status, 130) << run.out() << run.err();
    EXPECT_EQ(
        run.err(),
        "velmora-scan: interrupted: the reclaim stopped after the item at hand; `velmora-scan history` lists "
        "what moved.\n");
    const std::size_t left = entriesIn(big);
    EXPECT_GT(left, 0u) << "the deletion went on to the end";
    EXPECT_LT(left, static_cast<std::size_t>(kFiles));
    const auto shown = lines(run.out());
    ASSERT_GE(shown.size(), 3u) << run.out();
    const std::string deleted = std::to_string(kFiles - static_cast<int>(left));
    EXPECT_TRUE(shown[shown.size() - 3].starts_with("Reclaimed: ")) << run.out();
    EXPECT_NE(shown[shown.size() - 3], "Reclaimed: 0 B across 0 items") << run.out();
    EXPECT_EQ(shown[shown.size() - 2], "Failures:  1");
    EXPECT_TRUE(shown.back().starts_with("  - " + big + ": Stopped while deleting " + big + ": " + deleted +
                                         (deleted == "1" ? " entry was" : " entries were") + " deleted ("))
        << shown.back();
    EXPECT_TRUE(shown.back().ends_with("), the rest is still there.")) << shown.back();

    const auto entries = recorded(defaultIndex());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].interrupted);
    EXPECT_TRUE(entries[0].succeededItems.empty());
    ASSERT_EQ(entries[0].failedItems.size(), 1u);
    EXPECT_TRUE(entries[0].failedItems[0].errorDescription.starts_with("Stopped while deleting "))
        << entries[0].failedItems[0].errorDescription;
    // The index holds what is left of the folder: the deleted files are
    // gone from the scan, the folder keeps the size of the rest.
    {
        IndexStore store(defaultIndex(), IndexStore::MigrationPolicy::all, IndexStore::Access::readOnly);
        EXPECT_EQ(ScanRecordStore::indexedSize(store, scanId, big), allocatedBytesIn(big));
        for (int i = 0; i < kFiles; i += 97) {
            const std::string file = big + "/f" + std::to_string(i);
            EXPECT_EQ(ScanRecordStore::indexedSize(store, scanId, file).has_value(), fs::exists(file))
                << file;
        }
    }

    // History names the folder and how much of it went.
    const auto history = velmora({"history"});
    ASSERT_EQ(history.exitCode, 0) << history.err;
    const auto listed = lines(history.out);
    ASSERT_EQ(listed.size(), 2u) << history.out;
    EXPECT_TRUE(listed[0].ends_with("  items=0  failures=1  interrupted")) << history.out;
    EXPECT_EQ(listed[1], "    " + entries[0].failedItems[0].errorDescription);
    EXPECT_TRUE(listed[1].starts_with("    Stopped while deleting " + big + ": " + deleted + " "))
        << listed[1];
}

// Runs velmora-scan as root without its way around file permissions, as a
// user whose own folder was made read-only or unreadable is.
test::ProgramResult withoutFileAccessOverride(const ReclaimTruth& user,
                                              const std::vector<std::string>& args) {
    std::vector<std::string> command{"--bounding-set=-dac_override,-dac_read_search", VELMORA_SCAN_BINARY};
    command.insert(command.end(), args.begin(), args.end());
    auto environment = user.environment();
    environment.push_back("ASAN_OPTIONS=detect_leaks=0");
    return runProgram("/usr/bin/setpriv", command, environment);
}

// A folder deleted for good that stops part-way on what it cannot delete (a
// read-only folder inside): the output says how much went and counts it as
// reclaimed, History records it, and the scan loses what went and keeps the
// rest at its true size.
TEST_F(ReclaimTruth, APermanentDeletionThatStopsPartWayReportsAndRecordsWhatWent) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "runs as root without its way around permissions";
    const std::string big = home + "/big";
    for (int i = 0; i < 20; ++i) writeFile(big + "/free/f" + std::to_string(i), std::string(5000, 'f'));
    for (int i = 0; i < 4; ++i) writeFile(big + "/held/h" + std::to_string(i), std::string(5000, 'h'));
    const std::int64_t freeBytes = allocatedBytesIn(big + "/free");
    const std::int64_t heldBytes = allocatedBytesIn(big + "/held");
    fs::permissions(big + "/held", fs::perms::owner_read | fs::perms::owner_exec);
    const std::string scanId = scanHome();

    const auto run =
        withoutFileAccessOverride(*this, {"reclaim", "--scan-id", scanId, "--include", "path:" + big,
                                          "--permanent", "--yes", "--yes-destructive"});
    fs::permissions(big + "/held", fs::perms::owner_all);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    const std::string went =
        "21 entries were deleted (" + ByteUnits::format(freeBytes, " ") + "), the rest is still there.";
    const auto shown = lines(run.out);
    ASSERT_GE(shown.size(), 3u) << run.out;
    EXPECT_EQ(shown[shown.size() - 3], "Reclaimed: " + ByteUnits::format(freeBytes, " ") + " across 0 items");
    EXPECT_TRUE(shown.back().starts_with("  - " + big + ": Not everything was removed: " + big + "/held/h"))
        << shown.back();
    EXPECT_TRUE(shown.back().ends_with(": Permission denied; " + went)) << shown.back();
    EXPECT_FALSE(fs::exists(big + "/free"));
    EXPECT_EQ(allocatedBytesIn(big + "/held"), heldBytes);

    const auto entries = recorded(defaultIndex());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].reclaimedBytes(), freeBytes);
    const auto history = velmora({"history"});
    ASSERT_EQ(history.exitCode, 0) << history.err;
    const auto listed = lines(history.out);
    ASSERT_EQ(listed.size(), 2u) << history.out;
    EXPECT_NE(listed[0].find("  reclaimed=" + ByteUnits::format(freeBytes, " ") + "  items=0  failures=1"),
              std::string::npos)
        << listed[0];
    EXPECT_TRUE(listed[1].ends_with(went)) << listed[1];

    IndexStore store(defaultIndex(), IndexStore::MigrationPolicy::all, IndexStore::Access::readOnly);
    EXPECT_EQ(ScanRecordStore::indexedSize(store, scanId, big), heldBytes);
    EXPECT_FALSE(ScanRecordStore::indexedSize(store, scanId, big + "/free"));
}

// A folder moved to the Trash that grew after the scan, and one with a
// folder inside the run cannot read: the outcome counts what moved and says
// so of each.
TEST_F(ReclaimTruth, TheOutcomeSaysWhenWhatMovedIsNotWhatWasReviewed) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "runs as root without its way around permissions";
    writeFile(home + "/grew/a.bin", std::string(4000, 'a'));
    writeFile(home + "/sealed/open.bin", std::string(4000, 'o'));
    writeFile(home + "/sealed/inner/hidden.bin", std::string(300'000, 'h'));
    const std::string scanId = scanHome();
    writeFile(home + "/grew/later.bin", std::string(50'000, 'l'));
    const std::int64_t grown = allocatedBytesIn(home + "/grew");
    // What can be read of it: its file beside the folder that cannot be.
    const std::int64_t readable = allocatedBytes(home + "/sealed/open.bin");
    fs::permissions(home + "/sealed/inner", fs::perms::none);

    const auto run = withoutFileAccessOverride(
        *this, {"reclaim", "--scan-id", scanId, "--include", "path:" + home + "/grew", "--include",
                "path:" + home + "/sealed", "--yes"});
    fs::permissions(data + "/Trash/files/sealed/inner", fs::perms::owner_all);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto shown = lines(run.out);
    const auto at = std::find(shown.begin(), shown.end(), "Moved otherwise than reviewed: 2");
    ASSERT_NE(at, shown.end()) << run.out;
    ASSERT_GE(shown.end() - at, 3) << run.out;
    EXPECT_TRUE(at[1].starts_with(
        "  - " + home + "/grew: It grew since the scan: " + ByteUnits::format(grown, " ") + " moved, "))
        << at[1];
    EXPECT_EQ(at[2], "  - " + home + "/sealed: A folder inside could not be read: at least " +
                         ByteUnits::format(readable, " ") + " moved.");
    EXPECT_NE(std::find(shown.begin(), shown.end(),
                        "Reclaimed: " + ByteUnits::format(grown + readable, " ") + " across 2 items"),
              shown.end())
        << run.out;
}

constexpr int kDiskFiles = 200;

// Reclaims kDiskFiles files of a home that lives, with the index and the
// Trash, on the tmpfs `disk`; once an item is on record the index is held,
// the disk filled up and the index let go, so the run's next record fails.
// Writes to `report`, one part after a line "--" each: the exit status, the
// output, the standard error, how many files left their place, the files
// gone without a record (neither moved nor "may have moved"), and the
// history.
int reclaimOntoAFillingDisk(const fs::path& disk, const fs::path& report) {
    const std::string home = (disk / "home").string();
    const std::string data = (disk / "data").string();
    const std::string db = (disk / "index.sqlite").string();
    const auto file = [&](int i) { return home + "/junk/f" + std::to_string(i); };
    for (int i = 0; i < kDiskFiles; ++i) writeFile(file(i), std::string(4096, 'x'));
    fs::create_directories(data);
    const std::vector<std::string> env{"HOME=" + home, "XDG_DATA_HOME=" + data};
    const auto scan = runProgram(VELMORA_SCAN_BINARY, {"scan", home, "--db", db, "--scan-id", "S"}, env);
    if (scan.exitCode != 0) return 2;

    std::vector<std::string> args{"reclaim", "--db", db, "--scan-id", "S", "--yes"};
    for (int i = 0; i < kDiskFiles; ++i) args.insert(args.end(), {"--include", "path:" + file(i)});
    TempDir output;
    test::StatGate gate(home + "/junk", test::RunRecordLock::anItemFinished(db));
    test::BackgroundProgram run(VELMORA_SCAN_BINARY, args, output.path(), env, &gate);
    if (!gate.available()) {
        run.wait();
        return 4;
    }
    {
        test::RunRecordLock held(db, gate);
        if (!held.locked()) return 3;
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    const int status = run.wait();
    fs::remove(disk / "filler");

    std::set<std::string> onRecord;
    for (const auto& entry : recorded(db)) {
        for (const auto& item : entry.succeededItems) onRecord.insert(item.filePath().value_or(""));
        for (const auto* item : entry.mayHaveMoved()) onRecord.insert(item->filePath().value_or(""));
    }
    int moved = 0;
    std::string unrecorded;
    for (int i = 0; i < kDiskFiles; ++i) {
        if (fs::exists(file(i))) continue;
        ++moved;
        if (!onRecord.contains(file(i))) unrecorded += file(i) + " ";
    }
    const auto history = runProgram(VELMORA_SCAN_BINARY, {"history", "--db", db}, env);
    std::ofstream(report) << status << "\n--\n"
                          << run.out() << "--\n"
                          << run.err() << "--\n"
                          << moved << "\n--\n"
                          << unrecorded << "\n--\n"
                          << history.out;
    return 0;
}

std::vector<std::string> partsOf(const std::string& text) {
    std::vector<std::string> parts(1);
    for (const auto& line : lines(text)) {
        if (line == "--") {
            parts.emplace_back();
        } else {
            parts.back() += line + "\n";
        }
    }
    return parts;
}

// The disk fills up after an item is on record: the items that moved are
// still told (and counted), and so is how many were not run, the write
// error ends the run with 1 (whether or not the record could still be
// finished), and the
// record names every item that is gone, as moved or as may have moved
// (`history` lists the latter).
TEST(ReclaimTruthDisk, AFullDiskMidRunStillTellsWhatMoved) {
    TempDir place;
    const fs::path disk = place / "disk";
    fs::create_directory(disk);
    const fs::path report = place / "report.txt";
    const auto status =
        test::inPrivateTmpfs(disk, "8m", [&] { return reclaimOntoAFillingDisk(disk, report); });
    if (!status) {
        GTEST_SKIP() << test::noPrivateMountNamespace << ": the full disk did not run";
    }
    if (*status == 4) GTEST_SKIP() << test::noStatGate << ": the run could not be held in its middle";
    ASSERT_EQ(*status, 0) << "3: the run was never held in its middle";
    const auto parts = partsOf(test::readFile(report));
    ASSERT_EQ(parts.size(), 6u) << test::readFile(report);
    const std::string& out = parts[1];
    const std::string& err = parts[2];
    const int moved = std::stoi(parts[3]);
    const std::string& history = parts[5];
    EXPECT_EQ(parts[0], "1\n") << out << err;
    // The final write fails too, or finds room again once the moves that
    // were never carried out gave back the space of their info files.
    const bool finished =
        err.starts_with("error: The run could no longer be recorded in the index, so it stopped: ");
    EXPECT_TRUE(finished || err.starts_with("error: Index write failed: ")) << err;
    EXPECT_GE(moved, 1);
    EXPECT_LT(moved, kDiskFiles) << "the run did not stop when it could no longer record";
    EXPECT_EQ(parts[4], "\n") << "moved without a record: " << parts[4];

    // What moved is told: the items that finished, counted, and the one in
    // flight named as a failure or counted with them.
    const auto shown = lines(out);
    const auto reclaimed = std::find_if(
        shown.begin(), shown.end(), [](const std::string& line) { return line.starts_with("Reclaimed: "); });
    ASSERT_NE(reclaimed, shown.end()) << out;
    const int counted = std::stoi(test::textAfter(*reclaimed, " across ", ' '));
    EXPECT_TRUE(counted == moved || counted + 1 == moved) << *reclaimed << " with " << moved << " moved";
    EXPECT_EQ(*reclaimed, "Reclaimed: " + ByteUnits::format(4096 * counted, " ") + " across " +
                              std::to_string(counted) + " items");
    // How many were not run is told on the output, or in the error when the
    // record could still be finished.
    const std::string& toldNotRun = finished ? err : out;
    const auto notRunAt = toldNotRun.find(" item(s) were not run");
    ASSERT_NE(notRunAt, std::string::npos) << out << err;
    const auto numberAt = toldNotRun.find_last_not_of("0123456789", notRunAt - 1) + 1;
    const int notRun = std::stoi(toldNotRun.substr(numberAt, notRunAt - numberAt));
    EXPECT_GE(notRun, 1) << toldNotRun;
    EXPECT_LE(notRun, kDiskFiles - counted) << toldNotRun;
    if (!finished) {
        EXPECT_NE(
            out.find("\nThe run's record could not be finished; `velmora-scan history` names every item that "
                     "may have moved.\n"),
            std::string::npos)
            << out;
    }
    EXPECT_TRUE(lines(history).at(0).ends_with("  interrupted")) << history;
    if (history.find("    may have moved: ") == std::string::npos) {
        EXPECT_NE(history.find("  items=" + std::to_string(moved) + "  "), std::string::npos) << history;
    }
}

// A reclaimed file leaves the index: MCP no longer lists it, `preview` no
// longer offers it, and the scan no longer holds it.
TEST_F(ReclaimTruth, TheIndexHearsOfWhatTheCommandLineReclaimed) {
    const std::string iso = home + "/Downloads/installer.iso";
    writeFile(iso, std::string(300000, 'i'));
    writeFile(home + "/Downloads/notes.txt", "kept");
    const std::string scanId = scanHome();
    const auto investigate = [&] {
        const std::string input =
            R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-11-25","capabilities":{},"clientInfo":{"name":"t","version":"1"}}})"
            "\n"
            R"({"jsonrpc":"2.0","method":"notifications/initialized"})"
            "\n"
            R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"investigate_folder","arguments":{"path":")" +
            home + R"(/Downloads"}}})" + "\n";
        const auto served = runProgram(VELMORA_MCP_BINARY, {"--no-bridge", "--db", defaultIndex().string()},
                                       environment(), input);
        EXPECT_EQ(served.exitCode, 0) << served.err;
        return served.out;
    };
    ASSERT_NE(investigate().find("installer.iso"), std::string::npos) << "the fixture is not listed at all";

    const auto reclaim =
        velmora({"reclaim", "--scan-id", scanId, "--yes", "--include", "path:~/Downloads/installer.iso"});
    ASSERT_EQ(reclaim.exitCode, 0) << reclaim.out << reclaim.err;
    EXPECT_NE(reclaim.out.find("\nReclaimed: 303.1 KB across 1 item\n"), std::string::npos) << reclaim.out;

    {
        IndexStore store(defaultIndex());
        EXPECT_FALSE(ScanRecordStore::indexedSize(store, scanId, iso));
        EXPECT_TRUE(ScanRecordStore::indexedSize(store, scanId, home + "/Downloads/notes.txt"));
    }
    const auto listed = investigate();
    EXPECT_EQ(listed.find("installer.iso"), std::string::npos) << listed;
    EXPECT_NE(listed.find("notes.txt"), std::string::npos) << listed;
    const auto preview =
        velmora({"preview", "--scan-id", scanId, "--include", "path:~/Downloads/installer.iso"});
    EXPECT_EQ(preview.exitCode, 1) << preview.out;
    EXPECT_NE(preview.err.find("These paths are not in scan " + scanId + ": " + iso), std::string::npos)
        << preview.err;
}

// A run killed while it deleted a folder for good leaves the folder part
// gone, and its record names the folder as the item in flight, while the
// scan still holds all of it. The next plan of the folder offers what is
// left, measured on disk; a folder no unfinished run touched keeps the
// scan's size.
TEST_F(ReclaimTruth, AFolderAKilledDeletionLeftIsPlannedAtWhatIsLeft) {
    constexpr int kFiles = 200;
    const std::string big = home + "/big";
    const std::string other = home + "/other";
    for (int i = 0; i < kFiles; ++i) {
        writeFile(big + "/f" + std::to_string(i), std::string(4096, 'x'));
        writeFile(other + "/f" + std::to_string(i), std::string(4096, 'y'));
    }
    const std::string scanId = scanHome();
    const std::int64_t scanned = allocatedBytesIn(big);
    const std::int64_t otherScanned = allocatedBytesIn(other);
    // The killed run as the disk and its record stand: the deletion had got
    // through three quarters of the folder; the record names the folder as
    // the item the run was carrying out.
    for (int i = 0; i < kFiles * 3 / 4; ++i) {
        fs::remove(big + "/f" + std::to_string(i));
        fs::remove(other + "/f" + std::to_string(i));
    }
    {
        IndexStore store(defaultIndex());
        UndoLogEntry killed;
        killed.planId = "0F1E2D3C-0000-4000-8000-00000000000A";
        killed.scanId = scanId;
        killed.createdAt = std::chrono::system_clock::now();
        killed.mode = ReclaimMode::permanent;
        killed.interrupted = true;
        killed.failedItems.push_back({{ReclaimPlanItem::fileURL(big), scanned, ReclaimSafety::confirm,
                                       CleanCommand::removeDirectory(), ReclaimSource::path("big")},
                                      UndoLogEntry::interruptedItemDescription(),
                                      true});
        SQLiteUndoLogStore(store).save(killed);
    }
    const std::int64_t left = allocatedBytesIn(big);
    ASSERT_LT(left, scanned);

    const auto preview =
        velmora({"preview", "--scan-id", scanId, "--include", "path:" + big, "--include", "path:" + other});
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    const auto shown = lines(preview.out);
    ASSERT_GE(shown.size(), 7u) << preview.out;
    EXPECT_EQ(shown[2], "Total:   " + ByteUnits::format(left + otherScanned, " ")) << preview.out;
    EXPECT_EQ(shown[5], planLine(left, big)) << preview.out;
    EXPECT_EQ(shown[6], planLine(otherScanned, other)) << preview.out;
}

// SIGKILL in the middle of a permanent run of many files, at the point
// where the run waits to record an item it has just deleted: the index
// never heard of what went. The next program that opens the index settles
// the record: history names every file that went as deleted and none as in
// flight, and the next plan no longer offers the deleted files (they left
// the scan) and offers each one still there at its size.
TEST_F(ReclaimTruth, AfterAKilledPermanentRunTheNextPlanOffersWhatIsOnDisk) {
    constexpr int kFiles = 250;
    std::vector<std::string> files;
    for (int i = 0; i < kFiles; ++i) {
        files.push_back(home + "/junk/f" + std::to_string(i) + ".bin");
        writeFile(files.back(), std::string(4096, 'j'));
    }
    const std::string scanId = scanHome();
    const auto withFiles = [&](std::vector<std::string> args) {
        for (const auto& file : files) args.insert(args.end(), {"--include", "path:" + file});
        return args;
    };
    {
        test::StatGate gate(home + "/junk", test::RunRecordLock::anItemFinished(defaultIndex()));
        test::BackgroundProgram run(
            VELMORA_SCAN_BINARY,
            withFiles({"reclaim", "--scan-id", scanId, "--permanent", "--yes", "--yes-destructive"}),
            outputDir.path(), environment(), &gate);
        ASSERT_GT(run.pid(), 0);
        if (!gate.available()) {
            run.wait();
            GTEST_SKIP() << test::noStatGate;
        }
        test::RunRecordLock held(defaultIndex(), gate);
        ASSERT_TRUE(held.locked()) << "the run never recorded an item";
        kill(run.pid(), SIGKILL);
        EXPECT_EQ(run.wait(), -1);
    }
    std::size_t gone = 0;
    for (const auto& file : files) gone += fs::exists(file) ? 0 : 1;
    ASSERT_GE(gone, 1u) << "the run was killed before its first item";
    ASSERT_LT(gone, files.size()) << "the run got to its end";

    const auto history = velmora({"history", "--all"});
    ASSERT_EQ(history.exitCode, 0) << history.err;
    std::size_t deleted = 0;
    for (const auto& line : lines(history.out)) {
        EXPECT_EQ(line.find("may have been deleted"), std::string::npos) << line;
        if (!line.ends_with(" deleted (" + ByteUnits::format(4096, " ") + ")")) continue;
        ++deleted;
        EXPECT_FALSE(fs::exists(line.substr(4, line.find(" deleted (") - 4))) << line;
    }
    EXPECT_EQ(deleted, gone) << history.out;

    std::vector<std::string> left;
    std::optional<std::string> firstGone;
    {
        IndexStore store(defaultIndex());
        for (const auto& file : files) {
            if (fs::exists(file)) {
                left.push_back(file);
                continue;
            }
            if (!firstGone) firstGone = file;
            EXPECT_FALSE(ScanRecordStore::indexedSize(store, scanId, file).has_value()) << file;
        }
    }
    const auto refused = velmora({"preview", "--scan-id", scanId, "--include", "path:" + *firstGone});
    EXPECT_EQ(refused.exitCode, 1) << *firstGone << " is still offered:\n" << refused.out;
    std::vector<std::string> args{"preview", "--scan-id", scanId};
    for (const auto& file : left) args.insert(args.end(), {"--include", "path:" + file});
    const auto preview = velmora(args);
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    const auto shown = lines(preview.out);
    ASSERT_GE(shown.size(), 5u + left.size()) << preview.out;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        const std::int64_t bytes = allocatedBytes(left[i]);
        total += bytes;
        EXPECT_EQ(shown[5 + i], planLine(bytes, left[i]));
    }
    EXPECT_EQ(shown[2], "Total:   " + ByteUnits::format(total, " "));
}

}  // namespace
}  // namespace velmora
