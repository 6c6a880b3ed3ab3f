// Where the index boot stands: opening (also the start), a slow update with
// its estimate, refused for lack of space, failed with a detail text, or ready.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct IndexBootPhase {
    enum class Kind { updating, needsSpace, failed, opening, ready };

    Kind kind = Kind::opening;
    double estimatedSeconds = 0;  // updating
    std::int64_t required = 0;    // needsSpace
    std::int64_t available = 0;   // needsSpace
    std::string detail;           // failed

    static IndexBootPhase opening() { return {}; }
    static IndexBootPhase ready() { return {Kind::ready, 0, 0, 0, {}}; }
    static IndexBootPhase updating(double estimatedSeconds) { return {Kind::updating, estimatedSeconds, 0, 0, {}}; }
    static IndexBootPhase needsSpace(std::int64_t required, std::int64_t available) {
        return {Kind::needsSpace, 0, required, available, {}};
    }
    static IndexBootPhase failed(std::string detail) { return {Kind::failed, 0, 0, 0, std::move(detail)}; }

    bool operator==(const IndexBootPhase&) const = default;

    // The plain form for the log: "updating(estimatedSeconds: 64.0)".
    std::string text() const;
};

}  // namespace velmora
