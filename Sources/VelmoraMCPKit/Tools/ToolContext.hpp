// What every tool, prompt and resource of one MCP server receives: where the
// index lives and the index itself (opened once, on first use, and refused
// while the desktop application compacts it), the server's scan tracker, who
// owns the scans that tools start, the clock, and the scan a tool works on
// when the agent names none. Shared by concurrent requests: the lock guards
// only the cached store, the extra scan roots and the test gate of scans.
//
// Ownership: a context that runs tool calls is owned through a std::shared_ptr
// (std::make_shared). Each call shares that ownership until it ends, also when
// it runs on past its deadline, so no call outlives the context it uses; the
// server waits (bounded) for the calls still running before it goes away.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "HandOff/ReclaimHandOffAnswer.hpp"
#include "HandOff/ReclaimHandOffRequest.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummary.hpp"
#include "Platform/UserDefaults.hpp"
#include "Protocol/JSONValue.hpp"
#include "Tools/ScanTracker.hpp"
#include "Tools/ToolFailure.hpp"

namespace velmora {

enum class ScanOwnership {
    session,  // velmora-mcp: a scan still running when the input ends is cancelled and deleted
    app,      // the desktop application's host: scans outlive any session
};

class ToolContext : public std::enable_shared_from_this<ToolContext> {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Told when a scan started through start_scan ends; called from any thread.
    using ScanEnded = std::function<void(const std::string& scanId)>;
    // Opens a reclaim plan in the desktop application for the user and
    // answers whether it opened; called from any thread, never throws. The
    // call's stop (its deadline) reaches the application, which then answers
    // that the request timed out and opens nothing.
    using HandOff = std::function<ReclaimHandOffAnswer(const ReclaimHandOffRequest&, std::stop_token)>;
    // Called by a scan's background job before it does anything; tests hold
    // a scan there to see it running. It returns when released or when the
    // scan is asked to stop.
    using ScanGate = std::function<void(const std::string& scanId, std::stop_token stop)>;
    // Told the roots of every scan a job of this context is about to read.
    using ScanStarting = std::function<void(const std::vector<std::string>& roots)>;

    static constexpr const char* updateRequiredMessage =
        "Open Velmora once to update its index. It is a one-time update after an upgrade and takes a few minutes; "
        "tools work again when it finishes.";

    // `openStore` is the desktop application's already open index; without
    // it the index at `databasePath` is opened on first use.
    ToolContext(std::string databasePath, ScanOwnership ownership, Clock now = std::chrono::system_clock::now,
                std::shared_ptr<IndexStore> openStore = nullptr, ScanEnded onScanEnded = {},
                HandOff handOff = {});
    ToolContext(const ToolContext&) = delete;
    ToolContext& operator=(const ToolContext&) = delete;

    const std::string& databasePath() const { return databasePath_; }
    ScanOwnership ownership() const { return ownership_; }
    std::chrono::system_clock::time_point now() const { return now_(); }
    ScanTracker& tracker() const { return tracker_; }
    const ScanEnded& onScanEnded() const { return onScanEnded_; }
    // Absent in velmora-mcp: open_reclaim_in_app then answers app_not_running.
    const HandOff& handOff() const { return handOff_; }

    // The gate every scan job of this context passes first (tests only).
    ScanGate scanGate() const;
    void setScanGate(ScanGate gate);
    // Hears the roots of each scan before its pipeline runs (velmora-mcp's
    // change journal watches them from then on).
    ScanStarting scanStarting() const;
    void setScanStarting(ScanStarting starting);

    // The store of the desktop application's disk-watch settings. Absent in
    // both servers, which then read the user-defaults file; tests set one.
    std::optional<UserDefaults> watchDefaults() const;
    void setWatchDefaults(std::optional<UserDefaults> defaults);

    // Folders besides the home folder and "/Applications" that start_scan may scan.
    std::vector<std::string> extraScanRoots() const;
    void setExtraScanRoots(std::vector<std::string> roots);

    // The index for tool queries. Throws ToolFailure: the compacting message
    // while a compaction marker is active (checked on every call), the update
    // text when the index needs the desktop application's slow migration, or
    // the open failure. An index that cannot be opened for writing is opened
    // for reading when it can be. A failed open is tried again by the next call.
    std::shared_ptr<IndexStore> store() const;
    // Why the index cannot be written, when store() could open it only for
    // reading (a read-only mount, a file the user may not write): one
    // sentence for a tool that writes. Throws as store() does.
    std::optional<std::string> writeRefusal() const;

    // The named scan (complete or not), or the default scan. Throws ToolFailure.
    ScanSummary resolveScan(const std::optional<std::string>& scanId) const;

    // The default scan, never the one this server is running; none on any failure.
    std::optional<ScanSummary> defaultScanOrNil() const;

    // The scan-age block for a payload: the named scan, or the default scan
    // when no id is given. Never fails: a scan that cannot be found is
    // reported with the "predates recorded scan dates" note. A named scan
    // that did not finish (and that this server does not run) carries
    // "incomplete": true and the note that says so.
    JSONValue scanAge(const std::optional<std::string>& scanId) const;

    // Stops a scan this session still runs (waiting up to `timeout`) and
    // deletes everything stored for it; returns its id. Does nothing in the
    // desktop application, whose scans outlive the session.
    std::optional<std::string> abandonRunningScan(std::chrono::nanoseconds timeout);

    // One tool call running on a context: counted from its start to its end,
    // and holding a share of the context's ownership while it lives.
    class RunningCall {
    public:
        explicit RunningCall(std::shared_ptr<ToolContext> context);
        ~RunningCall();
        RunningCall(const RunningCall&) = delete;
        RunningCall& operator=(const RunningCall&) = delete;

        ToolContext& context() const { return *context_; }

    private:
        std::shared_ptr<ToolContext> context_;
    };

    // A running call on this context. Throws std::logic_error when the
    // context is not owned by a std::shared_ptr.
    std::shared_ptr<RunningCall> beginCall();

    // Waits until no tool call runs on this context, at most `timeout`;
    // true when none runs.
    bool waitForCalls(std::chrono::nanoseconds timeout) const;

    // Whether the compaction marker beside the database is active now.
    bool isCompacting() const;

    // The index failure mapping: a ToolFailure passes; while the index is
    // compacted, the compacting message; else "Index query failed: " and the
    // error's description.
    ToolFailure indexFailure(std::exception_ptr error) const;

    // Runs an index query, mapping its failure.
    template <class F>
    auto query(F&& body) const -> decltype(body()) {
        try {
            return body();
        } catch (...) {
            throw indexFailure(std::current_exception());
        }
    }

private:
    std::string databasePath_;
    ScanOwnership ownership_;
    Clock now_;
    ScanEnded onScanEnded_;
    HandOff handOff_;
    ScanGate scanGate_;
    ScanStarting scanStarting_;
    mutable ScanTracker tracker_;
    mutable std::mutex lock_;
    mutable std::shared_ptr<IndexStore> cachedStore_;
    mutable std::optional<std::string> writeFailure_;  // set when the store could only be opened for reading
    std::vector<std::string> extraScanRoots_;
    std::optional<UserDefaults> watchDefaults_;

    mutable std::mutex callsLock_;
    mutable std::condition_variable callsEnded_;
    std::size_t runningCalls_ = 0;
};

}  // namespace velmora
