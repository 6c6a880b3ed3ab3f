// The index's one date form: UTC text "yyyy-MM-dd HH:mm:ss.SSS" (23
// characters, every field zero-padded), so comparing two stored texts byte by
// byte orders them in time. Every date column is written with `text` and read
// back with `epochSeconds` (row loops, straight from the column's bytes) or
// `date`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Model/Date.hpp"

namespace velmora {

class StoredDateCodec {
public:
    struct CivilDay {
        std::int64_t year = 1970;
        int month = 1;
        int day = 1;
        bool operator==(const CivilDay&) const = default;
    };

    // The 23-character text, milliseconds rounded half up (also before 1970).
    // Dates before 0001-01-01 are written as the distant past, dates from
    // 10000-01-01 on as "9999-12-31 23:59:59.999", so every text keeps its
    // form and its place in the order. Never fails.
    static std::string text(Date date);
    // The same text written to `out`, which holds `textLength` characters
    // (nothing else is written: no terminating zero).
    static void write(Date date, char* out);
    static constexpr std::size_t textLength = 23;

    // Seconds since 1970 of a stored text handed over as raw column bytes (a
    // null pointer counts as empty). The stored form and its 19-character
    // form without milliseconds (blank or "T" between day and time) of the
    // years 1583 to 9999 are read with integer arithmetic only; a day past the
    // month's end and an hour, minute or second past its range count on.
    // Everything else goes through `date`. Nothing when no date is found.
    static std::optional<double> epochSeconds(const char* bytes, std::size_t count);
    static std::optional<double> epochSeconds(std::string_view text) {
        return epochSeconds(text.data(), text.size());
    }

    // The general reading: "yyyy-MM-dd", optionally followed by " " or "T"
    // and "HH:mm", ":ss" and a fraction of any length, with every field in
    // its range. Nothing when the text is not such a date.
    static std::optional<Date> date(std::string_view text);

    // The text of the platform's distant past (0001-01-01 00:00:00.000): a
    // modification date not after it means the file system gave none.
    static const std::string& distantPastText();
    // The text every date from the year 10000 on is written as.
    static constexpr std::string_view latestText = "9999-12-31 23:59:59.999";

    // Days since 1970-01-01 of a day of the proleptic Gregorian calendar
    // (negative before it), and back.
    static std::int64_t daysFromCivil(std::int64_t year, int month, int day);
    static CivilDay civilFromDays(std::int64_t days);
};

}  // namespace velmora
