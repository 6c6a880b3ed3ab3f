/*
 * Gives an age choice its display text and works out its cutoff by stepping back from now in
 * calendar units, so months and years keep their real lengths.
 */
#include "LargeFiles/LargeFileAge.hpp"

#include <cmath>

#include "Model/L10n.hpp"

namespace velmora {

std::string LargeFileAge::label() const {
    switch (value_) {
        case any:
            return L10n::tr("Any age");
        case months6:
            return L10n::tr("Older than 6 months");
        case year1:
            return L10n::tr("Older than 1 year");
        case years2:
            break;
    }
    return L10n::tr("Older than 2 years");
}

std::optional<Date> LargeFileAge::cutoff(Date now, const Calendar& calendar) const {
    if (value_ == any) return std::nullopt;
    const double moment = std::chrono::duration<double>(now.time_since_epoch()).count();
    const auto unit = value_ == months6 ? CalendarUnit::month : CalendarUnit::year;
    const int amount = value_ == months6 ? -6 : value_ == year1 ? -1 : -2;
    const auto moved = calendar.adding(unit, amount, moment);
    // A failed step gives no cutoff, the same answer as `any`. The finite check must precede
    // llround, which has no defined result for infinity or NaN.
    if (!moved || !std::isfinite(*moved)) return std::nullopt;
    return Date{std::chrono::microseconds{std::llround(*moved * 1e6)}};
}

}  // namespace velmora
