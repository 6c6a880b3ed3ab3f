#include "Unused/Engine/UnusedEngine.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "Platform/CancellationError.hpp"
#include "Unused/Collectors/AppCollector.hpp"
#include "Unused/Collectors/DockerCollector.hpp"
#include "Unused/Collectors/DownloadsCollector.hpp"
#include "Unused/Collectors/ProjectBuildCollector.hpp"
#include "Unused/Collectors/StaleDocumentCollector.hpp"
#include "Unused/Collectors/WorktreeCollector.hpp"
#include "Unused/Engine/UnusedEngineError.hpp"
#include "Unused/UnusedIndex.hpp"
#include "Unused/UnusedRule.hpp"
#include "Unused/UnusedStore.hpp"

namespace velmora {

namespace {

using WallClock = std::chrono::steady_clock;

// The collections of one evaluation, one slot per collector in collector
// order; the lock is held only to store or copy, never while a collector, the
// rule or a callback runs.
class CollectionBox {
public:
    explicit CollectionBox(std::size_t count) : storage_(count) {}

    int set(std::size_t slot, UnusedCollection collection) {
        std::lock_guard guard(lock_);
        storage_[slot] = std::move(collection);
        return ++finished_;
    }

    std::vector<UnusedCollection> copy() const {
        std::lock_guard guard(lock_);
        return storage_;
    }

private:
    mutable std::mutex lock_;
    std::vector<UnusedCollection> storage_;
    int finished_ = 0;
};

// The merge, over the slots in collector order whatever order they finished
// in: equal notes once, the last census, the first item of each kind and
// path, largest first with equal sizes by path.
UnusedReport makeReport(const std::string& scanId, std::vector<UnusedCollection> collections,
                        WallClock::time_point started, const UnusedEnvironment& environment) {
    UnusedReport report;
    std::unordered_set<UnusedSourceNote> seenNotes;
    std::unordered_set<std::string> seenItems;
    for (auto& collection : collections) {
        for (const auto& note : collection.notes) {
            if (seenNotes.insert(note).second) report.summary.notes.push_back(note);
        }
        if (collection.worktreeCensus) report.summary.worktreeCensus = collection.worktreeCensus;
        // The collections are this report's own copy: their candidates move into the items.
        for (auto& candidate : collection.candidates) {
            auto item = UnusedRule::evaluate(std::move(candidate));
            if (!item) continue;
            std::string key = std::string(rawValue(item->kind)) + "|" + item->path;
            if (!seenItems.insert(std::move(key)).second) continue;
            report.items.push_back(std::move(*item));
        }
    }
    std::stable_sort(report.items.begin(), report.items.end(), [](const UnusedItem& a, const UnusedItem& b) {
        if (a.allocSize != b.allocSize) return a.allocSize > b.allocSize;
        return a.path < b.path;
    });
    report.summary.scanId = scanId;
    report.summary.computedAt = environment.clock->now();
    report.summary.durationSeconds = std::chrono::duration<double>(WallClock::now() - started).count();
    report.summary.itemCount = static_cast<std::int64_t>(report.items.size());
    for (const auto& item : report.items) {
        if (item.countsTowardTotal()) report.summary.totalBytes += item.allocSize;
    }
    return report;
}

}  // namespace

UnusedEngine::UnusedEngine(IndexStore& store, UnusedEnvironment environment, Collectors collectors)
    : index_(std::make_shared<UnusedIndex>(store)),
      store_(&store),
      environment_(std::move(environment)),
      collectors_(std::move(collectors)) {}

UnusedEngine::UnusedEngine(std::shared_ptr<const UnusedIndexReading> index, UnusedEnvironment environment,
                           Collectors collectors)
    : index_(std::move(index)), environment_(std::move(environment)), collectors_(std::move(collectors)) {
    if (const auto* storeIndex = dynamic_cast<const UnusedIndex*>(index_.get()))
        store_ = &storeIndex->store();
}

namespace {

// The folder below which agents make their scratch worktrees: the system's
// temporary folder.
constexpr const char* scratchRoot = "/tmp";

UnusedEngine::Collectors collectorsWith(bool allowsObjectWrites) {
    // The simulator and iOS backup collectors have no subject on this system
    // (no simulators, no device backups in the home folder) and stay out.
    return {std::make_shared<ProjectBuildCollector>(),
            std::make_shared<DockerCollector>(),
            std::make_shared<AppCollector>(),
            std::make_shared<DownloadsCollector>(),
            std::make_shared<StaleDocumentCollector>(),
            std::make_shared<WorktreeCollector>(allowsObjectWrites, scratchRoot)};
}

}  // namespace

UnusedEngine::Collectors UnusedEngine::defaultCollectors() {
    return collectorsWith(true);
}

// The worktree check writes no git objects (the squash-merge test) here.
UnusedEngine::Collectors UnusedEngine::readOnlyCollectors() {
    return collectorsWith(false);
}

UnusedReport UnusedEngine::evaluate(const std::string& scanId, const OnCollector& onCollector,
                                    const OnPartial& onPartial, std::stop_token stop) const {
    if (stop.stop_requested()) throw CancellationError();
    const auto started = WallClock::now();
    const UnusedContext context{scanId, index_, environment_, stop};
    const auto total = static_cast<int>(collectors_.size());
    CollectionBox box(collectors_.size());
    std::mutex errorLock;
    std::exception_ptr firstError;

    auto unit = [&](std::size_t slot) {
        try {
            const auto& collector = *collectors_[slot];
            const auto t0 = WallClock::now();
            UnusedCollection collection = collector.collect(context);
            const auto candidates = static_cast<std::int64_t>(collection.candidates.size());
            const int done = box.set(slot, std::move(collection));
            if (stop.stop_requested()) return;
            if (onCollector) {
                onCollector(CollectorReport{collector.name(), candidates,
                                            std::chrono::duration<double>(WallClock::now() - t0).count()});
            }
            if (onPartial && done < total) {
                onPartial(makeReport(scanId, box.copy(), started, environment_), done, total);
            }
        } catch (...) {
            std::lock_guard guard(errorLock);
            if (!firstError) firstError = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> workers;
        workers.reserve(collectors_.size());
        for (std::size_t slot = 0; slot < collectors_.size(); ++slot) workers.emplace_back(unit, slot);
    }  // every worker has finished here
    if (stop.stop_requested()) throw CancellationError();
    if (firstError) std::rethrow_exception(firstError);
    return makeReport(scanId, box.copy(), started, environment_);
}

UnusedReport UnusedEngine::run(const std::string& scanId, const OnCollector& onCollector,
                               const OnPartial& onPartial, std::stop_token stop) const {
    if (!store_) throw UnusedEngineError::missingStore();
    UnusedReport report = evaluate(scanId, onCollector, onPartial, stop);
    // A stop that arrives after the evaluation still stores nothing.
    if (stop.stop_requested()) throw CancellationError();
    UnusedStore::writeUnusedReport(*store_, report);
    return report;
}

}  // namespace velmora
