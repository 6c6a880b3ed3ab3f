// The one byte formatter of the system: decimal units (steps of 1000), the
// number of fraction digits chosen by magnitude, and a value that would round
// to 1000 of one unit moved up to the next unit.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class ByteUnits {
public:
    static constexpr double base = 1000.0;
    static constexpr std::int64_t kilobyte = 1000;
    static constexpr std::int64_t megabyte = 1000000;
    static constexpr std::int64_t gigabyte = 1000000000;
    static constexpr std::int64_t terabyte = 1000000000000;
    static constexpr std::array<std::string_view, 6> labels{"B", "KB", "MB", "GB", "TB", "PB"};

    struct Scaled {
        double value = 0;
        int unit = 0;  // index into labels
        bool operator==(const Scaled&) const = default;
    };

    // The locale (an ICU locale id such as "de_DE") whose decimal separator
    // decimal() uses and whose grouping L10n::grouped() uses. None by default:
    // "." and no localisation. Set once at start-up, before formatting begins.
    static std::optional<std::string> displayLocale();
    static void setDisplayLocale(std::optional<std::string> locale);

    // Decimal megabytes as bytes, as models name sizes: a negative count is 0,
    // and a count whose bytes pass the 64-bit range is the largest value (so
    // a minimum of it matches no file).
    static std::int64_t fromMegabytes(std::int64_t count);

    // "1.54 KB": the size text of a byte count; `separator` goes between the
    // number and the unit (callers pass one blank).
    static std::string format(std::int64_t bytes, std::string_view separator = " ");

    // "+1.50 GB", "+0 B", "-250 MB": "+" for zero and positive counts, "-" for
    // negative ones, then the magnitude as format() writes it with one blank.
    static std::string formatSigned(std::int64_t bytes);

    // The value with exactly `digits` fraction digits, no grouping, in the
    // display locale's decimal separator (none while English is forced).
    static std::string decimal(double value, int digits);

    // 1 from a magnitude of 100 on, else 2.
    static int standardFractionDigits(double value);

    // The value scaled into the largest unit not above `maxUnit` that keeps its
    // magnitude below 1000, with the carry test of format() where the unit may
    // still grow.
    static Scaled scale(double bytes, int maxUnit, const std::function<int(double)>& fractionDigits);
};

}  // namespace velmora
