/*
 * Measures how much of a cleaned path has grown back, decides whether that is worth showing, and
 * builds the short texts for it. `line` joins `size` and `day`, and `size` picks its decimals from
 * the scaled value.
 */
#include "Ledger/Regrowth.hpp"

#include <cmath>

#include <fmt/format.h>

#include "Model/ByteUnits.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"

namespace velmora {

namespace {

// One decimal below 10, whole numbers from there on (halves away from zero).
int digitsFor(double value) {
    return std::fabs(value) < 10.0 ? 1 : 0;
}

double rounded(double value, int digits) {
    const double factor = digits == 1 ? 10.0 : 1.0;
    return std::round(value * factor) / factor;
}

}  // namespace

// With 3 GB now and 1 GB left after the run, 2 GB came back. A path smaller than what was left
// gives 0.
std::int64_t Regrowth::cameBackBytes() const {
    const std::int64_t back = sizeNowBytes - remainingBytes;
    return back > 0 ? back : 0;
}

// Both limits must hold: after removing 50 GB, 2 GB is too little, as a tenth is 5 GB.
bool Regrowth::isMeaningful(std::int64_t cameBack, std::int64_t removed) {
    const double base = removed > 0 ? static_cast<double>(removed) : 0.0;
    return cameBack >= minimumBytes && static_cast<double>(cameBack) >= minimumFraction * base;
}

std::string Regrowth::line(std::int64_t cameBack, Date since, Date now, const Calendar& calendar) {
    return "Came back " + size(cameBack) + " since " + day(since, now, calendar);
}

std::string Regrowth::shortText(std::int64_t bytes) {
    return "Came back " + size(bytes);
}

std::string Regrowth::size(std::int64_t bytes) {
    if (bytes > -1000 && bytes < 1000) return fmt::format("{} B", bytes);
    // Up to TB (unit 4), moving up once more when rounding reaches 1000.
    const auto scaled = ByteUnits::scale(static_cast<double>(bytes), 4, digitsFor);
    const double value = rounded(scaled.value, digitsFor(scaled.value));
    // The rounded value is tested too: 9.96 rounds to 10.0 and must read "10", not "10.0".
    const bool oneDecimal = std::fabs(scaled.value) < 10.0 && std::fabs(value) < 10.0;
    const std::string number = oneDecimal ? fmt::format("{:.1f}", value) : fmt::format("{:.0f}", value);
    return number + " " + std::string(ByteUnits::labels[scaled.unit]);
}

std::string Regrowth::day(Date date, Date now, const Calendar& calendar) {
    const std::string pattern =
        DateText::sameYear(date, now, calendar) ? std::string("MMM d") : L10n::tr("MMM d, yyyy");
    return DateText::pattern(date, pattern, calendar, DateText::fixedLocale);
}

}  // namespace velmora
