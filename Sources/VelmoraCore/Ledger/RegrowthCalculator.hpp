// The pure half of regrowth: which earlier runs' items a scan can measure,
// and the report made of the measured rows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Ledger/ReclaimLedgerEntry.hpp"
#include "Ledger/Regrowth.hpp"
#include "Ledger/RegrowthReport.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct RegrowthCalculator {
    using PutBack = std::function<bool(const ReclaimLedgerItem&)>;
    using SizeNow = std::function<std::optional<std::int64_t>(const std::string& path)>;

    // The rows for a scan that started at `scanStartedAt`, sorted by path.
    // Each path counts once, for the latest run (entries newest first) that
    // removed it strictly before the scan started and did not put it back;
    // an item never measured, back out of the Trash (`putBack`) or without a
    // size now gives no row.
    static std::vector<Regrowth> regrowth(const std::vector<ReclaimLedgerEntry>& entries, Date scanStartedAt,
                                          const PutBack& putBack, const SizeNow& sizeNow);

    // The meaningful rows by path and the runs whose rows, meaningful or not,
    // add up to a meaningful amount.
    static RegrowthReport report(const std::optional<std::string>& scanId, const std::vector<Regrowth>& rows);
};

}  // namespace velmora
