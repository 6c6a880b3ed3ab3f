/*
 * Writes dates as fixed-width UTC text and parses that form and its shorter variants. The parser
 * moves one position through the text with two helpers and may stop after the day, the minutes or
 * the seconds.
 */
#include "Query/StoredDateCodec.hpp"

#include <fmt/format.h>

namespace velmora {

namespace {

using namespace std::chrono;

// Reads exactly `width` decimal digits at `pos`; advances `pos`.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t width) {
    // On failure pos stays where it was.
    if (pos + width > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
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
    // Rounding comes before the split into day and time, so 23:59:59.9996 carries over to
    // 00:00:00.000 of the next day. Flooring to days keeps the time part non-negative before 1970
    // too.
    const auto rounded = round<milliseconds>(date);
    const auto day = floor<days>(rounded);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> time{rounded - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count(),
                       time.subseconds().count());
}

std::optional<Date> StoredDateCodec::date(std::string_view text) {
    std::size_t pos = 0;
    const auto y = digits(text, pos, 4);
    if (!y || !expect(text, pos, '-')) return std::nullopt;
    const auto mo = digits(text, pos, 2);
    if (!mo || !expect(text, pos, '-')) return std::nullopt;
    const auto d = digits(text, pos, 2);
    if (!d) return std::nullopt;
    const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // Rejects days the calendar lacks, such as 2023-02-29.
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
    // Seconds are optional, but an hour without minutes has already failed.
    if (pos == text.size()) return result;

    if (!expect(text, pos, ':')) return std::nullopt;
    const auto s = digits(text, pos, 2);
    if (!s || *s > 59) return std::nullopt;
    result += seconds{*s};
    if (pos == text.size()) return result;

    // A point needs at least one digit after it.
    if (!expect(text, pos, '.') || pos == text.size()) return std::nullopt;
    long long micros = 0;
    long long scale = 100000;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') return std::nullopt;
        micros += (c - '0') * scale;
        // The first digit weighs 100000 microseconds, so ".5" gives 500000. After six digits scale
        // is 0: further digits are still checked but add nothing, which cuts the fraction off
        // instead of rounding it.
        scale /= 10;
    }
    return result + microseconds{micros};
}

}  // namespace velmora
