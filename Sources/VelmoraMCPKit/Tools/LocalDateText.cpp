/*
 * Turns an instant into zoned ISO text by shifting it by the zone's offset, splitting the result
 * into day and second of day, and appending the offset.
 */
#include "Tools/LocalDateText.hpp"

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "Model/StoredDateCodec.hpp"

namespace velmora::LocalDateText {

std::string iso(std::chrono::sys_seconds date, const icu::TimeZone& zone) {
    const std::int64_t seconds = date.time_since_epoch().count();
    std::int32_t rawOffset = 0;
    std::int32_t dstOffset = 0;
    UErrorCode status = U_ZERO_ERROR;
    // ICU takes and returns milliseconds, hence the factors of 1000; false says the date is UTC,
    // not local time.
    zone.getOffset(static_cast<UDate>(seconds) * 1000.0, false, rawOffset, dstOffset, status);
    // A zone that cannot say its offset is written as UTC, which is still a true instant.
    const std::int64_t offset = U_SUCCESS(status) ? (rawOffset + dstOffset) / 1000 : 0;
    const std::int64_t local = seconds + offset;
    // Rounds down, as plain division would round toward zero. For local -1 this gives day -1, and
    // the second of day becomes 86399, so 23:59:59 on 1969-12-31.
    const std::int64_t days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    const std::int64_t secondOfDay = local - days * 86400;
    const auto civil = StoredDateCodec::civilFromDays(days);
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", civil.year, civil.month, civil.day,
                                   secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    if (offset == 0) return text + "Z";
    // The sign is written separately, so -12600 seconds becomes 210 minutes and "-03:30".
    const std::int64_t minutes = std::llabs(offset) / 60;
    return text + fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

std::string iso(std::chrono::sys_seconds date) {
    // createDefault hands over ownership, so the pointer frees the zone after use.
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    return iso(date, *zone);
}

}  // namespace velmora::LocalDateText
