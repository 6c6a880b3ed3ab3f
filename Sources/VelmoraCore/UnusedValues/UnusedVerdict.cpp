/*
 * Converts verdicts to their stored names and back with plain comparisons, so unlike a positional
 * table it does not depend on the enum's order.
 */
#include "UnusedValues/UnusedVerdict.hpp"

namespace velmora {

std::string_view rawValue(UnusedVerdict verdict) {
    switch (verdict) {
        case UnusedVerdict::unused:
            return "unused";
        case UnusedVerdict::active:
            return "active";
        case UnusedVerdict::context:
            return "context";
        case UnusedVerdict::blocker:
            // Leaves the switch for the return below it, which gives the function a result on
            // every path.
            break;
    }
    return "blocker";
}

std::optional<UnusedVerdict> unusedVerdictFromRaw(std::string_view text) {
    if (text == "unused") return UnusedVerdict::unused;
    if (text == "active") return UnusedVerdict::active;
    if (text == "context") return UnusedVerdict::context;
    if (text == "blocker") return UnusedVerdict::blocker;
    return std::nullopt;
}

}  // namespace velmora
