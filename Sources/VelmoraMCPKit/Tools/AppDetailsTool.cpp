/*
 * Answers a request for one app with its size row and one page of its largest entries. The
 * arguments are read first, then the scan is resolved, then two store reads run through the
 * context: one for the app totals, one for the paths of this bundle. The first supplies the row
 * the reply is built on, the second fills its item list. The offset inside the cursor links one
 * page to the next, so no paging state is held between calls.
 */
#include "Tools/AppDetailsTool.hpp"

#include <algorithm>

#include "Apps/AppRollupStore.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/VisibleName.hpp"
#include "Model/WirePath.hpp"
#include "Query/StreamingTopPaths.hpp"
#include "Tools/Format.hpp"
#include "Tools/IndexTools.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Paging.hpp"
#include "Tools/Schema.hpp"
#include "Tools/ToolFailure.hpp"

namespace velmora {

// Built on the first call and shared afterwards; a function-local static is initialized
// thread-safely, which matters because requests run concurrently. breakdown is declared but not
// listed as required.
const ToolDefinition& AppDetailsTool::staticDefinition() {
    static const ToolDefinition definition{
        "get_app_details",
        "App details",
        "Show one app's disk cost (with breakdown by source) and its largest files and folders, identified "
        "by "
        "bundle id (for example com.tinyspeck.slackmacgap). Use list_apps to find bundle ids.",
        Schema::object(JSONValue{{"bundle_id",
                                  JSONValue{{"type", "string"}, {"description", "macOS bundle identifier."}}},
                                 {"limit", Schema::limitProperty(defaultLimit, maxLimit)},
                                 {"cursor", Schema::cursorProperty()},
                                 {"scan_id", Schema::scanIdProperty()}},
                       {"bundle_id"}),
        true,
        OutputSchema::object(
            JSONValue{{"scan_id", OutputSchema::string()},
                      {"bundle_id", OutputSchema::string()},
                      {"display_name", OutputSchema::string()},
                      {"bytes", OutputSchema::integer()},
                      {"human", OutputSchema::string()},
                      {"breakdown", OutputSchema::array()},
                      {"largest_items", OutputSchema::array()},
                      {"next_cursor", OutputSchema::cursor()}},
            {"scan_id", "bundle_id", "display_name", "bytes", "human", "largest_items", "next_cursor"}),
        std::nullopt};
    return definition;
}

JSONValue AppDetailsTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const {
    const std::string bundleId = arguments.requiredString("bundle_id");
    const std::int64_t limit = arguments.limit("limit", defaultLimit, maxLimit);
    const std::int64_t offset = arguments.cursorOffset();
    const auto scan = context.resolveScan(arguments.string("scan_id"));
    const auto store = context.store();

    // The iterator found below points into this vector, so the vector has to live until the row
    // has been built from it.
    const auto rollups = context.query([&] { return AppRollupStore::appRollups(*store, scan.scanId); });
    // Bundle ids are matched exactly: letter case is part of the id.
    const auto rollup = std::find_if(rollups.begin(), rollups.end(),
                                     [&](const AppRollup& r) { return r.bundleId == bundleId; });

    // One entry beyond the page is requested, to learn whether another page exists. With offset 25
    // and limit 25, end is 50 and 51 entries are asked for: indexes 25 to 49 fill the page, and a
    // 51st shows that there is more.
    const std::int64_t end = offset + limit;
    StreamingTopPaths::PathOptions options;
    options.stop = stop;
    const auto entries = context.query([&] {
        return StreamingTopPaths::topPaths(*store, scan.scanId, TopPathsFilter::bundle(bundleId), end + 1, options);
    });
    if (rollup == rollups.end()) {
        // Only the fixed words are adapted, never the id the client sent.
        const PlatformWords& words = PlatformWords::system();
        throw ToolFailure(words.adapt("No app with bundle id ") + VisibleName::of(bundleId) + " in scan " +
                          scan.scanId + words.adapt(". Call list_apps to see bundle ids."));
    }

    JSONValue row = IndexTools::appRow(*rollup, true);
    row["scan_id"] = scan.scanId;
    JSONValue items = JSONValue::array();
    // An offset at or past the end of the list gives an empty page, not an error.
    for (std::int64_t i = offset; i < end && i < static_cast<std::int64_t>(entries.size()); ++i) {
        const auto& entry = entries[static_cast<std::size_t>(i)];
        items.push_back(JSONValue{{"path", WirePath::text(entry.path)},
                                  {"is_directory", entry.isDirectory},
                                  {"bytes", entry.allocSize},
                                  {"human", Format::bytes(entry.allocSize)}});
    }
    row["largest_items"] = std::move(items);
    // The cursor is null on the last page, and also when the next offset would exceed
    // Paging::maxOffset, even if more entries exist.
    const bool more = static_cast<std::int64_t>(entries.size()) > end;
    row["next_cursor"] = more && end <= Paging::maxOffset ? JSONValue(Paging::encode(end)) : JSONValue();
    return row;
}

}  // namespace velmora
