// `velmora-scan scan`: walks one folder into the index and prints one line
// before and one after the walk, then the first few entries it could not
// read. The scan is recorded as every scan is: its row (start time and root)
// is written before the walk, and it is marked complete only when the walk
// ended and every write succeeded, so a scan cut short by a kill or a crash
// reads as incomplete everywhere. A scan id that already holds records is
// refused; a scan stopped by SIGINT, SIGTERM or SIGHUP, or one whose records
// could not be written, is abandoned: its rows are removed, so that no
// partial scan is ever taken for a complete one.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <stop_token>

#include <fmt/format.h>

#include "Action/KilledRuns.hpp"
#include "CommandOptions.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/Date.hpp"
#include "Model/L10n.hpp"
#include "Model/ScanRootPath.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/RandomUUID.hpp"
#include "Platform/TerminationSignals.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "ScanEngine/ScanCoordinator.hpp"
#include "VelmoraScanCLI.hpp"
#include "Workflow/ScanWorkflowError.hpp"

namespace velmora {

namespace {

// Entries that could not be read, named one a line after the summary.
constexpr std::size_t kFailuresShown = 5;

// Removes what a scan that cannot be finished wrote; true when that worked
// (on a full disk even the removal may fail, and the scan then stays
// incomplete, which every reader already leaves out).
bool abandon(IndexStore& store, const std::string& scanId) {
    try {
        ScanRecordStore::abandonScan(store, scanId);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The failure that ends a scan whose records could not all be written.
std::runtime_error unwritten(IndexStore& store, const std::string& scanId, const ScanFailure& first) {
    const bool removed = abandon(store, scanId);
    return std::runtime_error(fmt::format(
        "Scan {} was stopped because the index could not be written ({}); {}", scanId, first.errorDescription,
        removed ? "its records were removed from the index." : "it is left incomplete in the index."));
}

}  // namespace

void VelmoraScanCLI::runScan(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("scan requires a path");
    if (args.front() == "--help" || args.front() == "-h") throw CommandOptions::HelpRequested();
    if (args.front().starts_with("--")) throw UsageError("scan requires a path");
    const std::string root = std::filesystem::absolute(args.front()).string();
    const auto options = CommandOptions::parse("scan", std::vector<std::string>(args.begin() + 1, args.end()),
                                               {{"--parallel", "--sequential"},
                                                {{"--db", "a path"}, {"--scan-id", "a value"}},
                                                {{"--parallel", "--sequential"}}});
    const auto scanIdOption = options.first("--scan-id");
    const std::string scanId = scanIdOption ? *scanIdOption : randomUUIDText();
    CommandOptions::checkScanId("scan", scanId);
    const auto parallelism =
        options.has("--sequential") ? ScanParallelism::sequential() : ScanParallelism::automatic();
    const std::filesystem::path database = parseDb(options);

    IndexStore store(database, IndexStore::MigrationPolicy::all);
    KilledRuns::settleWhileNoRun(store);
    // A second scan under the same id would add its rows to the first one's.
    if (ScanSummaryStore::scanExists(store, scanId)) {
        throw std::runtime_error(fmt::format(
            "The scan id {} already holds records in the index; leave --scan-id out or give a new id.",
            VisibleName::of(scanId)));
    }
    // The scan's row keeps its roots one a line.
    const std::string recordedRoot = ScanRootPath::canonical(root);
    if (recordedRoot.find('\n') != std::string::npos) throw ScanWorkflowError::rootWithLineBreak();
    ScanCoordinator coordinator(store, 1000, nullptr, defaultScanWalker(), std::nullopt);
    std::cout << "scan: " << VisibleName::of(root) << " -> " << VisibleName::of(database.string())
              << " (id=" << VisibleName::of(scanId) << ")\n"
              << std::flush;

    const auto started = std::chrono::steady_clock::now();
    ScanSummaryStore::writeScanMetadata(store, scanId, currentDate(), {recordedRoot});
    std::optional<ScanResult> result;
    {
        // Only a signal stops the walk; the scan is then abandoned below.
        std::stop_source stopper;
        TerminationSignals signals([&stopper](int) { stopper.request_stop(); });
        try {
            result = coordinator.runScan(scanId, root, parallelism, true, stopper.get_token());
        } catch (...) {
            if (!signals.caught()) {
                abandon(store, scanId);
                throw;
            }
        }
        if (const auto signal = signals.caught()) {
            ScanRecordStore::abandonScan(store, scanId);
            throw Interrupted(*signal, fmt::format("interrupted: scan {} was abandoned and its records removed from "
                                                   "the index.",
                                                   scanId));
        }
    }
    const auto& failures = result->failures;
    const auto unsaved = std::find_if(failures.begin(), failures.end(), [](const ScanFailure& f) {
        return f.kind == ScanFailure::Kind::batchWrite;
    });
    if (unsaved != failures.end()) throw unwritten(store, scanId, *unsaved);
    try {
        ScanSummaryStore::markScanComplete(store, scanId, currentDate());
    } catch (const std::exception& error) {
        throw unwritten(store, scanId, ScanFailure{ScanFailure::Kind::batchWrite, 0, error.what(), {}, {}});
    }

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    std::cout << fmt::format("done. {} in {:.1f}s. Failures: {}.\n",
                             L10n::plural(result->recordsWritten, "{} record", "{} records"), elapsed.count(),
                             failures.size());
    for (std::size_t i = 0; i < failures.size() && i < kFailuresShown; ++i) {
        std::cout << "  " << VisibleName::of(failures[i].path.value_or("")) << ": "
                  << VisibleName::of(failures[i].displayReason()) << "\n";
    }
    if (failures.size() > kFailuresShown) {
        std::cout << fmt::format("  (+{} more)\n", failures.size() - kFailuresShown);
    }
}

}  // namespace velmora
