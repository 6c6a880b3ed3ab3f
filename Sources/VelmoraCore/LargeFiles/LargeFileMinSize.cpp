/*
 * Matches a byte count to one of the fixed minimum sizes and gives each its translated label.
 */
#include "LargeFiles/LargeFileMinSize.hpp"

#include "Model/L10n.hpp"

namespace velmora {

std::optional<LargeFileMinSize> LargeFileMinSize::fromRaw(std::int64_t bytes) {
    for (const auto size : allCases) {
        // The cases carry their byte counts, so 500000000 finds mb500 and 500000001 finds nothing.
        if (size == bytes) return LargeFileMinSize(size);
    }
    return std::nullopt;
}

std::string LargeFileMinSize::label() const {
    switch (value_) {
        case mb100:
            return L10n::tr("100 MB");
        case mb500:
            return L10n::tr("500 MB");
        case gb1:
            return L10n::tr("1 GB");
        case gb5:
            break;
    }
    return L10n::tr("5 GB");
}

}  // namespace velmora
