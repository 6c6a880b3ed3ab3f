/*
 * Runs tools by name and gives their payloads a common finish. call() finds the tool, checks its
 * arguments, registers a running call on the context and hands the work to withDeadline(), where a
 * worker thread and the waiting caller race for the answer. A payload that arrives in time goes
 * through finish() on the caller's thread, which needs the page mark taken from the same
 * arguments. Tool failures come back as failed results, while protocol errors are thrown on to the
 * caller.
 */
#include "Tools/ToolRegistry.hpp"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <set>

#include "Model/L10n.hpp"
#include "Model/PlatformWords.hpp"
#include "Protocol/RPCError.hpp"
#include "Tools/AppDetailsTool.hpp"
#include "Tools/CategoryDetailsTool.hpp"
#include "Tools/DateRangeTool.hpp"
#include "Tools/DeadlineWorkers.hpp"
#include "Tools/DiskWatchStatusTool.hpp"
#include "Tools/ExplainGrowthTool.hpp"
#include "Tools/GrowthTimelineTool.hpp"
#include "Tools/InvestigateFolderTool.hpp"
#include "Tools/ListAppsTool.hpp"
#include "Tools/ListDevCachesTool.hpp"
#include "Tools/ListScansTool.hpp"
#include "Tools/ListUnusedTool.hpp"
#include "Tools/OnceFlag.hpp"
#include "Tools/OpenReclaimInAppTool.hpp"
#include "Tools/Paging.hpp"
#include "Tools/PreviewReclaimTool.hpp"
#include "Tools/ReclaimHistoryTool.hpp"
#include "Tools/ResultBudget.hpp"
#include "Tools/ScanStatusTool.hpp"
#include "Tools/StartScanTool.hpp"
#include "Tools/StorageOverviewTool.hpp"
#include "Tools/Summaries.hpp"
#include "Tools/ToolFailure.hpp"

namespace velmora {
namespace {

// The names are the keys of the schema's top-level "properties"; a schema without that object
// gives an empty set.
std::set<std::string> allowedNames(const ToolDefinition& definition) {
    std::set<std::string> names;
    if (const JSONValue* properties = JSON::member(definition.inputSchema, "properties");
        properties && properties->is_object()) {
        for (const auto& [key, value] : properties->items()) names.insert(key);
    }
    return names;
}

// What the work thread and the waiting caller share; kept alive by whichever
// of them ends last.
struct Race {
    // Whoever claims the flag first decides the outcome: the work delivers its result, or the
    // caller reports the deadline. `lock` guards `done`, `value` and `error`.
    OnceFlag flag;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    JSONValue value;
    std::exception_ptr error;
    std::stop_source stop;
};

// The page of a paged tool's answer. Its cursor was read by the tool
// already, so it is known to be good.
std::optional<ToolRegistry::PageMark> pageMark(const MCPTool& tool, const ToolArguments& arguments) {
    const auto key = tool.pagedKey();
    if (!key) return std::nullopt;
    try {
        return ToolRegistry::PageMark{*key, arguments.cursorOffset()};
    } catch (...) {
        return ToolRegistry::PageMark{*key, 0};
    }
}

}  // namespace

const ToolRegistry::Tools& ToolRegistry::tools() {
    // The tools join this list as they are built, in the order of "tools/list".
    static const ListScansTool listScans;
    static const StorageOverviewTool storageOverview;
    static const CategoryDetailsTool categoryDetails;
    static const InvestigateFolderTool investigateFolder;
    static const DateRangeTool dateRange;
    static const GrowthTimelineTool growthTimeline;
    static const ExplainGrowthTool explainGrowth;
    static const DiskWatchStatusTool diskWatchStatus;
    static const ListAppsTool listApps;
    static const AppDetailsTool appDetails;
    static const ListDevCachesTool listDevCaches;
    static const ListUnusedTool listUnused;
    static const PreviewReclaimTool previewReclaim;
    static const OpenReclaimInAppTool openReclaimInApp;
    static const ReclaimHistoryTool reclaimHistory;
    static const StartScanTool startScan;
    static const ScanStatusTool scanStatus;
    // The list holds plain pointers, which stay valid because the tools are statics built before
    // it. A new tool needs both its static above and an entry here.
    static const Tools list{&listScans,       &storageOverview, &categoryDetails, &investigateFolder, &dateRange,
                            &growthTimeline,  &explainGrowth,   &diskWatchStatus, &listApps,          &appDetails,
                            &listDevCaches,   &listUnused,      &previewReclaim,  &openReclaimInApp,  &reclaimHistory,
                            &startScan,       &scanStatus};
    return list;
}

const std::vector<ToolDefinition>& ToolRegistry::definitions() {
    // Built once, on the first call; later calls return the same list.
    static const std::vector<ToolDefinition> list = definitions(PlatformWords::system());
    return list;
}

std::vector<ToolDefinition> ToolRegistry::definitions(const PlatformWords& words) {
    std::vector<ToolDefinition> definitions;
    for (const MCPTool* tool : tools()) definitions.push_back(tool->definition().adapted(words));
    return definitions;
}

ToolResult ToolRegistry::call(const std::string& name, const std::optional<JSONValue>& arguments,
                              ToolContext& context, double deadlineSeconds) {
    return call(tools(), name, arguments, context, deadlineSeconds);
}

ToolResult ToolRegistry::call(const Tools& list, const std::string& name, const std::optional<JSONValue>& arguments,
                              ToolContext& context, double deadlineSeconds) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const MCPTool* t) { return t->definition().name == name; });
    // Thrown outside the try block below, as are errors from reading the arguments and from
    // beginCall(), so these reach the caller as exceptions and not as failed results.
    if (found == list.end()) throw RPCError(RPCError::invalidParams, "Unknown tool: " + name);
    const MCPTool* tool = *found;
    ToolArguments bag(arguments, allowedNames(tool->definition()), name);
    // A copy, because `bag` is moved into the work while the page offset is still needed after it.
    const ToolArguments pageArguments = bag;
    // The call shares the context's ownership: past its deadline it runs on
    // detached and must not outlive what it uses.
    auto running = context.beginCall();
    try {
        // The lambda holds `running`, so the context stays alive and counts this call until the
        // work is gone, even when the caller has left. `tool` is a plain pointer: tools of a list
        // passed in by a caller must outlive late work too.
        JSONValue payload = withDeadline(deadlineSeconds, name, [tool, bag = std::move(bag), running](std::stop_token stop) {
            return tool->run(bag, running->context(), stop);
        });
        // Runs after the race, so the deadline does not cover the finishing, but an exception from
        // it still becomes a failed result.
        return ToolResult{finish(std::move(payload), name, context, pageMark(*tool, pageArguments)), false};
    } catch (const ToolFailure& failure) {
        return ToolResult::failure(failure.message);
    } catch (const RPCError&) {
        throw;
    } catch (const std::exception& e) {
        return ToolResult::failure(e.what());
    } catch (...) {
        return ToolResult::failure(name + " failed.");
    }
}

JSONValue ToolRegistry::withDeadline(double seconds, const std::string& tool,
                                     std::function<JSONValue(std::stop_token)> operation) {
    auto race = std::make_shared<Race>();
    auto work = [race, operation = std::move(operation)] {
        JSONValue value;
        std::exception_ptr error;
        try {
            value = operation(race->stop.get_token());
        } catch (...) {
            error = std::current_exception();
        }
        // An error thrown after the deadline is dropped here in the same way.
        if (!race->flag.claim()) return;  // the deadline answered already: drop the late result
        std::lock_guard guard(race->lock);
        race->value = std::move(value);
        race->error = error;
        race->done = true;
        race->finished.notify_all();
    };
    try {
        // The tool answers in the language of the request (English behind the bridge).
        DeadlineWorkers::shared().start(L10n::carryScope(std::move(work)));
    } catch (const std::system_error&) {
        throw ToolFailure(tool + " could not start: the server is out of threads. Try again in a moment.");
    }

    std::unique_lock guard(race->lock);
    const auto wait = std::chrono::duration<double>(seconds);
    // The predicate covers work that ended before this wait began, as well as spurious wakeups.
    if (!race->finished.wait_for(guard, wait, [&] { return race->done; })) {
        guard.unlock();
        // Once this claim succeeds the work can no longer deliver. The stop is only a request, so
        // the operation has to watch its token to end early. The message rounds to whole seconds:
        // a deadline of 8.5 reads as 9.
        if (race->flag.claim()) {
            race->stop.request_stop();
            throw ToolFailure(tool + " did not finish within " + std::to_string(std::llround(seconds)) +
                              " seconds. Narrow the request (scan_id, limit, root_path, kind) or try again; a large "
                              "index can be slow right after a scan.");
        }
        // The work claimed the answer just before the deadline: take it.
        guard.lock();
        // Needs no time limit: the operation has already returned, and the work only has to store
        // its result.
        race->finished.wait(guard, [&] { return race->done; });
    }
    // Rethrown on the caller's thread, so the handlers in call() see the tool's own exception
    // type.
    if (race->error) std::rethrow_exception(race->error);
    return std::move(race->value);
}

// The first string found wins, in the order tested. A null "scan_id" does not end the search: with
// "scan": {"scan_id": "a"} beside it, the result is "a".
std::optional<std::string> ToolRegistry::scanId(const JSONValue& payload) {
    if (const JSONValue* id = JSON::member(payload, "scan_id"); id && id->is_string()) return id->get<std::string>();
    if (const JSONValue* scan = JSON::member(payload, "scan"); scan && scan->is_object()) {
        if (const JSONValue* id = JSON::member(*scan, "scan_id"); id && id->is_string()) return id->get<std::string>();
    }
    if (const JSONValue* id = JSON::member(payload, "default_scan_id"); id && id->is_string()) {
        return id->get<std::string>();
    }
    return std::nullopt;
}

JSONValue ToolRegistry::finish(JSONValue payload, const std::string& tool, const ToolContext& context,
                               const std::optional<PageMark>& page) {
    if (!payload.is_object()) return payload;
    // This comes before the summary, which is made from the payload including its age. A payload
    // that names no scan gets the age of the default scan.
    if (!payload.contains("scan_age")) payload["scan_age"] = context.scanAge(scanId(payload));
    payload["summary"] = Summaries::make(tool, payload).text();
    // The one line that says the scan is incomplete reaches whoever reads only the summary.
    if (const JSONValue* age = JSON::member(payload, "scan_age"); age && JSON::member(*age, "incomplete")) {
        payload["summary"] = payload["summary"].get<std::string>() + "\n" + (*age)["note"].get<std::string>();
    }

    // Counted before the fit, which takes the payload over; the difference afterwards shows
    // whether rows were cut. The summary is already in place, so the budget covers it.
    std::optional<std::size_t> pageRows;
    if (page) {
        if (const JSONValue* rows = JSON::member(payload, page->key); rows && rows->is_array()) pageRows = rows->size();
    }
    JSONValue fitted = ResultBudget::fit(std::move(payload), ResultBudget::toolBudget);
    if (!pageRows) return fitted;
    const JSONValue* kept = JSON::member(fitted, page->key);
    // With no row lost, the cursor the tool itself set stays as it is.
    if (!kept || !kept->is_array() || kept->size() >= *pageRows) return fitted;

    // The budget halved the page: the next page starts at the first row it dropped.
    const std::int64_t next = page->offset + static_cast<std::int64_t>(kept->size());
    fitted["next_cursor"] = next <= Paging::maxOffset ? JSONValue(Paging::encode(next)) : JSONValue();
    // The flag is changed only where the payload already has it as a boolean, so no new member
    // appears.
    if (const JSONValue* flag = JSON::member(fitted, "items_truncated"); flag && flag->is_boolean()) {
        fitted["items_truncated"] = true;
    }
    if (const JSONValue* note = JSON::member(fitted, "truncation_note"); note && note->is_string()) {
        fitted["truncation_note"] =
            note->get<std::string>() + " The next_cursor continues with the first row left out of " + page->key + ".";
    }
    return fitted;
}

}  // namespace velmora
