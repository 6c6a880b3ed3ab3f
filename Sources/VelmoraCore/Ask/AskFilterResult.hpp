// What a filter search returns: the largest rows, the count and bytes of
// every counted match, how far the last-opened check got, and whether the
// scan lacks the Date Added values an added-date filter needs or the folder
// a folder filter names.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Ask/AskFilterRow.hpp"

namespace velmora {

struct AskFilterResult {
    // The last-opened check: files that matched every other condition, how
    // many of the largest were looked up, and how many of those desktop
    // search had no usable record for.
    struct OpenedCheck {
        std::int64_t candidates = 0;
        std::int64_t checked = 0;
        std::int64_t unknown = 0;

        bool isPartial() const { return checked < candidates; }
        bool operator==(const OpenedCheck&) const = default;
    };

    std::vector<AskFilterRow> rows;  // largest first
    std::int64_t matchCount = 0;
    std::int64_t matchBytes = 0;
    std::optional<OpenedCheck> opened;  // exactly when the criteria carry an opened rule
    // An added-date filter matched nothing and the scan holds no Date Added at all.
    bool missingAddedDates = false;
    // A folder filter matched nothing and the scan holds no row at or below
    // that folder.
    bool folderNotInScan = false;
    // The files below the implicit size floor that match every other
    // condition; none without that floor (or with an opened rule).
    std::optional<std::int64_t> hiddenByFloor;

    bool operator==(const AskFilterResult&) const = default;
};

}  // namespace velmora
