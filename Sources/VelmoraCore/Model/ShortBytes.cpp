// The compact byte figure of the disk watch.
#include "Model/ShortBytes.hpp"

#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "Model/ByteUnits.hpp"

namespace velmora::GrowthExplainer {

std::string shortBytes(std::int64_t bytes) {
    // The magnitude as unsigned, so that the most negative count has one.
    const std::uint64_t magnitude =
        bytes < 0 ? static_cast<std::uint64_t>(-(bytes + 1)) + 1 : static_cast<std::uint64_t>(bytes);
    const std::string sign = bytes < 0 ? "-" : "";
    if (magnitude < 1000) return fmt::format("{}{} B", sign, magnitude);
    const auto digits = [](double value) { return std::fabs(value) < 10 ? 1 : 0; };
    const auto scaled = ByteUnits::scale(static_cast<double>(magnitude), 5, digits);
    const std::string_view label = ByteUnits::labels[static_cast<std::size_t>(scaled.unit)];
    // Halves round away from zero.
    const double tenths = std::round(scaled.value * 10) / 10;
    std::string number;
    if (tenths < 10) {
        const bool whole = std::fmod(std::round(scaled.value * 10), 10.0) == 0;
        number = ByteUnits::decimal(tenths, whole ? 0 : 1);
    } else {
        number = ByteUnits::decimal(std::round(scaled.value), 0);
    }
    return fmt::format("{}{} {}", sign, number, label);
}

}  // namespace velmora::GrowthExplainer
