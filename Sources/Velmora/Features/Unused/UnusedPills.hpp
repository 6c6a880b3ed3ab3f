// What the Unused section's evidence pills show: one signal (its detail with
// the kind's symbol, toned and dimmed by its verdict, its source and date as
// help) and an item's confidence. The QML draws these descriptors as they are.
#pragma once

#include <functional>
#include <string>

#include "UnusedValues/UnusedConfidence.hpp"
#include "UnusedValues/UnusedSignal.hpp"

namespace velmora {

struct UnusedPill {
    std::string text;
    std::string tone;    // a Pill tone: blue, purple, ok, warn, danger, grey
    std::string symbol;  // empty for none
    double opacity = 1.0;
    std::string help;
    bool operator==(const UnusedPill&) const = default;
};

namespace UnusedPills {

// `shortDate` writes the signal's date (the views' short date formatter).
UnusedPill signal(const UnusedSignal& signal, const std::function<std::string(UnusedDate)>& shortDate);
UnusedPill confidence(UnusedConfidence confidence);

}  // namespace UnusedPills

}  // namespace velmora
