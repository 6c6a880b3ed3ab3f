/*
 * Supplies the rule that turns a path into a category's stored text and leaves reading, writing
 * and progress to ScanRecordStore.
 */
#include "Intelligence/CategoryEngine.hpp"

#include "Intelligence/CategoryRules.hpp"

namespace velmora {

CategoryEngine::CategoryEngine(IndexStore& store, long long batchSize)
    : store_(store), batchSize_(batchSize) {}

long long CategoryEngine::classifyAll(const std::string& scanId,
                                      const ScanRecordStore::BatchProgress& progress) {
    // The callback receives only the path, so a record's previous category has no influence on the
    // new one.
    return ScanRecordStore::batchUpdateCategories(
        store_, scanId, batchSize_, progress, [](const std::string& path) {
            return std::string(Categories::rawValue(CategoryRules::classify(path)));
        });
}

}  // namespace velmora
