// An incremental rescan against a full scan of the same generated tree: the
// whole scan workflow (walk or patch, classification counts, per-app and
// folder totals) over a tree of folders of 100 files, after 0.1 %, 1 % and
// 10 % of its folders gained a file. The change history is scripted (the
// replay rate of the real journal is ChangeJournalReplayBenchmark's).
//
//   VELMORA_BENCH_FILES=<n>     files in the generated tree (default 1,000,000)
//   VELMORA_BENCH_TREE=<dir>    generate the tree there and keep it (reused
//                               when it already holds the tree)
//   VELMORA_BENCH_LOG=1         print each scan's log (the time of each phase)
//
// IncrementalRescanBenchmark --compare PAIRS PER_MILLE... compares side by
// side instead, PAIRS alternated rounds for each share of changed folders
// (per 1000 folders), and prints rows for Benchmarks/run-all.sh:
//   - the row copy alone (copyScanRows on a copy of the index as the rescan
//     found it) against the sqlite3 tool running the same chunked statements
//     on another such copy; both copy what the rescan copied: the base
//     scan's rows but those of the changed folders, which it reads again;
//   - the incremental rescan against the tool's copy plus a full scan of the
//     changed folders alone (copied into a tree of their own), each pair
//     against its own sum: what the rescan cannot do without;
//   - the incremental rescan against a full scan of the same tree right
//     after it, into the same index (the saving in its note).
// The last full scan checks that the last incremental scan stored the same
// rows (every column but the row and scan ids); exits 1 when it did not.
// VELMORA_BENCH_KEEP=<file> keeps a copy of the index as the comparison left
// it (the log folded in).
//
// IncrementalRescanBenchmark --copy-rows INDEX FROM TO copies the rows of
// scan FROM to scan TO in INDEX as an incremental rescan does, so that two
// builds can be compared row by row on copies of one index.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "BenchRow.hpp"
#include "ChangeJournal/FSEventsJournalReading.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "SQLiteToolComparison.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"
#include "ScriptedFileEventHistory.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velmora;

constexpr int kFilesPerFolder = 100;
constexpr int kTopFolders = 16;

// Hands the scripted events of the folders changed since the last scan.
class ScriptedJournal final : public FSEventsJournalReading {
public:
    ScriptedJournal() : history_(std::make_shared<ScriptedFileEventHistory>()) {}
    JournalReplayReport replay(const std::vector<std::string>&, std::uint64_t, const JournalBudget&,
                               const Handler& handler) override {
        JournalReplayReport report;
        report.historyDone = true;
        for (const auto& event : events) {
            handler(event);
            report.eventsSeen += 1;
            report.lastEventId = event.eventId;
        }
        return report;
    }
    std::shared_ptr<FileEventHistory> history() const override { return history_; }
    ScriptedFileEventHistory& scripted() { return *history_; }

    std::vector<FSEvent> events;

private:
    std::shared_ptr<ScriptedFileEventHistory> history_;
};

struct Bench {
    fs::path tree;
    long long files = 0;
    long long folders = 0;
    fs::path indexFolder;
    std::unique_ptr<IndexStore> store;
    std::shared_ptr<ScriptedJournal> journal = std::make_shared<ScriptedJournal>();
    std::vector<std::string> scans;  // made so far, oldest first
    int run = 0;
    std::vector<std::string> lastLog;  // the last scan's log lines
    // The standard developer-cache detectors run, as in the programs; none
    // when false.
    bool detectors = false;
};

Bench& bench() {
    static Bench b;
    return b;
}

fs::path folderPath(const fs::path& tree, long long f) {
    return tree / fmt::format("top{}", f % kTopFolders) / fmt::format("dir{}", f);
}

void writeBytes(const fs::path& file, std::size_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + file.string());
    static const std::string block(4096, 'v');
    if (size > 0 && ::write(fd, block.data(), size) != static_cast<ssize_t>(size)) {
        ::close(fd);
        throw std::runtime_error("cannot write " + file.string());
    }
    ::close(fd);
}

void generate(const fs::path& tree, long long files) {
    const fs::path done = tree / "generated.txt";
    if (fs::exists(done)) return;
    const long long folders = std::max<long long>(1, files / kFilesPerFolder);
    for (long long f = 0; f < folders; ++f) {
        const fs::path folder = folderPath(tree, f);
        fs::create_directories(folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            writeBytes(folder / fmt::format("file{}.dat", i), i % 8 == 0 ? 4096 : 0);
        }
    }
    writeBytes(done, 0);
}

std::string nextScanId() {
    return fmt::format("bench-{}", ++bench().run);
}

ScanWorkflowResult runScan(IndexStore& store, const fs::path& tree, const std::string& id,
                           ScanRequest request) {
    Bench& b = bench();
    IncrementalOptions options;
    options.enabled = true;
    std::optional<ScanWorkflowController::DetectorFactory> detectors;
    if (!b.detectors) detectors = [](const std::string&) { return DevCacheDetectorList{}; };
    ScanWorkflowController controller(store, b.journal, ScanWalker::bulk, options, detectors, ScanSkipList{},
                                      std::make_shared<FixedMountedVolumes>(),
                                      ScanWorkflowClassification::standard());
    std::mutex lock;
    std::vector<std::string> lines;
    auto result = controller.runFullPipeline(id, {tree.string()}, ScanParallelism::automatic(), std::nullopt,
                                             request, [&](const ScanWorkflowProgress& event) {
                                                 std::lock_guard guard(lock);
                                                 for (const auto& line : event.log)
                                                     lines.push_back(line.text);
                                             });
    // The scan log names the time of each phase.
    if (std::getenv("VELMORA_BENCH_LOG")) {
        for (const auto& line : lines) std::cerr << "  " << id << ": " << line << "\n";
    }
    b.lastLog = std::move(lines);
    return result;
}

ScanWorkflowResult runScan(const std::string& id, ScanRequest request) {
    Bench& b = bench();
    auto result = runScan(*b.store, b.tree, id, request);
    b.scans.push_back(id);
    return result;
}

// Keeps only the newest scan, so the index holds one base at a time.
void dropOlderScans() {
    Bench& b = bench();
    while (b.scans.size() > 1) {
        ScanRecordStore::deleteScan(*b.store, b.scans.front());
        ScanSummaryStore::deleteScanComplete(*b.store, b.scans.front());
        b.scans.erase(b.scans.begin());
    }
}

void BM_FullScan(benchmark::State& state) {
    ScanWorkflowResult result;
    for (auto _ : state) {
        result = runScan(nextScanId(), ScanRequest::fullRescan);
        state.PauseTiming();
        dropOlderScans();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(result.scanRecordCount);
}

// The rows the last incremental scan removed from its copy of the base, as
// its log names them ("Copied and patched in 7 s: 1,010 rows removed, ..."),
// or -1 when no line names them.
long long rowsRemoved() {
    for (const auto& line : bench().lastLog) {
        const auto colon = line.find(": ");
        const auto end = line.find(" rows removed");
        if (line.rfind("Copied and patched in ", 0) != 0 || colon == std::string::npos ||
            end == std::string::npos)
            continue;
        std::string digits;
        for (std::size_t i = colon + 2; i < end; ++i) {
            if (std::isdigit(static_cast<unsigned char>(line[i]))) digits += line[i];
        }
        return digits.empty() ? -1 : std::atoll(digits.c_str());
    }
    return -1;
}

// The folders that changeFolders(count) changes, in order.
std::vector<long long> changedFolders(long long count) {
    Bench& b = bench();
    const long long step = std::max<long long>(1, b.folders / count);
    std::vector<long long> folders;
    for (long long i = 0; i < count; ++i) folders.push_back((i * step) % b.folders);
    return folders;
}

// Adds a file to each of `count` folders spread over the tree, and the events
// that tell of them to the scripted journal.
void changeFolders(long long count) {
    Bench& b = bench();
    b.journal->events.clear();
    for (const long long f : changedFolders(count)) {
        const fs::path file = folderPath(b.tree, f) / fmt::format("new{}.dat", b.run);
        writeBytes(file, 4096);
        b.journal->events.push_back(FSEvent{file.string(),
                                            FSEventFlags{FSEventFlags::itemCreated, FSEventFlags::itemIsFile},
                                            b.journal->scripted().current + 1});
    }
    b.journal->scripted().current += 1;
}

// state.range(0): changed folders per 1000 folders.
void BM_IncrementalRescan(benchmark::State& state) {
    Bench& b = bench();
    const long long changed = std::max<long long>(1, b.folders * state.range(0) / 1000);
    ScanWorkflowResult result;
    for (auto _ : state) {
        state.PauseTiming();
        if (b.scans.empty()) runScan(nextScanId(), ScanRequest::fullRescan);
        changeFolders(changed);
        state.ResumeTiming();
        result = runScan(nextScanId(), ScanRequest::automatic);
        state.PauseTiming();
        if (result.mode.kind != ScanMode::Kind::incremental) {
            state.SkipWithError(("the rescan walked everything: " +
                                 (result.mode.fallback ? result.mode.fallback->text() : std::string("?")))
                                    .c_str());
        }
        dropOlderScans();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(result.scanRecordCount);
    state.counters["changed_folders"] = static_cast<double>(changed);
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What the process has used so far: processor seconds (every thread) and
// bytes it caused to be written, so that a loaded machine's wall times can be
// read beside the work done.
struct Usage {
    double cpuSeconds = 0;
    double writtenBytes = 0;

    static Usage now() {
        Usage usage;
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        usage.cpuSeconds = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
        std::ifstream io("/proc/self/io");
        std::string key;
        double value = 0;
        while (io >> key >> value) {
            if (key == "write_bytes:") usage.writtenBytes = value;
        }
        return usage;
    }
    Usage since(const Usage& before) const {
        return {cpuSeconds - before.cpuSeconds, writtenBytes - before.writtenBytes};
    }
};

// The index as one file: the log folded in first, so that a copy stands alone.
void copyIndex(const fs::path& to) {
    Bench& b = bench();
    b.store->pool().withWriter([](SQLiteDatabase& db) { db.execute("PRAGMA wal_checkpoint(TRUNCATE)"); });
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(to.string() + suffix);
    fs::copy_file(b.indexFolder / "index.sqlite", to);
}

// A fresh copy of a one-file index, for one side to write into.
void copyIndexFile(const fs::path& from, const fs::path& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(to.string() + suffix);
    fs::copy_file(from, to);
}

// What both copies copy: the newest scan's rows but those of the folders
// changeFolders(count) changed, which the rescan reads again instead (each
// folder's own row and every row below it), as the index is before the
// rescan.
struct CopySource {
    std::string scanId;
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::vector<std::int64_t> leftOut;  // ascending
};

CopySource copySource(long long count) {
    Bench& b = bench();
    CopySource source;
    source.scanId = b.scans.back();
    b.store->read([&](SQLiteDatabase& db) {
        source.first = *ScanSummaryStore::firstRowId(db, source.scanId);
        source.last = *ScanSummaryStore::lastRowId(db, source.scanId);
        auto st = db.prepare(
            "SELECT id FROM scan_records INDEXED BY idx_scan_records_scanId_path WHERE scanId = ?1 AND (path "
            "= ?2 OR (path > ?2 || '/' AND path < ?2 || '0'))");
        for (const long long f : changedFolders(count)) {
            st.bindAll(source.scanId, folderPath(b.tree, f).string());
            while (st.step()) source.leftOut.push_back(st.columnInt64(0));
            st.reset();
        }
    });
    std::sort(source.leftOut.begin(), source.leftOut.end());
    return source;
}

// The statements of copyScanRows, with their values written in: one
// transaction per chunk of ids, one INSERT ... SELECT per range of ids
// between the left-out ones.
std::string chunkedCopyScript(const CopySource& source, const std::string& to) {
    // As in the scan, the log is not folded into the file when the tool ends.
    std::string script =
        ".dbconfig no_ckpt_on_close on\nPRAGMA journal_mode = WAL;\nPRAGMA synchronous = NORMAL;\n" +
        std::string(IndexStore::writerSettings) + "\n";
    auto skipped = source.leftOut.begin();
    for (std::int64_t start = source.first; start <= source.last; start += 100'000) {
        const std::int64_t end = std::min(source.last, start + 99'999);
        auto copyRange = [&](std::int64_t low, std::int64_t high) {
            if (low > high) return;
            script += fmt::format(
                "INSERT INTO scan_records (path, fileResourceIdentifier, size, allocSize, linkCount, "
                "mayShareBlocks, modifiedAt, isDirectory, isRegularFile, scanId, category, bundleId, "
                "lensTags, addedAt) SELECT path, fileResourceIdentifier, size, allocSize, linkCount, "
                "mayShareBlocks, modifiedAt, isDirectory, isRegularFile, '{}', category, bundleId, "
                "lensTags, addedAt FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = "
                "'{}' AND id BETWEEN {} AND {} ORDER BY id;\n",
                to, source.scanId, low, high);
        };
        script += "BEGIN IMMEDIATE;\n";
        std::int64_t low = start;
        for (; skipped != source.leftOut.end() && *skipped <= end; ++skipped) {
            copyRange(low, *skipped - 1);
            low = *skipped + 1;
        }
        copyRange(low, end);
        script += "COMMIT;\n";
    }
    return script;
}

// The sqlite3 tool's wall time for the chunked copy, on a copy of the index
// as the rescan found it (its start included).
double toolCopySeconds(const fs::path& work, const fs::path& before, const CopySource& source) {
    const fs::path script = work / "copy.sql";
    {
        std::FILE* out = std::fopen(script.c_str(), "w");
        const auto text = chunkedCopyScript(source, "tool-copy");
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    const fs::path copy = work / "tool.sqlite";
    copyIndexFile(before, copy);
    ::sync();
    const double seconds = SQLiteToolComparison::runSeconds({copy.string(), ".read " + script.string()});
    if (seconds < 0) throw std::runtime_error("sqlite3 failed on the chunked copy");
    return seconds;
}

// Our row copy, as the rescan makes it, on another copy of the index as the
// rescan found it.
double ourCopySeconds(const fs::path& work, const fs::path& before, const CopySource& source) {
    const fs::path copy = work / "ours.sqlite";
    copyIndexFile(before, copy);
    ::sync();
    IndexStore store(copy);
    const auto start = Clock::now();
    IncrementalScanStore::copyScanRows(store, source.scanId, "our-copy", 100'000, {}, source.leftOut);
    return secondsSince(start);
}

// Rows that one copy holds and the other does not, both ways, every column
// but the row and scan ids compared.
long long differingRows(const fs::path& index, const std::string& a, const std::string& b,
                        const fs::path& other = {}) {
    IndexStore store(index);
    long long differing = 0;
    // Outside a transaction: ATTACH cannot run inside one.
    store.pool().withWriter([&](SQLiteDatabase& db) {
        std::string otherTable = "scan_records";
        if (!other.empty()) {
            db.run("ATTACH DATABASE ? AS other", other.string());
            otherTable = "other.scan_records";
        }
        const std::string columns =
            "path, fileResourceIdentifier, size, allocSize, linkCount, mayShareBlocks, modifiedAt, "
            "isDirectory, "
            "isRegularFile, category, bundleId, lensTags, addedAt";
        auto st =
            db.prepare(fmt::format("SELECT (SELECT COUNT(*) FROM (SELECT {0} FROM scan_records WHERE scanId "
                                   "= ?1 EXCEPT SELECT {0} FROM {1} "
                                   "WHERE scanId = ?2)) + (SELECT COUNT(*) FROM (SELECT {0} FROM {1} WHERE "
                                   "scanId = ?2 EXCEPT SELECT {0} "
                                   "FROM scan_records WHERE scanId = ?1))",
                                   columns, otherTable));
        st.bindAll(a, b);
        st.step();
        differing = st.columnInt64(0);
        st.reset();
        if (!other.empty()) db.execute("DETACH DATABASE other");
    });
    return differing;
}

// A tree holding only copies of the folders changeFolders(count) changed.
fs::path changedOnlyTree(const fs::path& work, long long count) {
    Bench& b = bench();
    const fs::path tree = work / fmt::format("changed-{}", count);
    fs::remove_all(tree);
    for (const long long f : changedFolders(count)) {
        const fs::path from = folderPath(b.tree, f);
        const fs::path to = folderPath(tree, f);
        fs::create_directories(to.parent_path());
        fs::copy(from, to, fs::copy_options::recursive);
    }
    return fs::canonical(tree);
}

// A full scan of the tree into a fresh index, timed as the rescans are.
double fullScanSeconds(const fs::path& work, const fs::path& tree) {
    const fs::path folder = work / "changed-index";
    fs::remove_all(folder);
    fs::create_directories(folder);
    double seconds = 0;
    {
        IndexStore store(folder / "index.sqlite");
        const auto start = Clock::now();
        runScan(store, tree, "changed-only", ScanRequest::fullRescan);
        seconds = secondsSince(start);
    }
    fs::remove_all(folder);
    return seconds;
}

std::string shareText(long long perMille) {
    return perMille % 10 == 0 ? fmt::format("{} %", perMille / 10)
                              : fmt::format("{}.{} %", perMille / 10, perMille % 10);
}

// Makes the comparison's work folder and its first full scan; returns the
// tree's file count with its digits grouped, as the rows name it.
std::string startComparison(const fs::path& work) {
    fs::create_directories(work);
    runScan(nextScanId(), ScanRequest::fullRescan);
    std::string rows = std::to_string(bench().files);
    for (auto at = static_cast<long long>(rows.size()) - 3; at > 0; at -= 3)
        rows.insert(static_cast<std::size_t>(at), ",");
    return rows;
}

int compare(int pairs, const std::vector<long long>& perMilles) {
    Bench& b = bench();
    const fs::path work = b.indexFolder / "compare";
    const std::string rows = startComparison(work);
    bool checkedCopy = false;
    for (const long long perMille : perMilles) {
        const long long changed = std::max<long long>(1, b.folders * perMille / 1000);
        std::vector<double> rescans, tools, copies, changedScans, composites, fullScans;
        for (int pair = 1; pair <= pairs; ++pair) {
            changeFolders(changed);
            // The index as the rescan finds it, for the two copies.
            const CopySource source = copySource(changed);
            copyIndex(work / "before.sqlite");
            ::sync();
            const Usage before = Usage::now();
            auto start = Clock::now();
            const auto result = runScan(nextScanId(), ScanRequest::automatic);
            rescans.push_back(secondsSince(start));
            const Usage rescanUsage = Usage::now().since(before);
            if (result.mode.kind != ScanMode::Kind::incremental) {
                std::cerr << "the rescan walked everything: "
                          << (result.mode.fallback ? result.mode.fallback->text() : std::string("?")) << "\n";
                return 1;
            }
            // Both copies leave out what the rescan left out.
            if (rowsRemoved() != static_cast<long long>(source.leftOut.size())) {
                std::cerr << "the rescan removed " << rowsRemoved() << " rows, the copies leave out "
                          << source.leftOut.size() << "\n";
                return 1;
            }
            dropOlderScans();
            tools.push_back(toolCopySeconds(work, work / "before.sqlite", source));
            copies.push_back(ourCopySeconds(work, work / "before.sqlite", source));
            fs::remove(work / "before.sqlite");
            if (!checkedCopy) {
                const long long differing =
                    differingRows(work / "ours.sqlite", "our-copy", "tool-copy", work / "tool.sqlite");
                std::cout << "rows differing between our copy and the tool's: " << differing << "\n";
                if (differing != 0) return 1;
                checkedCopy = true;
            }
            const fs::path changedTree = changedOnlyTree(work, changed);
            ::sync();
            changedScans.push_back(fullScanSeconds(work, changedTree));
            composites.push_back(tools.back() + changedScans.back());
            // The same tree scanned whole, as a rescan without the incremental path would,
            // beside one other scan as the rescan was; the rescan's scan stays for the check.
            ::sync();
            start = Clock::now();
            runScan(nextScanId(), ScanRequest::fullRescan);
            fullScans.push_back(secondsSince(start));
            std::cout << fmt::format(
                             "{} changed, pair {}: rescan {:.3f} s (processor {:.3f} s, {:.1f} MB written), "
                             "sqlite3 copy {:.3f} s, our copy {:.3f} s ({} rows left out), full scan of the "
                             "changed folders {:.3f} s, full scan of the tree {:.3f} s\n",
                             shareText(perMille), pair, rescans.back(), rescanUsage.cpuSeconds,
                             rescanUsage.writtenBytes / 1e6, tools.back(), copies.back(),
                             source.leftOut.size(), changedScans.back(), fullScans.back())
                      << std::flush;
        }
        const double toolCopy = benchMedian(tools);
        const double changedScan = benchMedian(changedScans);
        if (perMille == perMilles.front()) {
            printPairRow(
                fmt::format("incremental row copy, {} rows / sqlite3 running the same chunked statements",
                            rows),
                copies, tools, "s", "<=1.15");
        }
        printPairRow(
            fmt::format("incremental rescan, {} files, {} of folders changed ({}) / sqlite3's copy of the "
                        "unchanged rows + a full scan of the changed folders",
                        rows, shareText(perMille), changed),
            rescans, composites, "s", "<=1.00",
            fmt::format("medians: sqlite3's copy {:.3f} s + {:.3f} s; the copy on the index as the rescan "
                        "found it, without the changed folders' rows; each pair against its own sum",
                        toolCopy, changedScan));
        const double saved = 1 - benchMedian(pairRatios(rescans, fullScans));
        printPairRow(
            fmt::format("incremental rescan, {} files, {} of folders changed ({}) / a full scan of the "
                        "same tree",
                        rows, shareText(perMille), changed),
            rescans, fullScans, "s", "<=1.00",
            fmt::format("saves {:.0f} % of a full scan; the full scan runs after each rescan, into the "
                        "same index",
                        saved * 100));
    }
    // The stored rows of the last incremental scan against the full scan of the same tree after it.
    if (b.scans.size() < 2) return 1;
    const std::string incremental = b.scans[b.scans.size() - 2];
    copyIndex(work / "check.sqlite");
    if (const char* keep = std::getenv("VELMORA_BENCH_KEEP")) copyIndexFile(work / "check.sqlite", keep);
    const long long differing = differingRows(work / "check.sqlite", incremental, b.scans.back());
    std::cout << "rows differing between the last incremental scan and a full scan: " << differing << "\n";
    return differing == 0 ? 0 : 1;
}

// Changes `count` files picked at random (a fixed seed per round): each
// gains or loses its 4 KiB, and the scripted journal tells of it.
void changeRandomFiles(long long count, unsigned round) {
    Bench& b = bench();
    b.journal->events.clear();
    std::mt19937_64 random(0x5eed0000ULL + round);
    std::set<long long> picked;
    const long long total = b.folders * kFilesPerFolder;
    while (static_cast<long long>(picked.size()) < std::min(count, total)) {
        picked.insert(static_cast<long long>(random() % static_cast<std::uint64_t>(total)));
    }
    for (const long long n : picked) {
        const fs::path file =
            folderPath(b.tree, n / kFilesPerFolder) / fmt::format("file{}.dat", n % kFilesPerFolder);
        writeBytes(file, fs::file_size(file) == 0 ? 4096 : 0);
        b.journal->events.push_back(
            FSEvent{file.string(), FSEventFlags{FSEventFlags::itemModified, FSEventFlags::itemIsFile},
                    b.journal->scripted().current + 1});
    }
    b.journal->scripted().current += 1;
}

// Puts back the generated sizes of every file (every 8th holds 4 KiB).
void restoreFiles() {
    Bench& b = bench();
    for (long long f = 0; f < b.folders; ++f) {
        for (int i = 0; i < kFilesPerFolder; ++i) {
            const fs::path file = folderPath(b.tree, f) / fmt::format("file{}.dat", i);
            const std::uintmax_t size = i % 8 == 0 ? 4096 : 0;
            if (fs::file_size(file) != size) writeBytes(file, size);
        }
    }
}

// The rescans a user waits for beside the full pipeline of the same tree,
// the standard detectors running on both sides: after 0.1 % of the files
// changed at random, the incremental rescan against a full rescan; after
// 1 % (about 63 % of the folders, so that the rescan falls back to a full
// walk by design), the automatic rescan against a full rescan asked for.
// Each pair changes the files, runs ours, then the reference, into the same
// index; the rows of the last incremental scan must equal those of the full
// scan after it.
int compareRescans(int pairs) {
    Bench& b = bench();
    b.detectors = true;
    const fs::path work = b.indexFolder / "compare";
    const std::string rows = startComparison(work);
    unsigned round = 0;
    std::string lastIncremental;
    for (const long long perMille : {1LL, 10LL}) {
        const long long changed = std::max<long long>(1, b.files * perMille / 1000);
        std::vector<double> ours, full;
        std::string fallback;
        for (int pair = 1; pair <= pairs; ++pair) {
            changeRandomFiles(changed, ++round);
            ::sync();
            auto start = Clock::now();
            const auto result = runScan(nextScanId(), ScanRequest::automatic);
            ours.push_back(secondsSince(start));
            const bool incremental = result.mode.kind == ScanMode::Kind::incremental;
            if (perMille == 1 && !incremental) {
                std::cerr << "the rescan walked everything: "
                          << (result.mode.fallback ? result.mode.fallback->text() : std::string("?")) << "\n";
                return 1;
            }
            if (perMille == 10 && incremental) {
                std::cerr << "the rescan of 1 % changed files did not fall back to a full walk\n";
                return 1;
            }
            if (result.mode.fallback) fallback = result.mode.fallback->text();
            if (incremental) lastIncremental = result.scanId;
            dropOlderScans();
            ::sync();
            start = Clock::now();
            runScan(nextScanId(), ScanRequest::fullRescan);
            full.push_back(secondsSince(start));
            if (!lastIncremental.empty() && perMille == 1 && pair == pairs) {
                // The last incremental scan against the full scan of the same tree after it.
                copyIndex(work / "check.sqlite");
                const long long differing =
                    differingRows(work / "check.sqlite", lastIncremental, b.scans.back());
                std::cout << "rows differing between the last incremental scan and a full scan: " << differing
                          << "\n";
                fs::remove(work / "check.sqlite");
                if (differing != 0) return 1;
            }
            dropOlderScans();
            std::cout << fmt::format("{} of files changed, pair {}: rescan {:.3f} s, full rescan {:.3f} s\n",
                                     shareText(perMille), pair, ours.back(), full.back())
                      << std::flush;
        }
        if (perMille == 1) {
            printPairRow(
                fmt::format("incremental rescan, {} files, 0.1 % of files changed at random ({}) / a "
                            "full rescan of the same tree",
                            rows, changed),
                ours, full, "s", "<=0.10",
                "whole pipelines with the standard detectors, into the same index; the full rescan "
                "right after each rescan");
        } else {
            printPairRow(fmt::format("rescan falling back to a full walk, {} files, 1 % of files changed at "
                                     "random ({}) / a full rescan asked for",
                                     rows, changed),
                         ours, full, "s", "<=1.02",
                         "the fallback: " + fallback + "; whole pipelines, the full rescan right after each");
        }
    }
    restoreFiles();
    return 0;
}

// One full pipeline of the tree into a new index, as the MCP server runs it
// (the standard detectors, the home folder as the environment names it).
int pipelineOnce(const fs::path& tree, const fs::path& index) {
    Bench& b = bench();
    b.detectors = true;
    IndexStore store(index);
    const auto result = runScan(store, fs::canonical(tree), nextScanId(), ScanRequest::fullRescan);
    std::cout << result.scanRecordCount << " records\n";
    return result.scanRecordCount > 0 ? 0 : 1;
}

BENCHMARK(BM_FullScan)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_IncrementalRescan)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--copy-rows") {
        IndexStore store(argv[2]);
        const auto copied = IncrementalScanStore::copyScanRows(store, argv[3], argv[4], 100'000, {});
        std::cout << copied.rows << " rows copied\n";
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--generate") {
        generate(argv[2], std::max(100LL, std::atoll(argv[3])));
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--pipeline") return pipelineOnce(argv[2], argv[3]);
    Bench& b = bench();
    long long files = 1'000'000;
    if (const char* text = std::getenv("VELMORA_BENCH_FILES")) files = std::max(100LL, std::atoll(text));
    b.files = files;
    const bool comparing = argc >= 4 && std::string(argv[1]) == "--compare";
    bool temporary = false;
    if (const char* tree = std::getenv("VELMORA_BENCH_TREE")) {
        b.tree = tree;
    } else {
        b.tree = fs::temp_directory_path() / fmt::format("velmora-incremental-bench-{}", ::getpid());
        temporary = true;
    }
    fs::create_directories(b.tree);
    b.tree = fs::canonical(b.tree);
    std::cerr << "generating " << files << " files in " << b.tree << "\n";
    generate(b.tree, files);
    b.folders = std::max<long long>(1, files / kFilesPerFolder);
    b.indexFolder = fs::temp_directory_path() / fmt::format("velmora-incremental-index-{}", ::getpid());
    fs::create_directories(b.indexFolder);
    b.store = std::make_unique<IndexStore>(b.indexFolder / "index.sqlite");
    b.journal->scripted().current = 1000;
    b.journal->scripted().historyIds = {{b.tree.string(), "bench-history"}};

    int status = 0;
    if (argc == 3 && std::string(argv[1]) == "--rescans") {
        status = compareRescans(std::max(1, std::atoi(argv[2])));
    } else if (comparing) {
        std::vector<long long> perMilles;
        for (int i = 3; i < argc; ++i) perMilles.push_back(std::max(1LL, std::atoll(argv[i])));
        status = compare(std::max(1, std::atoi(argv[2])), perMilles);
    } else {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    b.store.reset();
    fs::remove_all(b.indexFolder);
    if (temporary) {
        fs::remove_all(b.tree);
    } else {
        // The files the rescans added stay apart from the generated tree.
        std::vector<fs::path> added;
        for (const auto& entry : fs::recursive_directory_iterator(b.tree)) {
            if (entry.path().filename().string().rfind("new", 0) == 0) added.push_back(entry.path());
        }
        for (const auto& path : added) fs::remove(path);
    }
    return status;
}
