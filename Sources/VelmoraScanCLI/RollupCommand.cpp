// `velmora-scan rollup`: totals the space of every application in a scan and
// lists the stored rollups, largest first.
#include <iostream>

#include "CommandOptions.hpp"

#include "Apps/AppRollupEngine.hpp"
#include "Apps/AppRollupStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanReadiness.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

void VelmoraScanCLI::runRollup(const std::vector<std::string>& args) {
    const auto options = CommandOptions::parse("rollup", args, CommandOptions::phaseSpec());
    const std::string scanId = requireScanId("rollup", options, "rollup --scan-id <id>");
    IndexStore store(settledDb(options), IndexStore::MigrationPolicy::all);
    requireScan(store, scanId);
    // Rollups group the bundle ids that classify writes: without them every
    // application reads as empty.
    if (!ScanReadiness::isClassified(store, scanId))
        std::cerr << ScanReadiness::notClassifiedMessage(scanId) << "\n";

    AppRollupEngine engine(store, AppBundleResolver{});
    const auto computed = engine.computeRollups(scanId);
    std::cout << "computed " << L10n::plural(computed, "{} app rollup", "{} app rollups") << " for scan "
              << VisibleName::of(scanId) << "\n";

    std::vector<AppRollup> rollups;
    try {
        rollups = AppRollupStore::appRollups(store, scanId);
    } catch (const std::exception&) {
        return;  // the phase succeeded; only the listing is missing
    }
    for (const auto& rollup : rollups) {
        std::cout << "  " << VisibleName::of(rollup.displayName) << " (" << VisibleName::of(rollup.bundleId)
                  << "): " << ByteUnits::format(rollup.totalAllocSize, " ") << "\n";
    }
}

}  // namespace velmora
