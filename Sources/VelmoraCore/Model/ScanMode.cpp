/*
 * Writes the one-line summary of a scan and converts its kind to and from text. For an incremental
 * scan, summary joins the folder count with the date text that sinceText chooses relative to the
 * present moment.
 */
#include "Model/ScanMode.hpp"

#include <chrono>

#include "Model/DateText.hpp"
#include "Model/ScanProgressFormat.hpp"

namespace velmora {

std::string_view ScanMode::rawValue(Kind kind) {
    return kind == Kind::full ? "full" : "incremental";
}

std::optional<ScanMode::Kind> ScanMode::kindFromRaw(std::string_view raw) {
    if (raw == "full") return Kind::full;
    if (raw == "incremental") return Kind::incremental;
    return std::nullopt;
}

std::string ScanMode::summary() const {
    if (kind == Kind::full) return "Full scan";
    // A missing count reads as zero, giving "0 changed folders".
    const long long n = changedFolders.value_or(0);
    const std::string folders =
        n == 1 ? std::string("1 changed folder") : ScanProgressFormat::count(n) + " changed folders";
    if (!since) return "Updated " + folders;
    const auto now =
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    return "Updated " + folders + " since " + sinceText(*since, now);
}

std::string ScanMode::sinceText(Date date, Date now, const std::string& timeZone) {
    const Calendar calendar = timeZone.empty() ? Calendar::system() : Calendar(timeZone, 1);
    // The day is tested before the year, since a date of today passes both tests. In an ICU
    // skeleton, "j" stands for the locale's preferred hour form, 12 or 24 hours.
    const char* skeleton = DateText::sameDay(date, now, calendar)    ? "jmm"
                           : DateText::sameYear(date, now, calendar) ? "MMMd"
                                                                     : "MMMdy";
    return DateText::localized(date, skeleton, calendar);
}

}  // namespace velmora
