// Used, free and total space of one volume, by the one rule every view
// follows: df's. Total is every block (f_blocks); used is total less the free
// blocks (f_bfree), so the blocks reserved for the administrator are not used;
// free is what a user can still write (f_bavail). The reserve is neither used
// nor free. The used share is df's Use% column: used over what a user can
// have (used + free), rounded up to a whole percent; every bar, percentage
// and fill of a disk shows that share.
#pragma once

#include <cstdint>
#include <optional>

namespace velmora {

struct DiskFigures {
    std::int64_t totalBytes = 0;
    std::int64_t usedBytes = 0;
    std::int64_t freeBytes = 0;
    std::int64_t reservedBytes = 0;  // total less used and free; never negative
    int usedPercent = 0;             // df's Use%, 0...100
    double usedFraction = 0;         // usedPercent / 100: the fill of every bar

    bool operator==(const DiskFigures&) const = default;

    // The figures of a volume from its total, the space available to a user
    // and df's used figure; nothing when the used figure is not known (it is
    // read again, never guessed from total and available). Every figure is
    // kept within 0...total, and free within what used leaves.
    static std::optional<DiskFigures> make(std::int64_t total, std::int64_t available,
                                           std::optional<std::int64_t> used);

    // df's Use%: 100 × used ÷ (used + available), rounded up to a whole
    // number; 0 when both are 0 (df prints "-"), 100 at most.
    static int usedPercentOf(std::int64_t used, std::int64_t available);
};

}  // namespace velmora
