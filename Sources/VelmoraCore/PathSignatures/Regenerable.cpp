/*
 * Turns the three values into fixed words and back; the way back compares with toText, so letter
 * case counts and any other text gives nothing.
 */
#include "PathSignatures/Regenerable.hpp"

namespace velmora {

std::string_view toText(Regenerable value) {
    switch (value) {
        case Regenerable::yes: return "yes";
        case Regenerable::partial: return "partial";
        case Regenerable::no: return "no";
    }
    return "no";
}

std::optional<Regenerable> regenerableFromText(std::string_view text) {
    for (Regenerable value : allRegenerableCases) {
        if (toText(value) == text) return value;
    }
    return std::nullopt;
}

}  // namespace velmora
