/*
 * Adapts the core's IndexMaintenance to the IndexMaintaining interface: each call is forwarded
 * unchanged, and the adapter adds only shared ownership of the store. Whoever holds the adapter
 * therefore keeps the store alive as well.
 */
#include "State/IndexMaintaining.hpp"

#include "IndexStore/IndexStore.hpp"

namespace velmora {

namespace {

class CoreIndexMaintaining final : public IndexMaintaining {
public:
    CoreIndexMaintaining(std::shared_ptr<IndexStore> store, IndexMaintenance::FreeSpace freeSpace,
                         double lockTimeout, IndexCompactThresholds thresholds)
        : store_(std::move(store)), maintenance_(*store_, thresholds, lockTimeout, std::move(freeSpace)) {}

    IndexFileStats stats() const override { return maintenance_.stats(); }
    std::optional<IndexCompactError> preflight(const IndexFileStats& stats) const override {
        return maintenance_.preflight(stats);
    }
    std::future<IndexCompactResult> compact() const override { return maintenance_.compact(); }
    IndexCompactThresholds thresholds() const override { return maintenance_.thresholds(); }

private:
    std::shared_ptr<IndexStore> store_;  // outlives every compaction the service starts
    // Must stay declared after store_: it is built from *store_, which has to be initialised by
    // then, and it is destroyed first, while the store still exists. The store given must not be
    // null, since it is dereferenced during construction.
    IndexMaintenance maintenance_;
};

}  // namespace

std::shared_ptr<IndexMaintaining> IndexMaintaining::over(std::shared_ptr<IndexStore> store,
                                                         IndexMaintenance::FreeSpace freeSpace,
                                                         double lockTimeout,
                                                         IndexCompactThresholds thresholds) {
    return std::make_shared<CoreIndexMaintaining>(std::move(store), std::move(freeSpace), lockTimeout,
                                                  thresholds);
}

}  // namespace velmora
