/*
 * Converts between microsecond time points and fixed-width UTC text. Writing rounds to
 * milliseconds, clamps to the years 1 to 9999 and splits the count into a day number and a time of
 * day. Reading raw bytes first tries the fixed positions and falls back to the general parser, so
 * a refusal by the fast path does not yet mean that the text is no date. The writer and the fast
 * path share one pair of day-number conversions, while the general parser relies on std::chrono.
 */
#include "Model/StoredDateCodec.hpp"

#include <limits>

namespace velmora {

namespace {

constexpr std::int64_t msPerDay = 86'400'000;
// 0001-01-01 00:00:00.000 and 10000-01-01 00:00:00.000 UTC in milliseconds.
constexpr std::int64_t firstWrittenMs = -62'135'596'800'000;
constexpr std::int64_t endWrittenMs = 253'402'300'800'000;

// Rounds toward negative infinity, where C++ division rounds toward zero: -1 ms is day -1, not day
// 0. The quotient drops by one only when there is a remainder and the signs differ.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Fills from the right, which gives the leading zeros. The value must not be negative, and digits
// beyond the width are lost.
void put(char* out, std::int64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// The text of a millisecond count within [firstWrittenMs, endWrittenMs),
// written to `out`.
void formatStored(std::int64_t ms, char* out) {
    const std::int64_t days = floorDiv(ms, msPerDay);
    // Stays within 0 to 86'399'999 because the day was floored: -1 ms is day -1 with 86'399'999
    // ms, hence 1969-12-31 23:59:59.999.
    const std::int64_t msOfDay = ms - days * msPerDay;
    const auto civil = StoredDateCodec::civilFromDays(days);
    put(&out[0], civil.year, 4);
    out[4] = '-';
    put(&out[5], civil.month, 2);
    out[7] = '-';
    put(&out[8], civil.day, 2);
    out[10] = ' ';
    put(&out[11], msOfDay / 3'600'000, 2);
    out[13] = ':';
    put(&out[14], (msOfDay / 60'000) % 60, 2);
    out[16] = ':';
    put(&out[17], (msOfDay / 1'000) % 60, 2);
    out[19] = '.';
    put(&out[20], msOfDay % 1'000, 3);
}

std::string formatStored(std::int64_t ms) {
    std::string text(StoredDateCodec::textLength, '\0');
    formatStored(ms, text.data());
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int number(const char* p, int width) {
    int value = 0;
    for (int i = 0; i < width; ++i) value = value * 10 + (p[i] - '0');
    return value;
}

// The fixed forms of the years 1583 to 9999; nothing when a test fails.
std::optional<double> fastEpochSeconds(const char* p, std::size_t count) {
    // Reads up to p[18] without a length test, so the caller must hand over at least 19 bytes.
    if (p[4] != '-' || p[7] != '-' || (p[10] != ' ' && p[10] != 'T') || p[13] != ':' || p[16] != ':')
        return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
        if (!isDigit(p[i])) return std::nullopt;
    }
    const int year = number(p, 4);
    const int month = number(p + 5, 2);
    const int day = number(p + 8, 2);
    // Day 31 passes in every month, and the day arithmetic carries it over: 2023-02-31 counts as
    // 2023-03-03.
    if (year < 1583 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    int millis = 0;
    if (count == 23) {
        if (p[19] != '.' || !isDigit(p[20]) || !isDigit(p[21]) || !isDigit(p[22])) return std::nullopt;
        millis = number(p + 20, 3);
    }
    // The time fields have no range test here, so hour 25 lands on 01:00 of the next day, whereas
    // `date` refuses it.
    const std::int64_t seconds = StoredDateCodec::daysFromCivil(year, month, day) * 86'400 +
                                 number(p + 11, 2) * 3'600 + number(p + 14, 2) * 60 + number(p + 17, 2);
    return static_cast<double>(seconds) + millis / 1000.0;
}

// Reads exactly `width` decimal digits at `pos`; advances `pos`.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t width) {
    // On failure `pos` stays where it was, as it moves only after the whole field has been read.
    if (pos + width > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += width;
    return value;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string StoredDateCodec::text(Date date) {
    std::string text(textLength, '\0');
    write(date, text.data());
    return text;
}

void StoredDateCodec::write(Date date, char* out) {
    // The test against the maximum comes before adding 500, which would otherwise overflow.
    // Flooring after the addition sends halves upward: -1500 us becomes -1 ms, -1501 us becomes -2
    // ms.
    const std::int64_t us = date.time_since_epoch().count();
    // Half a millisecond goes to the later millisecond, before 1970 too.
    const std::int64_t ms =
        us > std::numeric_limits<std::int64_t>::max() - 500 ? endWrittenMs : floorDiv(us + 500, 1000);
    // The limits are tested after rounding, so a time half a millisecond before the year 10000
    // also gets the latest text instead of a five-digit year.
    if (ms >= endWrittenMs) {
        latestText.copy(out, textLength);
    } else if (ms < firstWrittenMs) {
        distantPastText().copy(out, textLength);
    } else {
        formatStored(ms, out);
    }
}

const std::string& StoredDateCodec::distantPastText() {
    static const std::string text = formatStored(firstWrittenMs);
    return text;
}

std::optional<double> StoredDateCodec::epochSeconds(const char* bytes, std::size_t count) {
    // A null pointer skips the fast path and reaches `date` as empty text, which it refuses.
    if (bytes == nullptr) count = 0;
    if (count == 19 || count == 23) {
        if (auto seconds = fastEpochSeconds(bytes, count)) return seconds;
    }
    // Takes other lengths, years before 1583 and whatever the fast path refused.
    const auto parsed = date(std::string_view(bytes == nullptr ? "" : bytes, count));
    if (!parsed) return std::nullopt;
    return static_cast<double>(parsed->time_since_epoch().count()) / 1e6;
}

std::optional<Date> StoredDateCodec::date(std::string_view text) {
    using namespace std::chrono;
    std::size_t pos = 0;
    const auto y = digits(text, pos, 4);
    if (!y || !expect(text, pos, '-')) return std::nullopt;
    const auto mo = digits(text, pos, 2);
    if (!mo || !expect(text, pos, '-')) return std::nullopt;
    const auto d = digits(text, pos, 2);
    if (!d) return std::nullopt;
    const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // Checks the day against the real month length, so 2023-02-30 is refused here.
    if (!ymd.ok()) return std::nullopt;
    Date result{sys_days{ymd}};
    if (pos == text.size()) return result;

    if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
    ++pos;
    const auto h = digits(text, pos, 2);
    if (!h || *h > 23 || !expect(text, pos, ':')) return std::nullopt;
    const auto mi = digits(text, pos, 2);
    if (!mi || *mi > 59) return std::nullopt;
    result += hours{*h} + minutes{*mi};
    if (pos == text.size()) return result;

    if (!expect(text, pos, ':')) return std::nullopt;
    const auto s = digits(text, pos, 2);
    if (!s || *s > 59) return std::nullopt;
    result += seconds{*s};
    if (pos == text.size()) return result;

    // A point must be followed by at least one digit.
    if (!expect(text, pos, '.') || pos == text.size()) return std::nullopt;
    long long micros = 0;
    long long scale = 100000;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (!isDigit(c)) return std::nullopt;
        micros += (c - '0') * scale;
        // After six digits the scale is 0: later digits are still checked but add nothing, so
        // ".1234567" is cut to 123456 microseconds, not rounded.
        scale /= 10;
    }
    return result + microseconds{micros};
}

std::int64_t StoredDateCodec::daysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end of the year. For
    // 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135'080; 4 * 146'097 + 135'080 -
    // 719'468 gives 0.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    // Subtracting 399 floors negative years: y = -1 gives era -1 and yoe 399, so yoe stays within
    // 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * ((month + 9) % 12) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

StoredDateCodec::CivilDay StoredDateCodec::civilFromDays(std::int64_t days) {
    const std::int64_t z = days + 719'468;
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const std::int64_t doe = z - era * 146'097;
    // Takes the leap days out before dividing by 365. On the last day of an era, doe = 146'096,
    // this is 145'999 / 365 = 399; without the last term it would be 400.
    const std::int64_t yoe = (doe - doe / 1'460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month number from March = 0: doy 306 gives mp 10, which is day 1 of January, and the year
    // then goes up by one.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace velmora
