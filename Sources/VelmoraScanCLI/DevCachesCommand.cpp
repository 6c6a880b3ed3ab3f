// `velmora-scan dev-caches`: runs the developer-cache detectors for a scan,
// stores what they find and lists the stored rows, largest first.
#include <iostream>

#include "CommandOptions.hpp"

#include "DevCaches/DevCacheEngine.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "VelmoraScanCLI.hpp"
#include "Workflow/DevCacheDetectors.hpp"

namespace velmora {

void VelmoraScanCLI::runDevCaches(const std::vector<std::string>& args) {
    const auto options = CommandOptions::parse("dev-caches", args, CommandOptions::phaseSpec());
    const std::string scanId = requireScanId("dev-caches", options, "dev-caches --scan-id <id>");
    IndexStore store(settledDb(options), IndexStore::MigrationPolicy::all);
    requireScan(store, scanId);

    // Folder sizes come from the scan's records when it holds them.
    auto indexSize = [&store, id = scanId](const std::string& folder) -> std::optional<int64_t> {
        try {
            return ScanRecordStore::indexedSize(store, id, folder);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    const auto environment = DetectorEnvironment::live(indexSize);
    DevCacheEngine engine(store, DevCacheDetectors::standard(environment));
    const int found = engine.run(scanId);
    std::cout << "found " << L10n::plural(found, "{} dev cache location", "{} dev cache locations")
              << " for scan " << VisibleName::of(scanId) << "\n";

    std::vector<DevCacheRecord> rows;
    try {
        rows = DevCacheStore::devCaches(store, scanId);
    } catch (const std::exception&) {
        return;  // the phase succeeded; only the listing is missing
    }
    for (const auto& row : rows) {
        std::cout << "  [" << row.detectorName << "] " << VisibleName::of(row.displayTitle()) << " "
                  << VisibleName::of(row.path) << ": "
                  << ByteUnits::format(row.sizeBytes, " ") << " (" << row.safety << ")\n";
    }
}

}  // namespace velmora
