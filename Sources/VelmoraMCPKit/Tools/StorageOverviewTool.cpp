/*
 * Gathers one scan's category, app and developer-cache sums from the index, adds the startup
 * volume's current capacity and returns them as a single JSON object. run picks the scan and
 * overview does the reading, while the helpers only shape values already read. The index figures
 * describe the time of the scan and the volume figures the time of the call, so the two need not
 * agree.
 */
#include "Tools/StorageOverviewTool.hpp"

#include <algorithm>
#include <cmath>

#include "Apps/AppRollupStore.hpp"
#include "Model/Category.hpp"
#include "Platform/HomeFolder.hpp"
#include "Query/CategoryRollup.hpp"
#include "Query/IndexQuery.hpp"
#include "Tools/Format.hpp"
#include "Tools/IndexTools.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Schema.hpp"

namespace velmora {
namespace {

// Percentages are taken of the scan's total, not of the sum of the rows, so they can add up to
// less than 100 when some bytes have no category. Rows keep the order in which they were given.
JSONValue overviewCategoryRows(const std::vector<CategoryRollupRow>& rows, std::int64_t scanTotal) {
    JSONValue list = JSONValue::array();
    for (const auto& row : rows) {
        list.push_back({{"category", std::string(Categories::rawValue(row.category))},
                        {"display_name", Categories::displayName(row.category)},
                        {"file_count", row.fileCount},
                        {"percent", IndexTools::percent(static_cast<double>(row.totalAllocSize),
                                                        static_cast<double>(scanTotal))},
                        {"bytes", row.totalAllocSize},
                        {"human", Format::bytes(row.totalAllocSize)}});
    }
    return list;
}

// The developer-cache totals per detector as the query facade sums them:
// the largest first, names in ascending order among equal sums.
JSONValue devCacheTotals(const DevCacheSummary& summary) {
    JSONValue byDetector = JSONValue::array();
    for (const auto& detector : summary.byDetector) {
        // byteAmount supplies the object with the size fields, and the detector's name and
        // location count are added to it.
        JSONValue row = IndexTools::byteAmount(detector.bytes);
        row["detector"] = detector.detector;
        row["locations"] = detector.locationCount;
        byDetector.push_back(std::move(row));
    }
    return JSONValue{{"total", IndexTools::byteAmount(summary.totalBytes)}, {"by_detector", std::move(byDetector)}};
}

// Uses the auto tier's sum rather than the total of all developer caches, so the figure can be
// smaller than the total in dev_caches.
JSONValue safeToReclaim(const DevCacheSummary& summary) {
    JSONValue object = IndexTools::byteAmount(summary.autoTierBytes);
    object["note"] = "Developer caches in the auto safety tier. Rebuilt on demand by their tools.";
    return object;
}

}  // namespace

const ToolDefinition& StorageOverviewTool::staticDefinition() {
    // Built once, on the first call. unclassified and app_count are described but not listed as
    // required, although overview fills in both.
    static const ToolDefinition definition{
        "get_storage_overview",
        "Storage overview",
        "Summarize one scan: total indexed bytes, the category breakdown (Apps, SystemData, DevCache, Media, "
        "Documents, Other) with percentages, the 10 largest apps, developer-cache totals per detector, bytes that "
        "are safe to reclaim without a prompt, and the boot volume's capacity. Start here.",
        Schema::object(JSONValue{{"scan_id", Schema::scanIdProperty()}}),
        true,
        OutputSchema::object(JSONValue{{"scan", OutputSchema::object()},
                                       {"total_indexed", OutputSchema::bytes()},
                                       {"categories", OutputSchema::array()},
                                       {"unclassified", OutputSchema::bytes()},
                                       {"app_count", OutputSchema::integer()},
                                       {"top_apps", OutputSchema::array()},
                                       {"dev_caches", OutputSchema::object()},
                                       {"safe_to_reclaim", OutputSchema::object()},
                                       {"boot_volume", OutputSchema::object()}},
                             {"scan", "total_indexed", "categories", "top_apps", "dev_caches", "safe_to_reclaim",
                              "boot_volume"}),
        std::nullopt};
    return definition;
}

JSONValue StorageOverviewTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token) const {
    // The id is optional; resolveScan also handles a request without one, and the rest works on
    // the scan it returns.
    const auto scan = context.resolveScan(arguments.string("scan_id"));
    return overview(scan, context, toolTopApps);
}

// topApps limits only the list of apps; app_count still gives the number of all of them.
JSONValue StorageOverviewTool::overview(const ScanSummary& scan, const ToolContext& context, std::int64_t topApps) {
    const auto store = context.store();
    const auto categories = context.query([&] { return CategoryRollup::categoryRollup(*store, scan.scanId); });
    const auto apps = context.query([&] { return AppRollupStore::appRollups(*store, scan.scanId); });
    // Only the totals are used; the one location asked for is the least the facade lists.
    const auto caches = context.query([&] {
        return IndexQuery(store, scan.scanId, HomeFolder::path()).devCacheSummary(std::int64_t{1});
    });

    std::int64_t categorised = 0;
    for (const auto& row : categories) categorised += row.totalAllocSize;
    // The bytes no category accounts for, never below zero: a total of 100 with 70 categorised
    // gives 30, and with 105 categorised gives 0 instead of -5.
    const std::int64_t unclassified = std::max<std::int64_t>(scan.totalAllocSize - categorised, 0);

    JSONValue top = JSONValue::array();
    // Takes the first entries as they come, without sorting, so the list shows the largest apps
    // only as long as appRollups returns them in that order. A limit of zero or less gives an
    // empty list.
    for (std::size_t i = 0; i < apps.size() && static_cast<std::int64_t>(i) < topApps; ++i) {
        top.push_back(IndexTools::appRow(apps[i], false));
    }

    return JSONValue{{"scan", IndexTools::scanJSON(scan, std::nullopt, {})},
                     {"total_indexed", IndexTools::byteAmount(scan.totalAllocSize)},
                     {"categories", overviewCategoryRows(categories, scan.totalAllocSize)},
                     {"unclassified", IndexTools::byteAmount(unclassified)},
                     {"app_count", static_cast<std::int64_t>(apps.size())},
                     {"top_apps", std::move(top)},
                     {"dev_caches", devCacheTotals(caches)},
                     {"safe_to_reclaim", safeToReclaim(caches)},
                     {"boot_volume", bootVolume()}};
}

// Reads the capacity of the startup volume, found by way of the home folder, and leaves the
// formatting to the overload below, which touches no disk itself.
JSONValue StorageOverviewTool::bootVolume() {
    return bootVolume(VolumeCapacity::startupVolume(HomeFolder::path()));
}

JSONValue StorageOverviewTool::bootVolume(const std::optional<VolumeCapacity>& capacity) {
    // Two cases end up as no figures: the volume could not be read, or it was read but yields no
    // usable numbers.
    const auto disk = capacity ? capacity->figures() : std::nullopt;
    // The failure is returned as a value rather than thrown, so the rest of the overview still
    // reaches the caller.
    if (!disk) return JSONValue{{"error", "Could not read boot volume capacity"}};
    // df's figures: used and available as it prints them, the used share its
    // Use% column, and the administrator's reserve, which is neither.
    JSONValue volume{{"name", capacity->name},
                     {"total", IndexTools::byteAmount(disk->totalBytes)},
                     {"available", IndexTools::byteAmount(disk->freeBytes)},
                     {"used", IndexTools::byteAmount(disk->usedBytes)},
                     {"used_percent", disk->usedPercent}};
    // Present only when there is a reserve. It explains why used and available may not reach the
    // total: with 100 in total, 60 used and 35 available, the reserve is the other 5.
    if (disk->reservedBytes > 0) volume["reserved"] = IndexTools::byteAmount(disk->reservedBytes);
    return volume;
}

}  // namespace velmora
