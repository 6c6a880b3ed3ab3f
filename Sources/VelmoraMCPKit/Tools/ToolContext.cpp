#include "Tools/ToolContext.hpp"

#include <set>
#include <stdexcept>

#include "Action/KilledRuns.hpp"
#include "IndexStore/DefaultScan.hpp"
#include "IndexStore/IndexCompactionMarker.hpp"
#include "IndexStore/IndexMaintenance.hpp"
#include "IndexStore/ScanReadiness.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/HomeFolder.hpp"
#include "Tools/ScanAge.hpp"
#include "Transport/Log.hpp"

namespace velmora {
namespace {

ToolFailure compactingFailure() { return ToolFailure(std::string(IndexMaintenance::compactingMessage)); }

std::optional<ScanAge::Date> ageDate(const std::optional<Date>& date) {
    if (!date) return std::nullopt;
    return ScanAge::Date(*date);
}

ScanAge::Scan ageScan(const ScanSummary& scan) {
    return ScanAge::Scan{scan.scanId, ageDate(scan.createdAt), ageDate(scan.completedAt)};
}

std::set<std::string> excludedIds(const std::optional<std::string>& running) {
    if (!running) return {};
    return {*running};
}

}  // namespace

ToolContext::ToolContext(std::string databasePath, ScanOwnership ownership, Clock now,
                         std::shared_ptr<IndexStore> openStore, ScanEnded onScanEnded, HandOff handOff)
    : databasePath_(std::move(databasePath)),
      ownership_(ownership),
      now_(now),
      onScanEnded_(std::move(onScanEnded)),
      handOff_(std::move(handOff)),
      tracker_(std::move(now)),
      cachedStore_(std::move(openStore)) {}

std::vector<std::string> ToolContext::extraScanRoots() const {
    std::lock_guard guard(lock_);
    return extraScanRoots_;
}

void ToolContext::setExtraScanRoots(std::vector<std::string> roots) {
    std::lock_guard guard(lock_);
    extraScanRoots_ = std::move(roots);
}

std::optional<UserDefaults> ToolContext::watchDefaults() const {
    std::lock_guard guard(lock_);
    return watchDefaults_;
}

void ToolContext::setWatchDefaults(std::optional<UserDefaults> defaults) {
    std::lock_guard guard(lock_);
    watchDefaults_ = std::move(defaults);
}

ToolContext::ScanGate ToolContext::scanGate() const {
    std::lock_guard guard(lock_);
    return scanGate_;
}

void ToolContext::setScanGate(ScanGate gate) {
    std::lock_guard guard(lock_);
    scanGate_ = std::move(gate);
}

ToolContext::ScanStarting ToolContext::scanStarting() const {
    std::lock_guard guard(lock_);
    return scanStarting_;
}

void ToolContext::setScanStarting(ScanStarting starting) {
    std::lock_guard guard(lock_);
    scanStarting_ = std::move(starting);
}

ToolContext::RunningCall::RunningCall(std::shared_ptr<ToolContext> context) : context_(std::move(context)) {
    std::lock_guard guard(context_->callsLock_);
    ++context_->runningCalls_;
}

ToolContext::RunningCall::~RunningCall() {
    std::lock_guard guard(context_->callsLock_);
    --context_->runningCalls_;
    context_->callsEnded_.notify_all();
}

std::shared_ptr<ToolContext::RunningCall> ToolContext::beginCall() {
    auto owner = weak_from_this().lock();
    if (!owner) throw std::logic_error("A tool call needs a context owned by a std::shared_ptr.");
    return std::make_shared<RunningCall>(std::move(owner));
}

bool ToolContext::waitForCalls(std::chrono::nanoseconds timeout) const {
    std::unique_lock guard(callsLock_);
    return callsEnded_.wait_for(guard, timeout, [&] { return runningCalls_ == 0; });
}

bool ToolContext::isCompacting() const { return IndexCompactionMarker(databasePath_).isActive(now()); }

ToolFailure ToolContext::indexFailure(std::exception_ptr error) const {
    try {
        std::rethrow_exception(error);
    } catch (const ToolFailure& failure) {
        return failure;
    } catch (...) {
    }
    if (isCompacting()) return compactingFailure();
    return ToolFailure("Index query failed: " + IndexStoreError::describe(error));
}

std::shared_ptr<IndexStore> ToolContext::store() const {
    // Checked before the lock and on every call: a store that is already open
    // must not be used while another process rebuilds the file.
    if (isCompacting()) throw compactingFailure();
    std::lock_guard guard(lock_);
    if (cachedStore_) return cachedStore_;
    try {
        cachedStore_ = std::make_shared<IndexStore>(databasePath_, IndexStore::MigrationPolicy::skipSlow);
        // A reclaim killed before its end is on record as it is on the disk.
        KilledRuns::settleWhileNoRun(*cachedStore_);
    } catch (const IndexStoreError& e) {
        if (e.kind() == IndexStoreError::Kind::updateRequired) throw ToolFailure(updateRequiredMessage);
        // An index this user may read but not write (a read-only mount, a
        // file of another user) still answers every tool that only reads.
        try {
            cachedStore_ = std::make_shared<IndexStore>(databasePath_, IndexStore::MigrationPolicy::skipSlow,
                                                        IndexStore::Access::readOnly);
            writeFailure_ = e.description();
            return cachedStore_;
        } catch (...) {
        }
        throw ToolFailure("Could not open the Velmora index at " + VisibleName::of(databasePath_) + ": " +
                          e.description());
    } catch (const std::exception& e) {
        throw ToolFailure("Could not open the Velmora index at " + VisibleName::of(databasePath_) + ": " +
                          e.what());
    }
    return cachedStore_;
}

std::optional<std::string> ToolContext::writeRefusal() const {
    store();
    std::lock_guard guard(lock_);
    if (!writeFailure_) return std::nullopt;
    return "The Velmora index at " + VisibleName::of(databasePath_) + " can only be read here (" +
           *writeFailure_ +
           "), so nothing can be written to it. The other tools still answer from it; scan from the Velmora "
           "app, or "
           "as the user who may write the index.";
}

ScanSummary ToolContext::resolveScan(const std::optional<std::string>& scanId) const {
    const auto index = store();
    const auto scans = query([&] { return ScanSummaryStore::allScans(*index); });
    const auto running = tracker_.currentRunningId();

    if (scanId) {
        for (const auto& scan : scans) {
            if (scan.scanId == *scanId) return scan;
        }
        if (running == scanId) {
            throw ToolFailure("Scan " + *scanId + " is still running and has no indexed rows yet. Poll get_scan_status.");
        }
        throw ToolFailure("Unknown scan_id " + VisibleName::of(*scanId) +
                          ". Call list_scans to see available scans.");
    }

    const auto chosen =
        query([&] { return DefaultScan::defaultScan(*index, scans, excludedIds(running), HomeFolder::path()); });
    if (chosen) return *chosen;
    if (running) {
        throw ToolFailure("No complete scan yet; scan " + *running +
                          " is still running. Poll get_scan_status until it finishes.");
    }
    if (!scans.empty()) {
        throw ToolFailure(
            "The index only holds incomplete scans (interrupted before they finished). Call start_scan or rescan "
            "from the Velmora app, or pass an explicit scan_id from list_scans.");
    }
    throw ToolFailure(
        "No scans in the Velmora index yet. Call start_scan (for example with quick: true) or run a scan from the "
        "Velmora app.");
}

std::optional<ScanSummary> ToolContext::defaultScanOrNil() const {
    try {
        const auto running = tracker_.currentRunningId();
        const auto index = store();
        return DefaultScan::defaultScan(*index, std::nullopt, excludedIds(running), HomeFolder::path());
    } catch (...) {
        return std::nullopt;
    }
}

JSONValue ToolContext::scanAge(const std::optional<std::string>& scanId) const {
    if (!scanId) {
        const auto scan = defaultScanOrNil();
        return ScanAge::json(scan ? std::optional<ScanAge::Scan>(ageScan(*scan)) : std::nullopt, now());
    }
    ScanAge::Scan placeholder{*scanId, std::nullopt, std::nullopt};
    try {
        const auto index = store();
        // The scan this server runs needs only its dates: the scan list would
        // add up its rows on every call while they are still being written.
        if (tracker_.currentRunningId() == scanId && ScanSummaryStore::scanExists(*index, *scanId)) {
            const auto dates =
                ScanSummaryStore::scanDates(*index, *scanId).value_or(ScanSummaryStore::Dates{});
            return ScanAge::json(ageScan(ScanSummary{*scanId, dates.createdAt, {}, 0, 0, dates.completedAt}),
                                 now());
        }
        for (const auto& scan : ScanSummaryStore::allScans(*index)) {
            if (scan.scanId != *scanId) continue;
            JSONValue age = ScanAge::json(ageScan(scan), now());
            // A scan this server still runs has not ended yet; any other that did not end was stopped.
            if (!scan.isComplete() && tracker_.currentRunningId() != scanId) {
                age["incomplete"] = true;
                age["note"] = ScanReadiness::incompleteMessage(scan.scanId);
            }
            return age;
        }
    } catch (...) {
        // The placeholder stands in for a scan that cannot be read.
    }
    // A scan this server started has no rows yet: it is new, not old.
    if (tracker_.scan(*scanId)) {
        return JSONValue{{"scan_id", *scanId}, {"scanned_at", nullptr}, {"age_hours", nullptr}};
    }
    return ScanAge::json(placeholder, now());
}

std::optional<std::string> ToolContext::abandonRunningScan(std::chrono::nanoseconds timeout) {
    if (ownership_ == ScanOwnership::app) return std::nullopt;
    const auto id = tracker_.stopRunning(timeout);
    if (!id) return std::nullopt;
    try {
        ScanRecordStore::abandonScan(*store(), *id);
        Log::info("client disconnected: cancelled and deleted partial scan " + *id);
    } catch (...) {
        Log::error("could not delete partial scan " + *id + ": " + IndexStoreError::describe(std::current_exception()));
    }
    return id;
}

}  // namespace velmora
