/*
 * Answers get_scan_status from two sources. The run method settles on a scan id, the caller's or
 * the most recent one, and asks the tracker first, which knows the live phase, the counts and the
 * error. An id the tracker does not hold is looked up in the index, which can tell just whether
 * the scan completed. Both paths return an object with scan_id and status, the members scanStatus
 * in the summaries builds its headline from.
 */
#include "Tools/ScanStatusTool.hpp"

#include <cmath>

#include "IndexStore/ScanSummaryStore.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/ScanAge.hpp"
#include "Tools/Schema.hpp"

namespace velmora {
namespace {

// Seconds with one decimal, so 12.34 gives 12.3. The times are wall-clock times, so a clock set
// back during a scan can make the result negative.
double elapsedSeconds(std::chrono::system_clock::time_point from, std::chrono::system_clock::time_point to) {
    const double seconds = std::chrono::duration<double>(to - from).count();
    return std::round(seconds * 10) / 10;  // std::round takes halves away from zero
}

JSONValue failureList(const std::vector<ScanFailure>& failures) {
    JSONValue list = JSONValue::array();
    // Capped to keep the payload small; failure_count carries the full number, so a reader can
    // tell that the list is partial.
    for (std::size_t i = 0; i < failures.size() && i < ScanStatusTool::maxFailures; ++i) {
        list.push_back(JSONValue{{"kind", std::string(ScanFailure::rawValue(failures[i].kind))},
                                 {"count", failures[i].count},
                                 {"error", failures[i].errorDescription}});
    }
    return list;
}

JSONValue trackedStatus(const TrackedScan& scan, std::chrono::system_clock::time_point now) {
    // The elapsed time runs to the finish when there is one and to `now` otherwise, so it stops
    // growing once the scan has ended, however late it is asked for.
    JSONValue payload{{"scan_id", scan.scanId},
                      {"roots", scan.roots},
                      {"started_at", ScanAge::utcText(scan.startedAt)},
                      {"elapsed_seconds", elapsedSeconds(scan.startedAt, scan.finishedAt.value_or(now))}};
    if (scan.finishedAt) payload["finished_at"] = ScanAge::utcText(*scan.finishedAt);
    // The state is a variant, and each alternative writes its own status and members. A new
    // alternative needs a branch here, or the payload would lack the status that the output schema
    // requires.
    if (const auto* running = std::get_if<ScanRunning>(&scan.state)) {
        payload["status"] = "running";
        // An unknown phase or detail is written as null rather than left out, so the members of a
        // running scan stay the same from poll to poll.
        payload["phase"] =
            running->phase ? JSONValue(std::string(ScanWorkflowProgress::rawValue(*running->phase))) : JSONValue();
        payload["detail"] = running->detail ? JSONValue(*running->detail) : JSONValue();
    } else if (const auto* finished = std::get_if<ScanFinished>(&scan.state)) {
        const auto& result = finished->result;
        payload["status"] = "finished";
        payload["mode"] = result.mode.kind == ScanMode::Kind::incremental ? "incremental" : "full";
        payload["mode_summary"] = result.mode.summary();
        // Having no base scan is not given as a reason; the other fallbacks are, as they explain
        // why a scan was full although a base existed.
        if (result.mode.fallback && result.mode.fallback->kind != IncrementalFallback::Kind::noBaseScan) {
            payload["full_scan_reason"] = result.mode.fallback->text();
        }
        payload["records_indexed"] = result.scanRecordCount;
        payload["classified"] = result.classifiedCount;
        payload["bundle_ids_annotated"] = result.bundleIdsAnnotated;
        payload["app_rollups"] = result.appRollupCount;
        payload["dev_caches"] = result.devCacheCount;
        payload["failure_count"] = static_cast<std::int64_t>(result.scanFailures.size());
        payload["failures"] = failureList(result.scanFailures);
    } else if (const auto* failed = std::get_if<ScanFailed>(&scan.state)) {
        payload["status"] = "failed";
        payload["message"] = failed->message;
    }
    return payload;
}

// What the index knows of a scan this server did not start. An index that
// cannot be read counts as one that does not hold the scan.
JSONValue untrackedStatus(const std::string& scanId, const ToolContext& context) {
    std::optional<ScanSummary> found;
    // Opening the store and reading it are both inside the try, so a failure in either ends as
    // "unknown" instead of failing the call.
    try {
        const auto store = context.store();
        for (const auto& scan : ScanSummaryStore::allScans(*store)) {
            if (scan.scanId == scanId) {
                found = scan;
                break;
            }
        }
    } catch (...) {
        found.reset();
    }
    // The message names both places that were searched, as the id may be mistyped or belong to an
    // index that could not be read.
    if (!found) {
        return JSONValue{{"scan_id", scanId},
                         {"status", "unknown"},
                         {"in_index", false},
                         {"message", "No scan with this id is tracked by this server or present in the index."}};
    }
    // The index records whether a scan completed but not why it did not, so the message for an
    // incomplete one names both possible causes.
    const bool complete = found->isComplete();
    return JSONValue{{"scan_id", scanId},
                     {"status", complete ? "complete" : "incomplete"},
                     {"in_index", true},
                     {"roots", found->rootPaths},
                     {"records_indexed", found->recordCount},
                     {"message", complete ? "This scan finished in another session. Query it with the other tools."
                                          : "This scan never finished: it was interrupted or is still running in the "
                                            "Velmora app. Its data is partial."}};
}

}  // namespace

const ToolDefinition& ScanStatusTool::staticDefinition() {
    // Built on the first call and shared from then on, which makes the returned reference valid
    // for the rest of the program. The status values listed here must match those written by
    // trackedStatus and untrackedStatus.
    static const ToolDefinition definition{
        "get_scan_status",
        "Scan status",
        "Report the state of a scan started with start_scan: running (with the current phase), finished (record, "
        "app and dev-cache counts plus read failures), failed (with the error). For scans this server did not "
        "start: complete, incomplete (interrupted, or still running in the Velmora app), or unknown. Defaults to the "
        "most recent scan started by this server.",
        Schema::object(
            JSONValue{{"scan_id", JSONValue{{"type", "string"}, {"description", "Scan id returned by start_scan."}}}}),
        true,
        OutputSchema::object(
            JSONValue{{"scan_id", OutputSchema::string()},
                      {"status", JSONValue{{"type", "string"},
                                           {"enum", {"running", "finished", "failed", "complete", "incomplete",
                                                     "unknown"}}}}},
            {"scan_id", "status"}),
        std::nullopt};
    return definition;
}

JSONValue ScanStatusTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token) const {
    const auto mostRecent = context.tracker().mostRecentId();
    auto scanId = arguments.string("scan_id");
    if (!scanId) scanId = mostRecent;
    // Reached just when the caller gave no id and the tracker has none either. An id that was
    // given but is not known does not throw; it comes back with status "unknown".
    if (!scanId) throw ToolFailure("No scan has been started by this server. Pass a scan_id or call start_scan.");
    // The tracker goes first because a scan it is still running could also be in the index, where
    // it would look merely incomplete.
    if (const auto tracked = context.tracker().scan(*scanId)) return trackedStatus(*tracked, context.now());
    return untrackedStatus(*scanId, context);
}

}  // namespace velmora
