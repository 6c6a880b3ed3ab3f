// How a reclaim run was asked to dispose of its items; stored as its text.
#pragma once

#include <optional>
#include <string_view>

namespace velmora {

enum class ReclaimMode { trash, permanent };

inline constexpr std::string_view rawValue(ReclaimMode mode) {
    return mode == ReclaimMode::permanent ? "permanent" : "trash";
}

// Exact match; any other text gives nothing.
inline std::optional<ReclaimMode> reclaimModeFromRaw(std::string_view text) {
    if (text == "trash") return ReclaimMode::trash;
    if (text == "permanent") return ReclaimMode::permanent;
    return std::nullopt;
}

}  // namespace velmora
