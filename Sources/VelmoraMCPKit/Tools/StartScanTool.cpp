/*
 * Turns a confirmed request into a list of root folders, claims the tracker's running slot and
 * hands the scan to a detached thread. Checks that can refuse the request come before the claim,
 * so a refusal leaves the slot free. After the claim, the scan's end has to be reported to the
 * tracker, by the call itself if no thread starts and otherwise by ScanJob. The job holds copies
 * and shared pointers only, because it goes on after the call has returned.
 */
#include "Tools/StartScanTool.hpp"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

#include "ChangeJournal/FSEventsJournal.hpp"
#include "Model/DescribeError.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/UUIDText.hpp"
#include "Model/VisibleName.hpp"
#include "Model/WirePath.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/RandomUUID.hpp"
#include "Protection/ProtectionList.hpp"
#include "Protocol/RPCError.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/ScanRootPolicy.hpp"
#include "Tools/Schema.hpp"
#include "Transport/Log.hpp"
#include "Volumes/LiveMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora {
namespace {

// The separator is added only once something has been written, so "a" and "b" with ", " give "a,
// b", and an empty list gives an empty string.
std::string joinedTexts(const std::vector<std::string>& texts, const std::string& separator) {
    std::string out;
    for (const auto& text : texts) out += (out.empty() ? "" : separator) + text;
    return out;
}

// Compares whole path components, so "/a/../b" is caught while "/a/..b" passes.
bool containsDotDot(const std::string& path) {
    for (const auto& piece : std::filesystem::path(path)) {
        if (piece == "..") return true;
    }
    return false;
}

// stat follows symbolic links, so a link to a folder counts as one; a path that cannot be read
// counts as no folder.
bool isFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Utility priority: the job's thread gives way to the user's work, and the
// walk threads it starts inherit its nice value.
void lowerPriority() {
    // On Linux a nice value belongs to a thread, so passing the thread id leaves the server's
    // other threads at their priority.
    const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
    // getpriority may return -1 as a real nice value, so only errno, cleared beforehand, tells
    // that apart from a failure.
    errno = 0;
    const int current = ::getpriority(PRIO_PROCESS, thread);
    // If the current value is unknown the priority stays as it is. Otherwise it rises by 10 up to
    // the limit of 19: 0 becomes 10, and 15 becomes 19.
    if (current == -1 && errno != 0) return;
    ::setpriority(PRIO_PROCESS, thread, std::min(current + 10, 19));
}

// What the background job needs, taken by value when the call hands it over.
struct ScanJob {
    std::shared_ptr<ToolContext> context;  // keeps the tracker and the hooks alive
    std::shared_ptr<IndexStore> store;
    std::string scanId;
    std::vector<std::string> roots;
    bool quick = false;
    bool fullRescan = false;
    std::string home;
    std::vector<std::string> extra;

    // Runs on the task's thread and ends in one of three ways: cancelled, refused or handed to the
    // pipeline. The first two report to the tracker here, the third inside runPipeline.
    void run(std::stop_token stop) const {
        // The gate is optional and comes before all other work; it gets the stop token, so a
        // cancellation can reach it too.
        if (const auto gate = context->scanGate()) gate(scanId, stop);
        lowerPriority();
        ScanTracker& tracker = context->tracker();
        std::optional<std::string> refusal;
        // The folders were checked during the call, but the disk may have changed before this
        // thread got here. Quick roots come from the server's own list and skip the policy in both
        // places.
        if (!quick) refusal = ScanRootPolicy::recheck(roots, home, extra);
        // Tested after the gate and the recheck, so a stop that arrived during either is seen
        // before the walk starts. It also wins over a refusal.
        if (stop.stop_requested()) {
            tracker.fail(scanId, "Scan cancelled");
            Log::error("scan " + scanId + " failed: Scan cancelled");
        } else if (refusal) {
            Log::info("scan " + scanId + " refused at start: " + *refusal);
            tracker.fail(scanId, *refusal);
        } else {
            runPipeline(stop);
        }
        // Called after the tracker has the outcome, so a hook that looks the scan up no longer
        // finds it running.
        if (const auto& ended = context->onScanEnded()) ended(scanId);
    }

    // Runs the workflow on this thread and turns its result, or an exception from it, into the
    // scan's end in the tracker. The starting hook gets the roots before the workflow is built.
    void runPipeline(std::stop_token stop) const {
        ScanTracker& tracker = context->tracker();
        Log::info("scan " + scanId + " started: " + joinedTexts(roots, ", "));
        if (const auto starting = context->scanStarting()) starting(roots);
        // Each event is logged and kept right away, so every one of them
        // reaches the tracker before the scan's end does.
        const auto forward = [&](const ScanWorkflowProgress& event) {
            Log::info("scan " + scanId + " [" + std::string(ScanWorkflowProgress::rawValue(event.phase)) + "] " +
                      event.detail);
            tracker.progress(scanId, event);
        };
        try {
            ScanWorkflowController workflow(*store, std::make_shared<FSEventsJournal>(), defaultScanWalker(),
                                            IncrementalOptions::standard(), std::nullopt, std::nullopt,
                                            std::make_shared<LiveMountedVolumes>());
            // The call blocks until the scan is over. It takes the task's stop token, the one that
            // ScanTracker::stopRunning triggers through cancel.
            const auto result = workflow.runFullPipeline(
                scanId, roots, ScanParallelism::parallel(8), std::nullopt,
                fullRescan ? ScanRequest::fullRescan : ScanRequest::automatic, forward, stop);
            tracker.finish(scanId, result);
            Log::info("scan " + scanId + " finished: " + std::to_string(result.scanRecordCount) + " records");
        } catch (...) {
            // Once a stop was requested, whatever exception ends the pipeline is reported as a
            // cancellation, since the error is then most likely a result of the stop.
            const std::string message =
                stop.stop_requested() ? std::string("Scan cancelled") : describeError(std::current_exception());
            tracker.fail(scanId, message);
            Log::error("scan " + scanId + " failed: " + message);
        }
    }
};

}  // namespace

const ToolDefinition& StartScanTool::staticDefinition() {
    // Built once, on the first call. The schema requires only confirm; that exactly one of paths
    // and quick must be given is checked in run.
    static const ToolDefinition definition{
        "start_scan",
        "Start scan",
        "Start a new Velmora scan in the background and return its scan_id at once. Only call this when the "
        "user asked for a scan, and pass confirm: true. Pass either paths (absolute or ~-prefixed folders) "
        "or "
        "quick: true (home folder plus /Applications). The scan walks the folders, categorizes files, rolls "
        "up "
        "per-app costs and finds developer caches, writing only to the Velmora index. When an earlier "
        "complete "
        "scan of the same folders exists, only the folders that changed since then (from the macOS FSEvents "
        "history) are read again; pass full_rescan: true to read everything. Only one scan runs at a time; "
        "poll "
        "get_scan_status until it finishes. Large folders can take minutes.",
        Schema::object(
            JSONValue{
                {"confirm",
                 JSONValue{{"type", "boolean"},
                           {"const", true},
                           {"description",
                            "Must be true: the user asked for this scan. Scans take minutes and use disk "
                            "and CPU."}}},
                {"paths",
                 JSONValue{{"type", "array"},
                           {"minItems", 1},
                           {"items", JSONValue{{"type", "string"}}},
                           {"description", "Folders to scan, absolute or ~-prefixed. Each must exist."}}},
                {"quick", JSONValue{{"type", "boolean"},
                                    {"description",
                                     "Scan the home folder and /Applications instead of explicit paths."}}},
                {"full_rescan", JSONValue{{"type", "boolean"},
                                          {"description",
                                           "Read every folder again instead of updating the previous scan of "
                                           "the same folders."}}}},
            {"confirm"}),
        false,
        OutputSchema::object(JSONValue{{"scan_id", OutputSchema::string()},
                                       {"status", OutputSchema::string()},
                                       {"roots", OutputSchema::stringArray()},
                                       {"runs_in", OutputSchema::string()},
                                       {"message", OutputSchema::string()}},
                             {"scan_id", "status", "roots", "runs_in", "message"}),
        JSONValue{{"anthropic/requiresUserInteraction", true}}};
    return definition;
}

// Collects the problems of all the paths before throwing, so the caller can correct them in one
// go. A single bad path refuses the whole request, and no partial list is returned.
std::vector<std::string> StartScanTool::resolveRoots(const std::vector<std::string>& paths) {
    std::vector<std::string> roots;
    std::vector<std::string> problems;
    for (const auto& text : paths) {
        const std::string expanded = ProtectionList::expandingTilde(WirePath::path(text));
        if (!expanded.starts_with('/')) {
            problems.push_back(VisibleName::of(text) + " is not an absolute or ~-prefixed path");
            continue;
        }
        // Must come before canonical, which would resolve the ".." away and leave nothing to find.
        // Both the text as sent and its expanded form are tested, because decoding and tilde
        // expansion lie between them.
        if (containsDotDot(text) || containsDotDot(expanded)) {
            problems.push_back(VisibleName::of(text) + " contains a .. component");
            continue;
        }
        // From here on the canonical path is used, so the policy check and the scan see the same
        // folder, whatever spelling was sent.
        const auto canonical = ScanRootPolicy::canonical(expanded);
        if (!canonical) {
            problems.push_back(VisibleName::of(expanded) + " does not exist");
        } else if (!isFolder(*canonical)) {
            problems.push_back(VisibleName::of(expanded) + " is not a directory");
        } else {
            roots.push_back(*canonical);
        }
    }
    if (!problems.empty()) throw ToolFailure("Cannot start scan: " + joinedTexts(problems, "; ") + ".");
    return roots;
}

// The unnamed stop token is the call's own. It is not passed on, so cancelling the call does not
// cancel the scan.
JSONValue StartScanTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token) const {
    // boolean gives an optional, so a missing confirm is refused just like false.
    if (arguments.boolean("confirm") != true) {
        throw ToolFailure(
            "start_scan needs confirm: true. A scan takes minutes and reads every file under its folders. Ask the "
            "user whether to scan (and which folders), then call start_scan again with confirm: true. To answer "
            "from existing data instead, call list_scans or get_storage_overview.");
    }
    // A missing array and an empty one are treated alike from here on.
    const auto paths = arguments.stringArray("paths").value_or(std::vector<std::string>{});
    const bool quick = arguments.boolean("quick").value_or(false);
    const bool fullRescan = arguments.boolean("full_rescan").value_or(false);

    std::vector<std::string> roots;
    if (quick) {
        // Arguments that contradict each other are a protocol error, while conditions the agent
        // can put right or discuss with the user are a ToolFailure.
        if (!paths.empty()) throw RPCError(RPCError::invalidParams, "Pass either paths or quick: true, not both");
        for (const auto& root : ScanWorkflowController::quickScanRoots()) {
            std::error_code error;
            // The overload with an error code does not throw on a file system error; a root that
            // cannot be examined is left out, as is one that does not exist.
            if (std::filesystem::exists(root, error)) roots.push_back(root);
        }
    } else {
        if (paths.empty()) throw RPCError(RPCError::invalidParams, "Pass paths (a non-empty array) or quick: true");
        roots = resolveRoots(paths);
    }

    const auto store = context.store();
    // Asked before the slot is claimed, so an index that cannot be written does not leave a scan
    // marked as running.
    if (auto refusal = context.writeRefusal()) throw ToolFailure("start_scan cannot scan. " + *refusal);
    const std::string home = HomeFolder::path();
    const auto extra = context.extraScanRoots();
    if (!quick) {
        const auto refused = ScanRootPolicy::refused(roots, home, extra);
        // The policy returns the offending roots rather than a yes or no, so the message can name
        // each of them.
        if (!refused.empty()) {
            std::vector<std::string> shown;
            for (const auto& root : refused) shown.push_back(VisibleName::of(root));
            throw ToolFailure(
                "Cannot start scan: " + joinedTexts(shown, ", ") + (refused.size() == 1 ? " is" : " are") +
                PlatformWords::system().adapt(
                    " outside the home folder and /Applications. Agents can only scan those. Ask the "
                    "user to scan other folders from the Velmora app."));
        }
    }

    const std::string scanId = upperCaseUUIDText(randomUUIDText());
    // From here the slot is taken. The failure exits below call fail first, because a scan left as
    // running would make begin refuse every later one.
    if (const auto running = context.tracker().begin(scanId, roots)) {
        throw ToolFailure("Scan " + *running +
                          " is already running. Poll get_scan_status with that scan_id and start a new scan after it "
                          "finishes.");
    }
    // The job needs shared ownership of the context, since the call's reference may be gone before
    // the scan ends. The lock gives null when no shared_ptr owns the context any longer.
    auto owner = context.weak_from_this().lock();
    if (!owner) {
        context.tracker().fail(scanId, "Scan could not start.");
        throw ToolFailure("start_scan could not start the scan. Try again in a moment.");
    }
    const ScanJob job{std::move(owner), store, scanId, roots, quick, fullRescan, home, extra};
    std::shared_ptr<ScanTask> task;
    try {
        // The lambda holds its own copy of the job and receives the task's token, not that of the
        // call.
        task = ScanTask::start([job](std::stop_token stop) { job.run(stop); });
    } catch (const std::system_error&) {
        context.tracker().fail(scanId, "Scan could not start: the server is out of threads.");
        throw ToolFailure("start_scan could not start the scan: the server is out of threads. Try again in a moment.");
    }
    // The thread is already running, so the scan may have ended by now; attach then drops the
    // task.
    context.tracker().attach(task, scanId);

    const bool inApp = context.ownership() == ScanOwnership::app;
    // The status is the one recorded by begin, not read again, so even a scan that ends at once is
    // answered as running; polling shows its end.
    return JSONValue{
        {"scan_id", scanId},
        {"status", "running"},
        {"roots", roots},
        {"runs_in", inApp ? "app" : "mcp_session"},
        {"message", inApp ? PlatformWords::system().adapt(
                                "Scan started in the Velmora app with its Full Disk Access. It keeps running if this "
                                "session ends. Poll get_scan_status with this scan_id.")
                          : std::string("Scan started in this MCP process. It is cancelled and deleted if this "
                                        "session ends. Poll get_scan_status with this scan_id.")}};
}

}  // namespace velmora
