// The drill-down sheet's key figures.
#include "Features/Apps/AppFootprintFigures.hpp"

#include <fmt/format.h>

#include "Model/ByteUnits.hpp"
#include "State/AppSourceSlice.hpp"

namespace velmora {

AppFootprintFigures AppFootprintFigures::make(const AppRollup& rollup) {
    const std::int64_t binary = binaryBytes(rollup);
    AppFootprintFigures figures;
    figures.total = ByteUnits::format(rollup.totalAllocSize, " ");
    // A binary size of zero or less counts as none, which also keeps the ratio below from dividing
    // by zero. A footprint of 300,000,000 bytes with a binary of 120,000,000 gives "2.5x".
    figures.binary = binary > 0 ? ByteUnits::format(binary, " ") : "-";
    figures.timesBinary =
        binary > 0 ? fmt::format("{:.1f}x", static_cast<double>(rollup.totalAllocSize) / static_cast<double>(binary)) : "-";
    return figures;
}

}  // namespace velmora
