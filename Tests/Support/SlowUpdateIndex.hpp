// An index that still needs the slow schema migration, for the tests of what
// the store, the MCP tools and the MCP server do with one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::test {

// Writes an index at the schema before the slow migration whose scan records
// hold at least 256 MiB of live data: a few hundred 1 MiB blobs written in one
// transaction without a journal or syncing, by the sqlite3 program (SQLite
// copying the blobs inside a sanitizer-instrumented process is several times
// slower). Returns why it could not when the sqlite3 program is missing or
// fails; nothing when the index is written.
std::optional<std::string> writeSlowUpdateIndex(const std::filesystem::path& database);

}  // namespace velmora::test
