// A safety tier's pill.
#include "Design/Components/SafetyTierPill.hpp"

#include <QString>

#include "Design/Components/SafetyTier.hpp"

namespace velmora {

SafetyTierPill SafetyTierPill::of(const std::string& storedSafety) {
    // The fallback comes before both fields are derived, so name and tone agree: an unknown text
    // gives "confirm" with "warn", and the unknown text itself is not shown.
    const SafetyTier tier = SafetyTiers::fromRaw(storedSafety).value_or(SafetyTier::confirm);
    const char* tone = tier == SafetyTier::autoTier ? "ok" : tier == SafetyTier::confirm ? "warn" : "danger";
    return {std::string(SafetyTiers::rawValue(tier)), tone};
}

QVariantMap SafetyTierPill::map() const {
    return {{QStringLiteral("text"), QString::fromStdString(text)},
            {QStringLiteral("tone"), QString::fromStdString(tone)}};
}

}  // namespace velmora
