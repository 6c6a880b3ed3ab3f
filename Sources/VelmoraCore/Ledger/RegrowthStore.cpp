#include "Ledger/RegrowthStore.hpp"

#include <exception>
#include <string>

#include "Action/ReclaimRunner.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Ledger/FileIDText.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Ledger/RegrowthCalculator.hpp"
#include "Platform/PathWithin.hpp"

namespace velmora {

RegrowthReport RegrowthStore::regrowthReport(IndexStore& store, const ScanSummary& scan,
                                             std::size_t ledgerLimit) {
    RegrowthReport none;
    none.scanId = scan.scanId;
    if (!scan.createdAt) return none;
    const auto entries = ReclaimLedgerStore::ledgerEntries(store, ledgerLimit);
    if (entries.empty()) return none;

    std::exception_ptr failure;
    const auto sizeNow = [&](const std::string& path) -> std::optional<std::int64_t> {
        const std::string resolved = ReclaimRunner::resolvedPath(path);
        bool covered = false;
        for (const auto& root : scan.rootPaths) {
            if (PathWithin::atOrInside(resolved, root) || PathWithin::atOrInside(path, root)) {
                covered = true;
                break;
            }
        }
        if (!covered) return std::nullopt;
        try {
            if (auto size = ScanRecordStore::indexedSize(store, scan.scanId, resolved)) return size;
            if (resolved == path) return std::nullopt;
            return ScanRecordStore::indexedSize(store, scan.scanId, path);
        } catch (...) {
            failure = std::current_exception();
            return std::nullopt;
        }
    };
    const auto rows = RegrowthCalculator::regrowth(entries, *scan.createdAt, isPutBack, sizeNow);
    if (failure) std::rethrow_exception(failure);
    return RegrowthCalculator::report(scan.scanId, rows);
}

bool RegrowthStore::isPutBack(const ReclaimLedgerItem& item) {
    if (item.how != ReclaimLedgerItem::How::trashed || !item.fileID) return false;
    if (fileIDText(item.path) == item.fileID) return true;
    const std::string resolved = ReclaimRunner::resolvedPath(item.path);
    return resolved != item.path && fileIDText(resolved) == item.fileID;
}

}  // namespace velmora
