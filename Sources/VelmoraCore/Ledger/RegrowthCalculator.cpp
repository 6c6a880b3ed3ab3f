#include "Ledger/RegrowthCalculator.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace velmora {

std::vector<Regrowth> RegrowthCalculator::regrowth(const std::vector<ReclaimLedgerEntry>& entries,
                                                   Date scanStartedAt, const PutBack& putBack,
                                                   const SizeNow& sizeNow) {
    struct Choice {
        const ReclaimLedgerEntry* entry;
        const ReclaimLedgerItem* item;
    };
    // Every path's latest removal before the scan; chosen before any size is
    // asked, so a path cleaned by many runs is looked up once.
    std::unordered_map<std::string_view, Choice> chosen;
    std::vector<std::string_view> order;
    for (const auto& entry : entries) {
        if (!(entry.recordedAt < scanStartedAt)) continue;
        const std::unordered_set<std::string_view> restored(entry.restoredPaths.begin(),
                                                            entry.restoredPaths.end());
        for (const auto& item : entry.items) {
            if (restored.contains(item.path)) continue;
            auto [at, inserted] = chosen.try_emplace(item.path, Choice{&entry, &item});
            if (inserted) {
                order.push_back(item.path);
            } else if (at->second.entry->recordedAt < entry.recordedAt) {
                // Only a strictly later run displaces an earlier choice.
                at->second = Choice{&entry, &item};
            }
        }
    }
    std::sort(order.begin(), order.end());

    std::vector<Regrowth> rows;
    for (const auto path : order) {
        const auto& [entry, item] = chosen.at(path);
        if (!item->remainingBytes) continue;
        const std::int64_t removed = item->plannedBytes - *item->remainingBytes;
        if (putBack && putBack(*item)) continue;
        const auto size = sizeNow ? sizeNow(item->path) : std::nullopt;
        if (!size) continue;
        rows.push_back(Regrowth{item->path, entry->planId, entry->recordedAt, removed > 0 ? removed : 0,
                                *item->remainingBytes, *size});
    }
    return rows;
}

RegrowthReport RegrowthCalculator::report(const std::optional<std::string>& scanId,
                                          const std::vector<Regrowth>& rows) {
    RegrowthReport report;
    report.scanId = scanId;
    std::map<std::string, RunRegrowth> runs;
    for (const auto& row : rows) {
        if (row.isMeaningful()) report.byPath.insert_or_assign(row.path, row);
        auto [run, inserted] = runs.try_emplace(row.planId, RunRegrowth{row.planId, row.cleanedAt, 0, 0});
        run->second.cameBackBytes += row.cameBackBytes();
        run->second.removedBytes += row.removedBytes;
    }
    for (auto& [planId, run] : runs) {
        if (run.isMeaningful()) report.byRun.emplace(planId, std::move(run));
    }
    return report;
}

}  // namespace velmora
