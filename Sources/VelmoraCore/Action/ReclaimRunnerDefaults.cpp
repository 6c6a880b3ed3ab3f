// The runner's standard walk, protection reader and never-reclaimed rules,
// all over the files beside its index database.
#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ReclaimRunner.hpp"
#include "Classification/ScanRecordAnnotator.hpp"
#include "Protection/ProtectionStore.hpp"
#include "ScanEngine/ScanCoordinator.hpp"

namespace velmora {

ReclaimRunner::Walk ReclaimRunner::defaultWalk() {
    return standardWalk(store_);
}

// The returned walk holds the store by reference, so the store must outlive it. Any exception ends
// as an empty result, which measuredEdits() turns into an unmeasured status and undo() into an
// item without rows to write back.
ReclaimRunner::Walk ReclaimRunner::standardWalk(IndexStore& store) {
    return [&store](const std::string& scanId, const std::string& url,
                    std::stop_token stop) -> std::optional<Walked> {
        try {
            ReclaimPlanItem probe;
            probe.path = url;
            const auto folder = probe.filePath();
            if (!folder) return std::nullopt;
            ProtectionList list;
            try {
                // A protection list that cannot be loaded does not stop the walk: it goes on with
                // the empty list's skipped paths.
                list = ProtectionStore(store).load();
            } catch (...) {
                list = ProtectionList::empty();
            }
            ScanCoordinator coordinator(store, 1000, std::make_shared<const ScanRecordAnnotator>(),
                                        defaultScanWalker(), ScanSkipList(list.skippedPaths()));
            auto subtree = coordinator.collectSubtree(scanId, *folder, ScanParallelism::parallel(8), true, stop);
            return Walked{std::move(subtree.canonicalPath), std::move(subtree.records)};
        } catch (...) {
            return std::nullopt;
        }
    };
}

ActionEngine::Refusal ReclaimRunner::defaultNeverReclaimed() const {
    // The rules are built once, here, and the lambda owns them; defaultProtection() instead reads
    // the store again on each call.
    return [rules = NeverReclaimedPaths::forStore(store_)](const ReclaimPlanItem& item) {
        return rules.refusal(item);
    };
}

ReclaimRunner::ProtectionReader ReclaimRunner::defaultProtection() {
    // The local reference lets the lambda capture the store rather than this.
    IndexStore& store = store_;
    return [&store] { return ProtectionStore(store).loadForPlanning(); };
}

}  // namespace velmora
