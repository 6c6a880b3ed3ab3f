// The one generated index the MCP benchmarks share: a scan of
// VELMORA_MCP_BENCH_RECORDS records (1,000,000 without it) below the home
// folder, with its apps and developer caches, 30 days of disk-watch samples
// and growth events, reclaim runs, and a stored unused report of
// VELMORA_MCP_BENCH_UNUSED items (3,000 without it). Built once: with
// VELMORA_MCP_BENCH_INDEX_DIR set, in that folder, where the next benchmark
// program finds it and the caller removes it; without it, in the program's
// own benchmark folder, removed at exit.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::MCPBenchIndex {

inline const std::string scanId = "bench-scan";
inline const std::string home = "/home/bench";
// The moment the tools take as now: 2026-03-05T00:00:00Z.
inline constexpr long long nowSeconds = 1772668800;

long long recordCount();
int unusedItemCount();

// The index's path, built first when it is not there yet; prints the time a
// build took. `name` names the program's own benchmark folder.
std::filesystem::path prepare(std::string_view name);

}  // namespace velmora::MCPBenchIndex
