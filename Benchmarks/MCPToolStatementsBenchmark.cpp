// The SQL statements one MCP tool call runs, traced on every connection the
// call's tool context opens, for Benchmarks/mcp-sqlite3.sh to run in the
// sqlite3 tool beside the same call to the real velmora-mcp over stdio.
//
//   MCPToolStatementsBenchmark --index
//       builds the MCP benchmarks' shared index (MCPBenchIndex.hpp) and prints its path
//   MCPToolStatementsBenchmark --trace DB TOOL ARGUMENTS OUT
//       calls TOOL with the JSON ARGUMENTS once untimed, then once traced,
//       as the server calls it (its clock, a session's ownership); writes
//       each read-only statement the traced call completed, its values
//       written in, to OUT, a statement a line ended by ";"; prints the
//       number written, the number of writes left out, the connections
//       they ran on and the most that ran at one moment. Fails when the
//       call fails.
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "MCPBenchIndex.hpp"
#include "Tools/ToolContext.hpp"
#include "Tools/ToolRegistry.hpp"

namespace {

using namespace velmora;

struct Trace {
    std::atomic<bool> on{false};
    std::mutex mutex;
    std::vector<std::string> statements;
    int writes = 0;
    std::set<sqlite3*> connections;
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;  // each statement's start and end, ns
};

// The most statements that ran at one moment.
int mostAtOnce(std::vector<std::pair<std::int64_t, std::int64_t>> spans) {
    std::vector<std::pair<std::int64_t, int>> edges;
    for (const auto& [start, end] : spans) {
        edges.emplace_back(start, 1);
        edges.emplace_back(end, -1);
    }
    std::sort(edges.begin(), edges.end());
    int now = 0;
    int most = 0;
    for (const auto& edge : edges) most = std::max(most, now += edge.second);
    return most;
}

Trace& trace() {
    static Trace t;
    return t;
}

int onStatementDone(unsigned, void*, void* statement, void* nanoseconds) {
    Trace& t = trace();
    if (!t.on.load()) return 0;
    const auto end = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
    auto* st = static_cast<sqlite3_stmt*>(statement);
    char* sql = sqlite3_expanded_sql(st);
    const std::lock_guard lock(t.mutex);
    t.connections.insert(sqlite3_db_handle(st));
    t.spans.emplace_back(end - *static_cast<sqlite3_int64*>(nanoseconds), end);
    if (sqlite3_stmt_readonly(st) == 0) {
        ++t.writes;
    } else if (sql != nullptr) {
        t.statements.emplace_back(sql);
    }
    sqlite3_free(sql);
    return 0;
}

// Runs on every connection opened from now on.
int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, onStatementDone, nullptr);
    return SQLITE_OK;
}

int traceCall(const std::string& database, const std::string& tool, const std::string& arguments,
              const std::string& out) {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceConnection));
    const auto context = std::make_shared<ToolContext>(database, ScanOwnership::session);
    const auto parsed = JSONValue::parse(arguments);
    if (ToolRegistry::call(tool, parsed, *context, ToolRegistry::defaultDeadlineSeconds).isError) {
        std::cerr << tool << " failed\n";
        return 1;
    }
    trace().on = true;
    const auto result = ToolRegistry::call(tool, parsed, *context, ToolRegistry::defaultDeadlineSeconds);
    trace().on = false;
    if (result.isError) {
        std::cerr << tool << " failed: " << result.payload.dump() << "\n";
        return 1;
    }
    const std::lock_guard lock(trace().mutex);
    std::ofstream file(out);
    for (auto sql : trace().statements) {
        while (!sql.empty() && (sql.back() == ' ' || sql.back() == '\n')) sql.pop_back();
        if (sql.empty() || sql.back() != ';') sql += ';';
        file << sql << '\n';
    }
    if (!file) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    std::cout << fmt::format("{} {} {} {}\n", trace().statements.size(), trace().writes,
                             trace().connections.size(), mostAtOnce(trace().spans));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 1 && args[0] == "--index") {
            const auto path = MCPBenchIndex::prepare("mcp-tool-statements");
            std::cout << path.string() << "\n";
            return 0;
        }
        if (args.size() == 5 && args[0] == "--trace") return traceCall(args[1], args[2], args[3], args[4]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    std::cerr << "usage: see the top of MCPToolStatementsBenchmark.cpp\n";
    return 2;
}
