// The forecast's texts; the full date in the locale's own "MMM d" form.
#include "DiskWatch/DiskForecastCopy.hpp"

#include <fmt/format.h>

#include "Model/DateText.hpp"
#include "Model/L10n.hpp"
#include "Model/ShortBytes.hpp"

namespace velmora::DiskForecastCopy {

namespace {

// "MMMd" names the wanted fields only; their order and punctuation come from the locale.
std::string fullDate(const DiskForecast& forecast, const Calendar& calendar, std::string_view locale) {
    return DateText::localized(forecast.fullDate, "MMMd", calendar, locale);
}

}  // namespace

// Below one day the text names no date: 0.9 days reads "within a day", exactly 1 already shows the
// date. menuLine and notificationSentence test the same limit, so a change here belongs in all
// three.
std::string label(const DiskForecast& forecast, const Calendar& calendar, std::string_view locale) {
    if (forecast.daysToFull < 1) return L10n::tr("Full within a day");
    return L10n::tr("Full around {}", fullDate(forecast, calendar, locale));
}

std::string menuLine(const DiskForecast& forecast, const Calendar& calendar, std::string_view locale) {
    if (forecast.daysToFull < 1) return L10n::tr("At this pace, full within a day");
    return L10n::tr("At this pace, full around {}", fullDate(forecast, calendar, locale));
}

std::string notificationSentence(const DiskForecast& forecast, const Calendar& calendar, std::string_view locale) {
    if (forecast.daysToFull < 1) return L10n::tr("Full within a day at this pace.");
    return L10n::tr("Full around {} at this pace.", fullDate(forecast, calendar, locale));
}

std::string detail(const DiskForecast& forecast) {
    // Only a basis of exactly 1 takes the singular.
    const std::string basis =
        forecast.basisDays == 1 ? std::string("1 day") : fmt::format("{} days", forecast.basisDays);
    // Copied into a string because word returns a view of constant text. The letter arithmetic
    // needs a first character from a to z, which holds for every word it returns: "low" becomes
    // "Low".
    std::string level(DiskForecast::word(forecast.confidence));
    level[0] = static_cast<char>(level[0] - 'a' + 'A');
    return L10n::tr("Estimate from {} of samples, about {} a day. {} confidence.", basis,
                    GrowthExplainer::shortBytes(forecast.bytesPerDay), level);
}

}  // namespace velmora::DiskForecastCopy
