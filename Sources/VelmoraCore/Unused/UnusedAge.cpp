/*
 * Turns the time between two dates into one translated phrase, choosing the unit by a chain of day
 * limits that must be tested in ascending order.
 */
#include "Unused/UnusedAge.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "Model/L10n.hpp"

namespace velmora::UnusedAge {

std::string text(UnusedDate since, UnusedDate now) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - since).count();
    const std::int64_t days = std::max<std::int64_t>(0, seconds / 86'400);
    if (days == 0) return L10n::tr("today");
    if (days == 1) return L10n::tr("1 day");
    if (days < 60) return L10n::tr("{} days", days);
    if (days < 365) {
        // 60 days / 30.44 is cut to 1, so the minimum lifts it to 2; 364 days give 11.
        const auto months =
            std::max<std::int64_t>(2, static_cast<std::int64_t>(static_cast<double>(days) / 30.44));
        return L10n::tr("{} months", months);
    }
    if (days < 730) return L10n::tr("1 year");
    return L10n::tr("{} years", days / 365);
}

}  // namespace velmora::UnusedAge
