#include "Resources/ResourceRegistry.hpp"

#include <exception>

#include "AppViews/AppViews.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/PercentDecoding.hpp"
#include "Protocol/RPCError.hpp"
#include "Tools/Format.hpp"
#include "Tools/GrowthTools.hpp"
#include "Tools/ResultBudget.hpp"
#include "Tools/ScanAge.hpp"
#include "Tools/StorageOverviewTool.hpp"
#include "Tools/ToolContext.hpp"

namespace velmora::ResourceRegistry {
namespace {

constexpr const char* overviewURI = "velmora://overview";
constexpr const char* diskWatchURI = "velmora://disk/watch";
constexpr const char* jsonType = "application/json";
constexpr std::int64_t minuteMs = 60000;
constexpr std::int64_t summaryApps = 5;

JSONValue fixedEntries() {
    return JSONValue::array(
        {{{"uri", overviewURI},
          {"name", "overview"},
          {"title", "Storage overview"},
          {"description",
           "Live summary of the default scan (newest complete scan covering the home folder) and the boot volume."},
          {"mimeType", jsonType}},
         {{"uri", diskWatchURI},
          {"name", "disk_watch"},
          {"title", "Disk watch"},
          {"description", "Used and free space samples for the last 30 days, compact, plus recent disk watch events."},
          {"mimeType", jsonType}}});
}

// Carries the scan's dates over to the type ScanAge works with. A missing date stays missing, so
// it can't turn into a made-up point in time.
ScanAge::Scan ageScan(const ScanSummary& scan) {
    const auto date = [](const std::optional<Date>& d) -> std::optional<ScanAge::Date> {
        if (!d) return std::nullopt;
        return ScanAge::Date(*d);
    };
    return ScanAge::Scan{scan.scanId, date(scan.createdAt), date(scan.completedAt)};
}

JSONValue scanEntry(const ScanSummary& scan) {
    std::string roots;
    // The separator goes in only once there is text before it: "/a" and "/b" give "/a, /b".
    for (const auto& root : scan.rootPaths) roots += (roots.empty() ? "" : ", ") + root;
    if (scan.rootPaths.empty()) roots = "legacy scan";
    return JSONValue{
        {"uri", "velmora://scan/" + scan.scanId + "/summary"},
        {"name", "scan_" + scan.scanId},
        {"title", "Scan " + (scan.createdAt ? ScanAge::utcText(ScanAge::Date(*scan.createdAt)) : scan.scanId)},
        {"description", "Summary of scan " + scan.scanId + " (" + roots + ", " + Format::bytes(scan.totalAllocSize) + ")."},
        {"mimeType", jsonType}};
}

// The "resources/read" result holding one JSON body, cut to the tool budget.
JSONValue contents(const std::string& uri, JSONValue body) {
    // The body is fitted while it is still JSON, because cutting the encoded string could leave
    // text that no longer parses.
    const JSONValue fitted = ResultBudget::fit(std::move(body), ResultBudget::toolBudget);
    return JSONValue{{"contents", JSONValue::array({{{"uri", uri}, {"mimeType", jsonType}, {"text", JSON::compactString(fitted)}}})},
                     {"ttlMs", minuteMs},
                     {"cacheScope", "private"}};
}

[[noreturn]] void notFound(const std::string& uri, const std::string& message = "Resource not found") {
    throw RPCError(RPCError::resourceNotFound, message, JSONValue{{"uri", uri}});
}

// Rethrows the stored exception to find out its type. ToolFailure is tried first so that its own
// message is used.
std::string failureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ToolFailure& failure) {
        return failure.message;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

JSONValue list(const ToolContext& context) {
    JSONValue entries = fixedEntries();
    std::vector<ScanSummary> scans;
    try {
        const auto store = context.store();
        scans = ScanSummaryStore::allScans(*store);
    } catch (...) {
        // Compacting, waiting for its update or unreadable: only the fixed entries.
        return entries;
    }
    std::size_t listed = 0;
    for (const auto& scan : scans) {
        // Counts listed scans, not scans looked at: with seven scans of which the second is
        // incomplete, the first and the third to sixth are listed. The order is the one allScans
        // gives.
        if (listed == listedScans) break;
        if (!scan.isComplete()) continue;
        entries.push_back(scanEntry(scan));
        ++listed;
    }
    return entries;
}

const JSONValue& templatesJSON() {
    static const JSONValue templates = JSONValue::array(
        {{{"uriTemplate", "velmora://scan/{id}/summary"},
          {"name", "scan_summary"},
          {"title", "Scan summary"},
          {"description",
           "Summary of one Velmora scan: totals, categories, top apps, developer caches. Ids come from list_scans."},
          {"mimeType", jsonType}}});
    return templates;
}

std::optional<std::string> scanId(const std::string& uri) {
    constexpr std::string_view prefix = "velmora://scan/";
    constexpr std::string_view suffix = "/summary";
    if (uri.size() <= prefix.size() + suffix.size() || !uri.starts_with(prefix) || !uri.ends_with(suffix)) {
        return std::nullopt;
    }
    const std::string middle = uri.substr(prefix.size(), uri.size() - prefix.size() - suffix.size());
    // Looks at the text before decoding, so an escaped slash (%2F) inside an id is let through
    // while a plain one is not.
    if (middle.find('/') != std::string::npos) return std::nullopt;
    return percentDecoded(middle).value_or(middle);
}

JSONValue read(const std::string& uri, const ToolContext& context) {
    if (uri.starts_with("ui://")) {
        // A view is already a complete read result, so it skips contents() and the budget.
        if (auto view = AppViews::read(uri)) return std::move(*view);
        notFound(uri);
    }
    if (uri == overviewURI) return contents(uri, overview(context));
    if (uri == diskWatchURI) return contents(uri, GrowthTools::watchResource(context, context.now()));
    if (const auto id = scanId(uri)) {
        const auto store = context.store();
        const auto scans = context.query([&] { return ScanSummaryStore::allScans(*store); });
        // Searches the whole list without testing isComplete(), so a scan that list() leaves out
        // can still be read by its id.
        for (const auto& scan : scans) {
            if (scan.scanId == *id) return contents(uri, summary(scan, context));
        }
        notFound(uri, "Resource not found: no scan " + *id);
    }
    notFound(uri);
}

JSONValue overview(const ToolContext& context) {
    const auto scan = context.defaultScanOrNil();
    const auto now = context.now();
    if (!scan) {
        return JSONValue{{"scan_age", ScanAge::json(std::nullopt, now)},
                         {"message",
                          "No complete scan in the Velmora index yet. Run a scan from the Velmora app, or call "
                          "start_scan with confirm: true after the user agrees."},
                         {"boot_volume", StorageOverviewTool::bootVolume()}};
    }
    try {
        return summary(*scan, context);
    } catch (...) {
        // The scan row is already in hand here, so its age can be reported even though the summary
        // failed.
        return JSONValue{{"scan_age", ScanAge::json(ageScan(*scan), now)},
                         {"error", "The scan summary could not be read: " + failureText(std::current_exception())}};
    }
}

JSONValue summary(const ScanSummary& scan, const ToolContext& context) {
    JSONValue payload = StorageOverviewTool::overview(scan, context, summaryApps);
    if (!payload.is_object()) return nullptr;
    // Set after the type check above, because adding a key to a JSON value such as an array or a
    // string would throw.
    payload["scan_age"] = ScanAge::json(ageScan(scan), context.now());
    payload["hint"] = "Ask the Velmora tools for detail: get_category_details, list_apps, list_dev_caches, list_unused.";
    return payload;
}

}  // namespace velmora::ResourceRegistry
