// A safety tier's pill: the tier's stored name and its tone ("ok", "warn",
// "danger"); a text that is no tier reads as "confirm".
#pragma once

#include <string>

#include <QVariantMap>

namespace velmora {

struct SafetyTierPill {
    std::string text;
    std::string tone;
    bool operator==(const SafetyTierPill&) const = default;

    static SafetyTierPill of(const std::string& storedSafety);
    // {text, tone} for QML.
    QVariantMap map() const;
};

}  // namespace velmora
