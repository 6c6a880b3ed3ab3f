// The shapes in which the index tools show the same things: a scan, an
// application with its disk use and the split of that use by source, the
// clean command of a developer-cache row, a byte amount and a share; the
// note of a scan whose listings are empty because it was never classified.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "IndexStore/ScanSummary.hpp"
#include "Model/AppRollup.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Platform/ToolLocator.hpp"
#include "Protocol/JSONValue.hpp"
#include "Volumes/MountedVolume.hpp"

namespace velmora {
class ToolContext;
}

namespace velmora::IndexTools {

// {"scan_id", "created_at", "root_paths", "record_count", "total_bytes",
// "total_human", "complete"}, "status" when given, and "drive" when the
// scan's roots lie on a drive other than the startup disk.
JSONValue scanJSON(const ScanSummary& scan, const std::optional<std::string>& status,
                   const std::vector<MountedVolume>& mounted);

// {"bundle_id", "display_name", "bytes", "human"} and the "breakdown" rows
// when asked for.
JSONValue appRow(const AppRollup& app, bool withBreakdown);

// One {"source", "bytes", "human"} per numeric member of the breakdown JSON,
// largest first, equal sizes by source; unreadable JSON gives none.
JSONValue breakdownRows(const AppRollup& app);

// The one-line text of the row's clean command. A local model whose tool the
// locator cannot find is not removed until the tool is installed: its text
// says so before the command it would run.
std::string cleanCommandDescription(const DevCacheRecord& record,
                                    const ToolLocator& locator = ToolLocator::system());

// {"bytes", "human"}.
JSONValue byteAmount(std::int64_t bytes);

// part / whole in percent with one decimal, halves away from zero; 0 when
// the whole is not positive.
double percent(double part, double whole);

// Adds "note" with the sentence of a scan not classified yet to an empty
// listing of its applications or developer caches, which would otherwise
// read as a scan that holds none. Nothing when the scan is classified.
void addNotClassifiedNote(JSONValue& payload, const ToolContext& context, const std::string& scanId);

}  // namespace velmora::IndexTools
