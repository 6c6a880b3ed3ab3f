// The Ask filter search on generated scans of 1 and 5 million records (each
// index holding a second scan of 1 million records beside it, as the index
// query benchmark builds them, with file names that carry extensions): kind
// and size over the whole scan, the same within a folder of 100,000 records,
// and videos, images and documents together (about sixty LIKE patterns).
// After the runs it prints each statement's EXPLAIN QUERY PLAN and times the
// sqlite3 command-line tool running SELECT count(*), sum(allocSize) with the
// same index hint and conditions on the same index (and the subtree count
// the folder case runs first), with the ratio of the two medians; the search
// is held to 1.25 times the tool. The tool runs each case right after the
// search's own runs of it, on the same warm cache.
//
// VELMORA_ASK_BENCH_SIZES picks the scan sizes in millions ("1,5" by
// default), VELMORA_ASK_BENCH_ITERATIONS the runs per case (15); the indexes
// are built in the temporary folder and removed at exit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include <time.h>

#include <fmt/format.h>

#include "Ask/AskFilterCriteria.hpp"
#include "Ask/AskFilterLimits.hpp"
#include "Ask/AskFilterSearch.hpp"
#include "BenchFolder.hpp"
#include "DateRange/SubtreeScope.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/ChildProcess.hpp"
#include "Platform/PipeCollector.hpp"
#include "Platform/SQLiteDatabase.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;
using Value = AskFilterSearch::Statement::Value;

const std::string bigScan = "bench-big";
const std::string otherScan = "bench-other";
const std::string home = "/home/bench";
constexpr long long folderRows = 100'000;

const int iterations = [] {
    const char* text = std::getenv("VELMORA_ASK_BENCH_ITERATIONS");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 15;
}();

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

const std::filesystem::path& benchFolder() {
    return bench::benchFolder("ask-filter");
}

// The extensions of the generated files, about a third of them in the
// video, image and document lists.
const std::vector<const char*>& extensions() {
    static const std::vector<const char*> list{"mp4", "mov", "mkv", "jpg", "png",   "heic", "pdf",  "docx",
                                               "txt", "md",  "zip", "dat", "bin",   "js",   "o",    "json",
                                               "h",   "cpp", "log", "db",  "plist", "css",  "html", "svg"};
    return list;
}

// Rows of one scan below `root`: a folder of 100,000 records ("work"), the
// rest under "rest", folders of 1,000 entries each with the folder's row first.
void fillScan(IndexStore& store, const std::string& scanId, const std::string& root, long long count,
              std::mt19937_64& random) {
    const struct {
        std::string folder;
        long long rows;
    } segments[] = {{root + "/work", std::min(folderRows, count)},
                    {root + "/rest", std::max(count - folderRows, 0LL)}};
    std::uniform_int_distribution<long long> blocks(1, 4096);
    std::uniform_int_distribution<long long> moment(1'420'070'400'000, 1'765'000'000'000);
    for (const auto& segment : segments) {
        for (long long first = 0; first < segment.rows; first += 200'000) {
            store.write([&](SQLiteDatabase& db) {
                auto st = db.prepare(
                    "INSERT INTO scan_records (path, fileResourceIdentifier, size, allocSize, linkCount, "
                    "mayShareBlocks, modifiedAt, isDirectory, isRegularFile, scanId, category, addedAt)"
                    " VALUES (?, x'0102', ?, ?, 1, 0, ?, ?, ?, ?, ?, ?)");
                static const char* categories[] = {"Apps",  "SystemData", "DevCache",
                                                   "Media", "Documents",  "Other"};
                for (long long i = first; i < std::min(segment.rows, first + 200'000); ++i) {
                    const bool isDirectory = i % 1000 == 0;
                    const auto r = random();
                    const std::string path =
                        isDirectory ? fmt::format("{}/d{:04}", segment.folder, i / 1000)
                                    : fmt::format("{}/d{:04}/f{:06}.{}", segment.folder, i / 1000, i,
                                                  extensions()[r % extensions().size()]);
                    const long long size = isDirectory ? 0 : blocks(random) * blocks(random) * 16;
                    st.bindAll(path, size, size,
                               StoredDateCodec::text(Date{std::chrono::milliseconds{moment(random)}}),
                               isDirectory, !isDirectory, scanId, categories[(r >> 8) % 6]);
                    if (r % 10 < 7) {
                        st.bind(9, StoredDateCodec::text(Date{std::chrono::milliseconds{moment(random)}}));
                    } else {
                        st.bindNull(9);
                    }
                    st.run();
                    st.reset();
                }
            });
        }
    }
}

struct BenchIndex {
    std::shared_ptr<IndexStore> store;
    std::filesystem::path path;
};

BenchIndex& benchIndex(long long millions) {
    static std::map<long long, BenchIndex> indexes;
    auto& index = indexes[millions];
    if (index.store) return index;
    index.path = benchFolder() / fmt::format("index-{}m.sqlite", millions);
    index.store = std::make_shared<IndexStore>(index.path);
    const auto started = Clock::now();
    std::mt19937_64 random(static_cast<unsigned long>(millions));
    fillScan(*index.store, bigScan, home, millions * 1'000'000, random);
    fillScan(*index.store, otherScan, "/home/other", 1'000'000, random);
    ScanSummaryStore::writeScanMetadata(*index.store, bigScan, Date{}, {home});
    index.store->write([](SQLiteDatabase& db) { db.execute("ANALYZE"); });
    fmt::print(stderr, "built the {}M index in {:.1f} s ({} MB)\n", millions,
               std::chrono::duration<double>(Clock::now() - started).count(),
               std::filesystem::file_size(index.path) / 1'000'000);
    return index;
}

struct Case {
    std::string name;
    AskFilterCriteria criteria;
};

std::vector<Case> cases() {
    AskFilterCriteria videos;
    videos.kinds = {AskFileKind::video};
    videos.minBytes = 100'000'000;
    AskFilterCriteria inFolder = videos;
    inFolder.folder = "~/work";
    AskFilterCriteria mixed;
    mixed.kinds = {AskFileKind::video, AskFileKind::image, AskFileKind::document};
    mixed.minBytes = 100'000'000;
    return {{"videos over 100 MB", videos},
            {"videos over 100 MB in ~/work", inFolder},
            {"videos, images and documents over 100 MB", mixed}};
}

struct Figures {
    double p50 = 0;
    double p95 = 0;
    double cpuP50 = 0;
};

std::map<std::string, Figures>& figures() {
    static std::map<std::string, Figures> map;
    return map;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

// ---- EXPLAIN QUERY PLAN and the sqlite3 command-line tool ----

struct Statement {
    std::string sql;
    std::vector<Value> values;
};

std::string literal(const Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    std::string text = "'";
    for (const char c : std::get<std::string>(value))
        text += c == '\'' ? std::string("''") : std::string(1, c);
    return text + "'";
}

// What the search runs (its statement) and what the tool runs in its place:
// the subtree count of a folder, then the count and sum of the same rows.
struct Statements {
    Statement search;
    std::vector<Statement> tool;
};

Statements statementsOf(BenchIndex& index, const AskFilterCriteria& criteria) {
    std::optional<SubtreeScope> scope;
    Statements out;
    if (const auto folder = AskFilterSearch::folderPath(criteria, home)) {
        scope = index.store->read([&](SQLiteDatabase& db) { return SubtreeScope::of(db, bigScan, *folder); });
        out.tool.push_back(
            {"    SELECT COUNT(*) FROM (\n        SELECT 1 FROM scan_records INDEXED BY "
             "idx_scan_records_scanId_path\n"
             "        WHERE scanId = ? AND path >= ? AND path < ? LIMIT ?\n    )",
             {bigScan, scope->lowerBound, scope->upperBound, SubtreeScope::largeSubtreeRows}});
    }
    const auto statement = AskFilterSearch::statement(criteria, bigScan, home, scope);
    out.search = {statement.text(), statement.values};
    out.tool.push_back({"SELECT count(*), sum(allocSize) FROM scan_records INDEXED BY " +
                            statement.indexName + " WHERE " + statement.whereText(),
                        statement.values});
    return out;
}

void printPlan(SQLiteDatabase& db, const Statement& statement) {
    auto st = db.prepare("EXPLAIN QUERY PLAN " + statement.sql);
    int index = 0;
    for (const auto& value : statement.values) std::visit([&](const auto& v) { st.bind(++index, v); }, value);
    while (st.step()) fmt::print("      {}\n", st.columnText(3));
}

struct ToolFigures {
    double p50 = 0;
    double cpuP50 = 0;
};

// The tool's figures of each case, timed right after ours on the same warm cache.
std::map<std::string, std::optional<ToolFigures>>& toolFigures() {
    static std::map<std::string, std::optional<ToolFigures>> map;
    return map;
}

std::optional<ToolFigures> toolMedian(const std::filesystem::path& database,
                                      const std::vector<Statement>& statements) {
    std::string script = ".output /dev/null\n.timer on\n";
    for (int run = 0; run < iterations; ++run) {
        for (const auto& statement : statements) {
            script += ".parameter clear\n";
            for (std::size_t i = 0; i < statement.values.size(); ++i)
                script += fmt::format(".parameter set ?{} {}\n", i + 1, literal(statement.values[i]));
            std::string oneLine = statement.sql;
            std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
            script += oneLine + ";\n";
        }
    }
    const auto scriptPath = benchFolder() / "tool-script.sql";
    {
        std::FILE* file = std::fopen(scriptPath.c_str(), "w");
        if (file == nullptr) return std::nullopt;
        std::fputs(script.c_str(), file);
        std::fclose(file);
    }
    std::string output;
    try {
        ChildProcess child(
            ChildProcess::Request{"/usr/bin/sqlite3",
                                  {"-readonly", "-init", scriptPath.string(), database.string(), ".quit"},
                                  ChildProcess::currentEnvironment(),
                                  std::nullopt,
                                  ChildProcess::Output::pipe,
                                  ChildProcess::Output::discard});
        PipeCollector collector(child.takeStandardOutput(), 64 << 20);
        if (!child.waitForExit(std::chrono::minutes(30))) ChildProcess::stop(child, std::chrono::seconds(2));
        child.reap();
        collector.close(Clock::now() + std::chrono::seconds(5));
        output = collector.data();
    } catch (...) {
        return std::nullopt;
    }
    std::vector<double> perRun;
    std::vector<double> cpuPerRun;
    std::istringstream lines(output);
    std::string line;
    double sum = 0;
    double cpuSum = 0;
    std::size_t inRun = 0;
    while (std::getline(lines, line)) {
        double real = 0;
        double user = 0;
        double sys = 0;
        if (std::sscanf(line.c_str(), "Run Time: real %lf user %lf sys %lf", &real, &user, &sys) != 3)
            continue;
        sum += real;
        cpuSum += user + sys;
        if (++inRun == statements.size()) {
            perRun.push_back(sum * 1000);
            cpuPerRun.push_back(cpuSum * 1000);
            sum = cpuSum = 0;
            inRun = 0;
        }
    }
    if (perRun.empty()) return std::nullopt;
    return ToolFigures{percentile(perRun, 0.5), percentile(cpuPerRun, 0.5)};
}

void BM_AskFilterSearch(benchmark::State& state) {
    auto& index = benchIndex(state.range(0));
    const auto c = cases()[static_cast<std::size_t>(state.range(1))];
    std::vector<double> ms;
    std::vector<double> cpuMs;
    std::int64_t matches = 0;
    for (auto _ : state) {
        const auto started = Clock::now();
        const double cpuStarted = threadCpuSeconds();
        const auto result =
            AskFilterSearch::askFilterSearch(*index.store, bigScan, c.criteria, AskFilterLimits::rows,
                                             AskFilterLimits::openedChecks, home, nullptr);
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        cpuMs.push_back((threadCpuSeconds() - cpuStarted) * 1000);
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        matches = result.matchCount;
    }
    const Figures result{percentile(ms, 0.5), percentile(ms, 0.95), percentile(cpuMs, 0.5)};
    state.counters["p50_ms"] = result.p50;
    state.counters["p95_ms"] = result.p95;
    state.counters["matches"] = static_cast<double>(matches);
    const auto key = fmt::format("{}/{}M", c.name, state.range(0));
    figures()[key] = result;
    toolFigures()[key] = toolMedian(index.path, statementsOf(index, c.criteria).tool);
}

int report(const std::vector<long long>& sizes) {
    int over = 0;
    for (const auto millions : sizes) {
        auto& index = benchIndex(millions);
        fmt::print("\n=== {}M records in one scan (+1M in a second scan) ===\n", millions);
        for (const auto& c : cases()) {
            const auto statements = statementsOf(index, c.criteria);
            fmt::print("\n{}\n", c.name);
            const auto key = fmt::format("{}/{}M", c.name, millions);
            const auto ours = figures().find(key);
            index.store->read([&](SQLiteDatabase& db) {
                fmt::print("    plan of the search:\n");
                printPlan(db, statements.search);
                fmt::print("    plan of the tool's count:\n");
                printPlan(db, statements.tool.back());
            });
            if (ours == figures().end()) continue;
            fmt::print("  ours: p50 {:.2f} ms, p95 {:.2f} ms (processor p50 {:.2f} ms)\n", ours->second.p50,
                       ours->second.p95, ours->second.cpuP50);
            const auto& tool = toolFigures()[key];
            if (!tool) {
                fmt::print("  sqlite3: not available\n");
                continue;
            }
            const double ratio = ours->second.p50 / tool->p50;
            fmt::print(
                "  sqlite3: p50 {:.2f} ms (processor p50 {:.2f} ms); ratio ours/sqlite3 {:.2f} wall, {:.2f} "
                "processor{}\n",
                tool->p50, tool->cpuP50, ratio, ours->second.cpuP50 / tool->cpuP50,
                ratio > 1.25 ? "  ABOVE 1.25" : "");
            over += ratio > 1.25 ? 1 : 0;
        }
    }
    return over;
}

std::vector<long long> sizesFromEnvironment() {
    const char* text = std::getenv("VELMORA_ASK_BENCH_SIZES");
    std::vector<long long> sizes;
    std::istringstream in(text != nullptr ? text : "1,5");
    std::string piece;
    while (std::getline(in, piece, ',')) {
        if (!piece.empty()) sizes.push_back(std::stoll(piece));
    }
    return sizes;
}

}  // namespace

int main(int argc, char** argv) {
    const auto sizes = sizesFromEnvironment();
    for (const auto millions : sizes) {
        for (long long c = 0; c < static_cast<long long>(cases().size()); ++c) {
            benchmark::RegisterBenchmark("AskFilterSearch", BM_AskFilterSearch)
                ->Args({millions, c})
                ->Iterations(iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return report(sizes) == 0 ? 0 : 1;
}
