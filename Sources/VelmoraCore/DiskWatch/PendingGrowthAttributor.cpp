// Attributing the pending growth events of a recorded sample and keeping the
// answers and the watch cursor in the index.
#include "DiskWatch/PendingGrowthAttributor.hpp"

#include <exception>

#include <fmt/format.h>

#include "DevCaches/DevCacheStore.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/DescribeError.hpp"
#include "Model/Logger.hpp"

namespace velmora {

namespace {

void logFailure(const std::string& what, std::int64_t eventId) {
    Logger::index().error(fmt::format("{} for growth event {} failed: {}", what, eventId,
                                      describeError(std::current_exception())));
}

}  // namespace

PendingGrowthAttributor::PendingGrowthAttributor(std::shared_ptr<IndexStore> store,
                                                 const std::optional<std::string>& scanId, Setup setup)
    : store_(std::move(store)) {
    if (scanId) {
        try {
            for (const auto& scan : ScanSummaryStore::allScans(*store_)) {
                if (scan.scanId == *scanId) {
                    roots_ = scan.rootPaths;
                    break;
                }
            }
            for (const auto& cache : DevCacheStore::devCaches(*store_, *scanId)) {
                // A row such as "docker://images" names no folder to measure.
                if (!cache.isPseudoPath()) devCachePaths_.push_back(cache.path);
            }
            attributor_.emplace(GrowthAttributor::fromScan(*store_, *scanId, setup.journal, setup.sizer,
                                                           setup.home, setup.budgets, setup.clock,
                                                           setup.places));
        } catch (...) {
            Logger::index().error(fmt::format("Reading scan {} for growth attribution failed: {}", *scanId,
                                              describeError(std::current_exception())));
        }
    }
    if (!attributor_) {
        // Nothing to compare with: no indexed size is known, so only the
        // event history and the usual places can be looked at.
        attributor_.emplace(setup.journal, setup.sizer, GrowthAttributor::IndexedSize{}, setup.home,
                            setup.budgets, setup.clock, std::nullopt, std::nullopt, setup.places);
    }
}

std::vector<PendingGrowthAttributor::Outcome> PendingGrowthAttributor::attributePending(
    const std::vector<GrowthEvent>& events, std::optional<std::int64_t> localSnapshotCount) const {
    std::vector<Outcome> outcomes;
    for (const auto& event : events) {
        if (event.kind != WatchEventKind::growth || event.attributionState != AttributionState::pending)
            continue;
        outcomes.push_back(attribute(event, localSnapshotCount));
    }
    return outcomes;
}

PendingGrowthAttributor::Outcome PendingGrowthAttributor::attribute(
    const GrowthEvent& event, std::optional<std::int64_t> localSnapshotCount) const {
    Outcome outcome;
    outcome.eventId = event.id;
    std::optional<WatchCursor> cursor;
    try {
        cursor = DiskWatchStore::watchCursor(*store_, event.volumeUUID);
    } catch (...) {
        logFailure("Reading the watch cursor", event.id);
    }
    const auto start = GrowthAttributor::journalStart(event.baseline, cursor, event.volumeUUID);
    outcome.attribution = attributor_->attribute(event.deltaBytes, start, event.volumeUUID, roots_,
                                                 devCachePaths_, localSnapshotCount);
    try {
        DiskWatchStore::setGrowthAttribution(*store_, event.id, outcome.attribution);
        outcome.stored = true;
        outcome.cursorDeleted =
            GrowthAttributor::applyAttributionCursorPolicy(*store_, outcome.attribution, event.volumeUUID);
    } catch (...) {
        outcome.storeError = describeError(std::current_exception());
    }
    return outcome;
}

}  // namespace velmora
