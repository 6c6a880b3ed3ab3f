/*
 * Converts chip origins to fixed texts and back, with toText as the single source of the
 * spellings.
 */
#include "Ask/AskFilterOrigin.hpp"

namespace velmora {

std::string_view toText(AskFilterOrigin origin) {
    switch (origin) {
        case AskFilterOrigin::parsed:
            return "parsed";
        case AskFilterOrigin::appleIntelligence:
            return "appleIntelligence";
        case AskFilterOrigin::implicit:
            break;
    }
    return "implicit";
}

// Compares exactly, so "Parsed" gives nothing. A new origin needs a place in this list as well as
// in the switch.
std::optional<AskFilterOrigin> askFilterOriginFromText(std::string_view text) {
    for (const auto origin :
         {AskFilterOrigin::parsed, AskFilterOrigin::appleIntelligence, AskFilterOrigin::implicit}) {
        if (toText(origin) == text) return origin;
    }
    return std::nullopt;
}

}  // namespace velmora
