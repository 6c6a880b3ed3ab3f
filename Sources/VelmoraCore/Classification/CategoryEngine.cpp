/*
 * Runs the path rules over the stored records of a scan: the store does the batching and writing,
 * and calls back here with a path to get the raw category text to save.
 */
#include "Classification/CategoryEngine.hpp"

#include "Classification/CategoryRules.hpp"

namespace velmora {

CategoryEngine::CategoryEngine(IndexStore& store, long long batchSize, FlatpakInstallations flatpak)
    : store_(store), batchSize_(batchSize), flatpak_(std::move(flatpak)) {}

long long CategoryEngine::classifyAll(const std::string& scanId,
                                      const ScanRecordStore::BatchProgress& progress) {
    return ScanRecordStore::batchUpdateCategories(
        store_, scanId, batchSize_, progress, [this](const std::string& path) {
            return std::string(Categories::rawValue(CategoryRules::classify(path, flatpak_)));
        });
}

}  // namespace velmora
