// A low-space limit as a notice reports it: a byte figure, or (from older
// settings) a percentage of the volume with its byte figure. The disk watch
// itself only makes byte limits.
#pragma once

#include <cstdint>

namespace velmora {

struct LowFreeLimit {
    enum class Kind { percent, bytes };

    Kind kind = Kind::bytes;
    double percentage = 0;  // only for percent
    std::int64_t byteCount = 0;

    static LowFreeLimit percent(double percentage, std::int64_t bytes) {
        return {Kind::percent, percentage, bytes};
    }
    static LowFreeLimit ofBytes(std::int64_t bytes) { return {Kind::bytes, 0, bytes}; }

    // The byte figure of either case.
    std::int64_t bytes() const { return byteCount; }

    bool operator==(const LowFreeLimit&) const = default;
};

}  // namespace velmora
