// `velmora-scan classify`: gives every record of a scan its category, then
// the bundle id of the application that owns it.
#include <iostream>

#include "CommandOptions.hpp"

#include "Classification/BundleIdAnnotator.hpp"
#include "Classification/CategoryEngine.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/L10n.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/VisibleName.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

namespace {
// Handed to both passes below, so they work with the same batch size.
constexpr long long kBatchSize = 1000;
}

void VelmoraScanCLI::runClassify(const std::vector<std::string>& args) {
    // Parsing throws before the store is opened, so a mistyped option never gets as far as the
    // database.
    const auto options = CommandOptions::parse("classify", args, CommandOptions::phaseSpec());
    const std::string scanId = requireScanId("classify", options, "classify --scan-id <id>");
    IndexStore store(settledDb(options), IndexStore::MigrationPolicy::all);
    requireScan(store, scanId);

    CategoryEngine categories(store, kBatchSize);
    // This pass is finished and its count put out before the next one begins; if it throws, no
    // bundle ids are annotated.
    const auto categorized = categories.classifyAll(scanId);
    std::cout << "categorized " << L10n::plural(categorized, "{} row", "{} rows") << " for scan "
              << VisibleName::of(scanId) << "\n";

    BundleIdAnnotator bundles(store, AppBundleResolver{}, kBatchSize);
    const auto annotated = bundles.annotateAll(scanId);
    // Only the fixed words go through adapt(); the count and its noun are added afterwards.
    std::cout << PlatformWords::system().adapt("annotated bundleId on") << " " << L10n::plural(annotated, "{} row", "{} rows") << "\n";
}

}  // namespace velmora
