// Our query timed beside the sqlite3 command-line tool running the same
// statements on the same index: the figures of our runs, the tool's medians
// over as many runs (its own "Run Time" lines) or the wall time of one run of
// it, each statement's query plan, and the printed ratio of the two.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

#include "Platform/SQLiteDatabase.hpp"

namespace velmora {

class SQLiteToolComparison {
public:
    using Value = std::variant<std::string, std::int64_t>;

    // One statement with the values of its parameters ?1, ?2 …
    struct Statement {
        std::string sql;
        std::vector<Value> values;
    };

    // Milliseconds: wall time and processor time. On a busy machine the wall
    // time mostly measures waiting for a core, so both are reported.
    struct Figures {
        double p50 = 0;
        double p95 = 0;
        double cpuP50 = 0;
    };

    // How the tool's connection is set up before its timed runs: `pragmas`
    // (the settings ours gives its connections, e.g. its page cache) and, with
    // `untimedRun`, one run of the statements first, so that the timed runs
    // find the schema read and the pages in the tool's own cache as ours, on
    // a connection that stays open, does.
    struct Warmth {
        std::string pragmas;
        bool untimedRun = false;
    };

    // Processor seconds of the calling thread.
    static double threadCpuSeconds();

    // Runs `body` once per iteration of `state`, each run's wall time its
    // iteration time, and gives the figures of all runs.
    static Figures timeRuns(benchmark::State& state, const std::function<void()>& body);

    // The tool's figures of the statements run one after the other, `runs`
    // times, summed per run; nothing when the tool is missing or fails. The
    // tool's script is written to `scriptPath`.
    static std::optional<Figures> toolFigures(const std::filesystem::path& database,
                                              const std::vector<Statement>& statements, int runs,
                                              const std::filesystem::path& scriptPath, const Warmth& warmth);
    // The same on a fresh connection, timed from its first statement on.
    static std::optional<Figures> toolFigures(const std::filesystem::path& database,
                                              const std::vector<Statement>& statements, int runs,
                                              const std::filesystem::path& scriptPath);

    // Prints the statement's EXPLAIN QUERY PLAN, a line a step.
    static void printPlan(SQLiteDatabase& db, const Statement& statement);

    // "  ours: p50 … ms, p95 … ms (processor p50 … ms)".
    static void printOurs(const Figures& ours);
    // "  sqlite3: p50 … ratio ours/sqlite3 …", or "  sqlite3: not available";
    // the line is marked when the wall ratio passes `limit`. True when it does.
    static bool printTool(const Figures& ours, const std::optional<Figures>& tool,
                          std::optional<double> limit = std::nullopt);

    // Each iteration syncs and runs ours, then syncs and runs the tool once,
    // so that both see the same load; each returns its seconds. The
    // iteration time is ours; the counters ours_s and sqlite3_s hold the
    // means, ours_p50_s and sqlite3_p50_s the medians, and ratio ours over
    // the tool's. A failed run of either (negative seconds) marks the
    // benchmark failed.
    static void sideBySide(benchmark::State& state, const std::function<double()>& ours,
                           const std::function<double()>& tool);

    // One run of the tool with `arguments`, its output discarded: the wall
    // seconds from its start to its exit, -1 when it fails.
    static double runSeconds(std::vector<std::string> arguments);

    static double percentile(std::vector<double> values, double p);

    // Runs per case from the environment variable `name`, 15 without it.
    static int runsFromEnvironment(const char* name);
};

}  // namespace velmora
