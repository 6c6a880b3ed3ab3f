#include "Model/ScanMode.hpp"

#include <array>
#include <chrono>
#include <memory>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include "Model/ScanProgressFormat.hpp"

namespace velmora {

namespace {

UDate icuDate(Date date) {
    return static_cast<UDate>(date.time_since_epoch().count()) / 1000.0;
}

std::unique_ptr<icu::TimeZone> zoneFor(const std::string& timeZone) {
    if (timeZone.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    return std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
}

icu::Locale displayLocale() {
    icu::Locale locale = icu::Locale::getDefault();
    if (std::string(locale.getVariant()) == "POSIX") locale = icu::Locale("en_US");
    return locale;
}

}  // namespace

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
    const long long n = changedFolders.value_or(0);
    const std::string folders =
        n == 1 ? std::string("1 changed folder") : ScanProgressFormat::count(n) + " changed folders";
    if (!since) return "Updated " + folders;
    const auto now =
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    return "Updated " + folders + " since " + sinceText(*since, now);
}

std::string ScanMode::sinceText(Date date, Date now, const std::string& timeZone) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = displayLocale();
    icu::GregorianCalendar calendar(zoneFor(timeZone).release(), locale, status);
    if (U_FAILURE(status)) return {};
    auto fields = [&](Date d) {
        calendar.setTime(icuDate(d), status);
        return std::array<int32_t, 3>{
            calendar.get(UCAL_ERA, status) * 100000 + calendar.get(UCAL_YEAR, status),
            calendar.get(UCAL_MONTH, status), calendar.get(UCAL_DATE, status)};
    };
    const auto a = fields(date);
    const auto b = fields(now);
    std::unique_ptr<icu::DateFormat> format;
    if (a == b) {
        format.reset(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    } else {
        const char* skeleton = a[0] == b[0] ? "MMMd" : "MMMdy";
        format.reset(icu::DateFormat::createInstanceForSkeleton(skeleton, locale, status));
    }
    if (!format || U_FAILURE(status)) return {};
    format->setTimeZone(calendar.getTimeZone());
    icu::UnicodeString text;
    format->format(icuDate(date), text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace velmora
