// `velmora-scan scan`: walks one folder into the index and prints one line
// before and one after the walk. A scan id that already holds records is
// refused, and a scan stopped by SIGINT or SIGTERM is abandoned: its rows
// are removed, so that no partial scan is ever taken for a complete one.
#include <chrono>
#include <iostream>
#include <stop_token>

#include <fmt/format.h>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Platform/RandomUUID.hpp"
#include "Platform/TerminationSignals.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "ScanEngine/ScanCoordinator.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

void VelmoraScanCLI::runScan(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("scan requires a path");
    const std::string root = std::filesystem::absolute(args.front()).string();
    std::filesystem::path database = VelmoraPaths::defaultDatabaseURL();
    std::string scanId = randomUUIDText();
    auto parallelism = ScanParallelism::automatic();

    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--parallel") {
            parallelism = ScanParallelism::automatic();
        } else if (arg == "--sequential") {
            parallelism = ScanParallelism::sequential();
        } else if (arg == "--db") {
            if (i + 1 >= args.size()) throw UsageError("scan: --db requires a path");
            database = std::filesystem::absolute(args[++i]);
        } else if (arg == "--scan-id") {
            if (i + 1 >= args.size()) throw UsageError("scan: --scan-id requires a value");
            scanId = args[++i];
        } else {
            throw UsageError("scan: unknown argument " + arg);
        }
    }

    IndexStore store(database, IndexStore::MigrationPolicy::all);
    // A second scan under the same id would add its rows to the first one's.
    if (ScanSummaryStore::scanExists(store, scanId)) {
        throw std::runtime_error(fmt::format(
            "The scan id {} already holds records in the index; leave --scan-id out or give a new id.", scanId));
    }
    ScanCoordinator coordinator(store, 1000, nullptr, defaultScanWalker(), std::nullopt);
    std::cout << "scan: " << root << " -> " << database.string() << " (id=" << scanId << ")\n" << std::flush;

    const auto started = std::chrono::steady_clock::now();
    std::optional<ScanResult> result;
    {
        // Only a signal stops the walk; the scan is then abandoned below.
        std::stop_source stopper;
        TerminationSignals signals([&stopper](int) { stopper.request_stop(); });
        try {
            result = coordinator.runScan(scanId, root, parallelism, true, stopper.get_token());
        } catch (...) {
            if (!signals.caught()) throw;
        }
        if (const auto signal = signals.caught()) {
            ScanRecordStore::abandonScan(store, scanId);
            throw Interrupted(*signal, fmt::format("interrupted: scan {} was abandoned and its records removed from "
                                                   "the index.",
                                                   scanId));
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    std::cout << fmt::format("done. {} records in {:.1f}s. Failures: {}.\n", result->recordsWritten,
                             elapsed.count(), result->failures.size());
}

}  // namespace velmora
