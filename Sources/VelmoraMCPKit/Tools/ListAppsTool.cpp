/*
 * Lists the applications of one scan with their disk use, one page per call. run() reads the
 * rollups of the scan in full, cuts the requested page out of them in memory, and turns each
 * rollup of that page into a row with its breakdown. When the scan has no rollups, it may add a
 * note that the scan was not classified yet.
 */
#include "Tools/ListAppsTool.hpp"

#include "Apps/AppRollupStore.hpp"
#include "Tools/IndexTools.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Paging.hpp"
#include "Tools/Schema.hpp"

namespace velmora {

// note is declared but not required, because run() adds it only in one case; next_cursor is
// required and so is written on every page.
const ToolDefinition& ListAppsTool::staticDefinition() {
    static const ToolDefinition definition{
        "list_apps",
        "List apps",
        "Per-app disk cost for a scan, largest first. Each app's total includes its bundle plus data sprawl "
        "(Containers, Application Support, Caches, Logs, HTTPStorages, WebKit), with a breakdown by source.",
        Schema::object(JSONValue{{"limit", Schema::limitProperty(defaultLimit, maxLimit)},
                                 {"cursor", Schema::cursorProperty()},
                                 {"scan_id", Schema::scanIdProperty()}}),
        true,
        OutputSchema::object(JSONValue{{"scan_id", OutputSchema::string()},
                                       {"total_apps", OutputSchema::integer()},
                                       {"apps", OutputSchema::array()},
                                       {"next_cursor", OutputSchema::cursor()},
                                       {"note", OutputSchema::string()}},
                             {"scan_id", "total_apps", "apps", "next_cursor"}),
        std::nullopt};
    return definition;
}

JSONValue ListAppsTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token) const {
    const std::int64_t limit = arguments.limit("limit", defaultLimit, maxLimit);
    const std::int64_t offset = arguments.cursorOffset();
    const auto scan = context.resolveScan(arguments.string("scan_id"));
    const auto store = context.store();
    // The rows are not sorted here: the order is the one the store returns. The cursor is an
    // offset into that order, so pages fit together only while it stays the same between calls.
    const auto rollups = context.query([&] { return AppRollupStore::appRollups(*store, scan.scanId); });

    const auto page = Paging::page(rollups, offset, limit);
    JSONValue apps = JSONValue::array();
    for (const auto& rollup : page.items) apps.push_back(IndexTools::appRow(rollup, true));
    // total_apps counts the whole list, not the page: with 45 rollups, an offset of 40 and a limit
    // of 20, the page has 5 rows and total_apps is 45. The key "apps" has to match pagedKey().
    JSONValue payload{{"scan_id", scan.scanId},
                      {"total_apps", static_cast<std::int64_t>(rollups.size())},
                      {"apps", std::move(apps)},
                      {"next_cursor", page.next}};
    // Tests the full list and not the page, so an offset past the end gives an empty page without
    // the note.
    if (rollups.empty()) IndexTools::addNotClassifiedNote(payload, context, scan.scanId);
    return payload;
}

}  // namespace velmora
