/*
 * Lists the stored scans and names the one that calls without a scan id fall back to. All
 * summaries are loaded first, then the id of the running scan is read, and both feed the choice of
 * the default and the state shown in each row. Paging happens after that choice, so the default
 * may be a scan that is not on the returned page. The only member state is the source of mounted
 * volumes, fixed at construction.
 */
#include "Tools/ListScansTool.hpp"

#include <set>

#include "IndexStore/DefaultScan.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Platform/HomeFolder.hpp"
#include "Tools/IndexTools.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Paging.hpp"
#include "Tools/Schema.hpp"
#include "Volumes/CachedMountedVolumes.hpp"

namespace velmora {
namespace {

constexpr std::int64_t defaultLimit = 20;
constexpr std::int64_t maxLimit = 50;

// The running test comes first, so a scan in progress is not reported as incomplete. With no
// running scan the optional is empty and equals no id, and the completeness flag decides alone.
std::string status(const ScanSummary& scan, const std::optional<std::string>& running) {
    if (running == scan.scanId) return "running";
    return scan.isComplete() ? "complete" : "incomplete";
}

}  // namespace

// A null argument is replaced here because run dereferences the pointer without a check.
ListScansTool::ListScansTool(std::shared_ptr<const MountedVolumeReading> volumes)
    : volumes_(volumes ? std::move(volumes) : CachedMountedVolumes::live()) {}

const ToolDefinition& ListScansTool::staticDefinition() {
    static const ToolDefinition definition{
        "list_scans",
        "List scans",
        "List the scans stored in the Velmora index, newest first. Each scan has an id, creation time, root paths, "
        "record count, total indexed bytes and whether it completed (complete: false means it was interrupted and "
        "its data is partial). When scan_id is omitted, other tools use default_scan_id: the newest complete scan "
        "that covers the user's home folder, or the newest complete scan if none does.",
        Schema::object(JSONValue{{"limit", Schema::limitProperty(defaultLimit, maxLimit)},
                                 {"cursor", Schema::cursorProperty()}}),
        true,
        OutputSchema::object(JSONValue{{"database", OutputSchema::string()},
                                       {"default_scan_id", OutputSchema::nullableString()},
                                       {"total_scans", OutputSchema::integer()},
                                       {"scans", OutputSchema::array()},
                                       {"next_cursor", OutputSchema::cursor()}},
                             {"database", "default_scan_id", "total_scans", "scans", "next_cursor"}),
        std::nullopt};
    return definition;
}

JSONValue ListScansTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token) const {
    const std::int64_t limit = arguments.limit("limit", defaultLimit, maxLimit);
    const std::int64_t offset = arguments.cursorOffset();

    const auto scans = context.query([&] { return ScanSummaryStore::allScans(*context.store()); });
    const auto running = context.tracker().currentRunningId();
    // Holds the running scan's id or nothing; passing it on keeps a scan that is still being
    // written from becoming the default.
    std::set<std::string> excluded;
    if (running) excluded.insert(*running);
    const auto chosen = context.query(
        [&] { return DefaultScan::defaultScan(*context.store(), scans, excluded, HomeFolder::path()); });

    const auto page = Paging::page(scans, offset, limit);
    // Read once per call, so the rows of a page are all judged against the same set of drives.
    const auto mounted = volumes_->volumes();
    JSONValue rows = JSONValue::array();
    for (const auto& scan : page.items) rows.push_back(IndexTools::scanJSON(scan, status(scan, running), mounted));

    // The default id is an explicit null when no scan qualifies, and the total counts all scans,
    // not the page.
    JSONValue payload{{"database", context.databasePath()},
                      {"default_scan_id", chosen ? JSONValue(chosen->scanId) : JSONValue(nullptr)},
                      {"total_scans", static_cast<std::int64_t>(scans.size())},
                      {"scans", std::move(rows)},
                      {"next_cursor", page.next}};
    // The message key exists only for an empty index; a page past the end of a filled one has no
    // rows and no message.
    if (scans.empty()) {
        payload["message"] = "No scans yet. Call start_scan (for example with quick: true) or scan from the Velmora app.";
    }
    return payload;
}

}  // namespace velmora
