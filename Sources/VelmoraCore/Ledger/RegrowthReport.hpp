// What came back, for one scan, of everything earlier reclaim runs removed:
// the meaningful paths and the meaningful runs.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Ledger/Regrowth.hpp"
#include "Ledger/RunRegrowth.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct RegrowthReport {
    std::optional<std::string> scanId;         // absent in empty()
    std::map<std::string, Regrowth> byPath;    // by path
    std::map<std::string, RunRegrowth> byRun;  // by plan id

    static RegrowthReport empty() { return {}; }

    struct UnderFolder {
        std::int64_t cameBack = 0;
        Date since{};
        bool operator==(const UnderFolder&) const = default;
    };
    // The folder's own row when it has one; otherwise the sum of the rows
    // below it with the earliest date (/a does not take in /ab); absent
    // when there are none.
    std::optional<UnderFolder> regrowth(const std::string& folder) const;

    bool operator==(const RegrowthReport&) const = default;
};

}  // namespace velmora
