// Times the sqlite3 command-line tool through a script of ".timer on" and
// ".parameter set" lines, its output read from a pipe.
#include "SQLiteToolComparison.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <time.h>
#include <unistd.h>

#include <fmt/format.h>

#include "Platform/ChildProcess.hpp"
#include "Platform/PipeCollector.hpp"

namespace velmora {

namespace {

using Clock = std::chrono::steady_clock;

// Writes a number bare and a text in single quotes with inner quotes doubled, so it's becomes
// 'it''s'.
std::string literal(const SQLiteToolComparison::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    std::string text = "'";
    for (const char c : std::get<std::string>(value))
        text += c == '\'' ? std::string("''") : std::string(1, c);
    return text + "'";
}

std::string run(const std::vector<SQLiteToolComparison::Statement>& statements) {
    std::string text;
    for (const auto& statement : statements) {
        // Parameters stay set in the sqlite3 shell from one statement to the next, so they are
        // cleared to keep an earlier statement's values out of this one.
        text += ".parameter clear\n";
        for (std::size_t i = 0; i < statement.values.size(); ++i)
            text += fmt::format(".parameter set ?{} {}\n", i + 1, literal(statement.values[i]));
        // Each statement is put on a single line. A -- comment inside the SQL would therefore
        // swallow everything after it, including the closing semicolon.
        std::string oneLine = statement.sql;
        std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
        text += oneLine + ";\n";
    }
    return text;
}

// The untimed part first: only the lines after ".timer on" print run times.
std::string script(const std::vector<SQLiteToolComparison::Statement>& statements, int runs,
                   const SQLiteToolComparison::Warmth& warmth) {
    // Query rows are thrown away so that printing them does not fill the pipe; toolFigures needs
    // only the timer lines.
    std::string text = ".output /dev/null\n";
    if (!warmth.pragmas.empty()) text += warmth.pragmas + "\n";
    if (warmth.untimedRun) text += run(statements);
    text += ".timer on\n";
    for (int i = 0; i < runs; ++i) text += run(statements);
    return text;
}

}  // namespace

// Counts the calling thread only, so work that a timed body hands to other threads shows in the
// wall time but not here.
double SQLiteToolComparison::threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Reports each iteration's wall time to the library itself, so the benchmark must be registered
// with UseManualTime. The same samples, in milliseconds, give the returned median, 95th percentile
// and processor median.
SQLiteToolComparison::Figures SQLiteToolComparison::timeRuns(benchmark::State& state,
                                                             const std::function<void()>& body) {
    std::vector<double> ms;
    std::vector<double> cpuMs;
    for (auto _ : state) {
        const auto started = Clock::now();
        const double cpuStarted = threadCpuSeconds();
        body();
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        cpuMs.push_back((threadCpuSeconds() - cpuStarted) * 1000);
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    return {percentile(ms, 0.5), percentile(ms, 0.95), percentile(cpuMs, 0.5)};
}

std::optional<SQLiteToolComparison::Figures> SQLiteToolComparison::toolFigures(
    const std::filesystem::path& database, const std::vector<Statement>& statements, int runs,
    const std::filesystem::path& scriptPath, const Warmth& warmth) {
    {
        std::FILE* file = std::fopen(scriptPath.c_str(), "w");
        if (file == nullptr) return std::nullopt;
        std::fputs(script(statements, runs, warmth).c_str(), file);
        // Closing flushes the script to disk, which has to happen before the tool is started on
        // it.
        std::fclose(file);
    }
    std::string output;
    try {
        // The -init script runs first, in place of the user's own sqlite3 start-up file, and the
        // .quit argument then ends the shell instead of leaving it waiting for input.
        ChildProcess child(
            ChildProcess::Request{"/usr/bin/sqlite3",
                                  {"-readonly", "-init", scriptPath.string(), database.string(), ".quit"},
                                  ChildProcess::currentEnvironment(),
                                  std::nullopt,
                                  ChildProcess::Output::pipe,
                                  ChildProcess::Output::discard});
        // The collector is attached before the wait, since a child writing to a full pipe that
        // nobody reads would block and never exit.
        PipeCollector collector(child.takeStandardOutput(), 64 << 20);
        // A tool still running after 30 minutes is stopped, but the output it gave until then is
        // still parsed, so the runs it completed count. The exit status is not looked at.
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
    // Adds up the timer lines of one pass over the statements. With two statements taking 0.010 s
    // and 0.030 s, the pass is recorded as 40 ms. Lines of another form are skipped, and a last
    // pass cut short is left out because it never reaches the full count.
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
            sum = 0;
            cpuSum = 0;
            inRun = 0;
        }
    }
    // A tool that started but printed no complete pass, for instance because the script failed,
    // ends up here and counts as not available.
    if (perRun.empty()) return std::nullopt;
    return Figures{percentile(perRun, 0.5), percentile(perRun, 0.95), percentile(cpuPerRun, 0.5)};
}

std::optional<SQLiteToolComparison::Figures> SQLiteToolComparison::toolFigures(
    const std::filesystem::path& database, const std::vector<Statement>& statements, int runs,
    const std::filesystem::path& scriptPath) {
    return toolFigures(database, statements, runs, scriptPath, Warmth{});
}

void SQLiteToolComparison::printPlan(SQLiteDatabase& db, const Statement& statement) {
    // EXPLAIN QUERY PLAN describes the plan without running the statement; its fourth column,
    // index 3, holds the readable text. Parameters are bound from 1 upwards.
    auto st = db.prepare("EXPLAIN QUERY PLAN " + statement.sql);
    int index = 0;
    for (const auto& value : statement.values) std::visit([&](const auto& v) { st.bind(++index, v); }, value);
    while (st.step()) fmt::print("      {}\n", st.columnText(3));
}

void SQLiteToolComparison::printOurs(const Figures& ours) {
    fmt::print("  ours: p50 {:.2f} ms, p95 {:.2f} ms (processor p50 {:.2f} ms)\n", ours.p50, ours.p95,
               ours.cpuP50);
}

// Returns true only when a limit is given and the ratio of the wall medians is above it. Medians
// of 12 ms and 10 ms with a limit of 1.1 give 1.2, so ABOVE 1.1 is printed. A ratio equal to the
// limit passes, and without tool figures the result is false.
bool SQLiteToolComparison::printTool(const Figures& ours, const std::optional<Figures>& tool,
                                     std::optional<double> limit) {
    if (!tool) {
        fmt::print("  sqlite3: not available\n");
        return false;
    }
    const double ratio = ours.p50 / tool->p50;
    const bool over = limit && ratio > *limit;
    fmt::print(
        "  sqlite3: p50 {:.2f} ms (processor p50 {:.2f} ms); ratio ours/sqlite3 {:.2f} wall, {:.2f} "
        "processor{}\n",
        tool->p50, tool->cpuP50, ratio, ours.cpuP50 / tool->cpuP50,
        over ? fmt::format("  ABOVE {}", *limit) : "");
    return over;
}

// Both functions measure themselves and return seconds, with a negative value meaning failure;
// runSeconds follows the same convention.
void SQLiteToolComparison::sideBySide(benchmark::State& state, const std::function<double()>& ours,
                                      const std::function<double()>& tool) {
    double oursTotal = 0;
    double toolTotal = 0;
    std::vector<double> oursRuns;
    std::vector<double> toolRuns;
    for (auto _ : state) {
        // Written-back pages first, so that neither side pays for the other's writes.
        ::sync();
        const double us = ours();
        ::sync();
        const double them = tool();
        oursRuns.push_back(us);
        toolRuns.push_back(them);
        if (them < 0) {
            state.SkipWithError("sqlite3 failed");
        } else if (us < 0) {
            state.SkipWithError("a read failed");
        }
        // Only our side becomes the benchmark's reported time; the tool's time appears in the
        // counters alone.
        state.SetIterationTime(us);
        oursTotal += us;
        toolTotal += them;
    }
    state.counters["ours_s"] = oursTotal / static_cast<double>(state.iterations());
    state.counters["sqlite3_s"] = toolTotal / static_cast<double>(state.iterations());
    // This is the ratio of the totals, not the mean of the single ratios, so long rounds weigh
    // more. It is 0 when the tool's total is not positive.
    state.counters["ratio"] = toolTotal > 0 ? oursTotal / toolTotal : 0;
    if (!oursRuns.empty()) {
        state.counters["ours_p50_s"] = percentile(oursRuns, 0.5);
        state.counters["sqlite3_p50_s"] = percentile(toolRuns, 0.5);
    }
}

// The clock starts before the process is created, so the tool's start-up is part of the result.
// Any exit status other than 0 gives -1.
double SQLiteToolComparison::runSeconds(std::vector<std::string> arguments) {
    const ChildProcess::Request request{
        "/usr/bin/sqlite3", std::move(arguments),          ChildProcess::currentEnvironment(),
        std::nullopt,       ChildProcess::Output::discard, ChildProcess::Output::discard};
    const auto started = Clock::now();
    ChildProcess child(request);
    if (child.reap() != 0) return -1;
    return std::chrono::duration<double>(Clock::now() - started).count();
}

// Takes the nearest rank, without interpolation. For 15 values, p = 0.5 gives ceil(7.5) = 8, the
// eighth smallest, and p = 0.95 gives ceil(14.25) = 15, the largest. The list must not be empty
// and p must be above 0. It is sorted as a copy, so the caller's order stays.
double SQLiteToolComparison::percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

// Falls back to 15 runs when the variable is unset, not a number, zero or negative.
int SQLiteToolComparison::runsFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 15;
}

}  // namespace velmora
