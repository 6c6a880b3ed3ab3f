// `velmora-scan scan`: walks one folder into the index and prints one line
// before and one after the walk.
#include <chrono>
#include <iostream>

#include <fmt/format.h>

#include "IndexStore/IndexStore.hpp"
#include "Platform/RandomUUID.hpp"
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
    ScanCoordinator coordinator(store, 1000, nullptr, defaultScanWalker(), std::nullopt);
    std::cout << "scan: " << root << " -> " << database.string() << " (id=" << scanId << ")\n" << std::flush;

    const auto started = std::chrono::steady_clock::now();
    const auto result = coordinator.runScan(scanId, root, parallelism, false);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    std::cout << fmt::format("done. {} records in {:.1f}s. Failures: {}.\n", result.recordsWritten,
                             elapsed.count(), result.failures.size());
}

}  // namespace velmora
