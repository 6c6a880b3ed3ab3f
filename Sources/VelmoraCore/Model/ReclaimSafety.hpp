// The safety tier of reclaiming a location, stored and sent as its raw text.
#pragma once

#include <optional>
#include <string_view>

namespace velmora {

enum class ReclaimSafety { auto_, confirm, destructive };

inline constexpr std::string_view rawValue(ReclaimSafety safety) {
    switch (safety) {
        case ReclaimSafety::auto_:
            return "auto";
        case ReclaimSafety::confirm:
            return "confirm";
        case ReclaimSafety::destructive:
            break;
    }
    return "destructive";
}

// Exact, case-sensitive match of one raw text; anything else gives nothing.
inline std::optional<ReclaimSafety> reclaimSafetyFromRaw(std::string_view text) {
    if (text == "auto") return ReclaimSafety::auto_;
    if (text == "confirm") return ReclaimSafety::confirm;
    if (text == "destructive") return ReclaimSafety::destructive;
    return std::nullopt;
}

}  // namespace velmora
