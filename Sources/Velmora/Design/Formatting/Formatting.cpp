// The views' formatting helpers over the core's byte formatter.
#include "Design/Formatting/Formatting.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>

#include "Model/ByteUnits.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora {

namespace {

// Turns byte counts, counts, shares, paths and dates into display text, and picks round tick
// values for byte axes. The byte formatters scale a value first and then use the resulting unit as
// an index into unitLabels, which figuresHeldToUnits also searches to recognise units in finished
// text. Paths lose their private prefix before the home folder is compared and shortened.
constexpr int terabytes = 4;
// The order is fixed by the unit indexes: terabytes must stay the position of "TB".
const char* const unitLabels[] = {"B", "KB", "MB", "GB", "TB", "PB"};

}  // namespace

std::string formatBytes(std::int64_t bytes) {
    return ByteUnits::format(bytes, " ");
}

std::string formatBytesCompact(std::int64_t bytes) {
    // One decimal below 100, none from there on. Scaling and printing share this rule, so both
    // work with the same precision.
    const auto digits = [](double value) { return std::fabs(value) < 100 ? 1 : 0; };
    const auto scaled = ByteUnits::scale(static_cast<double>(bytes), terabytes, digits);
    // Plain bytes print from the integer, so 512 gives "512B" with no decimal.
    if (scaled.unit == 0) {
        return std::to_string(bytes) + "B";
    }
    return ByteUnits::decimal(scaled.value, digits(scaled.value)) + unitLabels[scaled.unit];
}

std::string formatBytesAxis(std::int64_t bytes) {
    const auto scaled = ByteUnits::scale(static_cast<double>(bytes), terabytes, [](double) { return 1; });
    // Rounding comes before the whole-number test so that the test sees the figure as printed:
    // 2.04 becomes 2 and loses its decimal, 2.06 becomes 2.1.
    const double rounded = std::round(scaled.value * 10) / 10;
    const bool whole = rounded == std::floor(rounded);
    return ByteUnits::decimal(rounded, whole ? 0 : 1) + " " + unitLabels[scaled.unit];
}

std::vector<double> niceByteTicks(double maxValue, int count) {
    // Written as a negation so that NaN also ends here.
    if (!(maxValue > 0) || count < 1) {
        return {0};
    }
    // The last test that holds wins, so the scale is the largest power of 1000 up to 1e12 that
    // does not exceed maxValue, or 1 below 1000.
    double scale = 1;
    if (maxValue >= 1000) scale = 1e3;
    if (maxValue / 1e3 >= 1000) scale = 1e6;
    if (maxValue / 1e6 >= 1000) scale = 1e9;
    if (maxValue / 1e9 >= 1000) scale = 1e12;
    // For 7e9 and a count of 4, raw is 1.75 and magnitude 1; the first factor to reach raw is 2,
    // so the ticks are 0, 2e9, 4e9, 6e9 and 8e9.
    const double raw = maxValue / scale / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * magnitude;
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (factor * magnitude >= raw) {
            step = factor * magnitude;
            break;
        }
    }
    std::vector<double> ticks;
    // Gives count + 1 ticks, zero included. Multiplying by i avoids the rounding error that
    // repeated adding would build up.
    for (int i = 0; i <= count; ++i) {
        ticks.push_back(i * step * scale);
    }
    return ticks;
}

std::int64_t byteCount(double value) {
    if (!std::isfinite(value) || value <= 0) return 0;
    // 2^63 is the first double past the range.
    if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    // The checks above keep this cast in range; a fraction is dropped, so 0.9 gives 0.
    return static_cast<std::int64_t>(value);
}

std::string formatCount(std::int64_t count) {
    return L10n::grouped(count);
}

std::string formatShare(double percent, int digits) {
    // The value is already a percentage: 12.5 with one digit gives "12.5%". NaN and infinity count
    // as 0.
    if (!std::isfinite(percent)) percent = 0;
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, percent, std::chars_format::fixed, std::max(digits, 0));
    // Fixed notation writes out every digit, so a huge value or many decimals can overrun the
    // buffer; to_chars then reports an error.
    if (written.ec != std::errc()) return "0%";
    return std::string(text, written.ptr) + "%";
}

std::string figuresHeldToUnits(const std::string& text) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    std::string held;
    held.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Only a space right after a digit can be replaced, and the whole run of letters after it
        // must be a unit: "3 GB" is held together, "3 GBs" is not.
        if (text[at] == ' ' && at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9') {
            std::size_t end = at + 1;
            while (end < text.size() && isLetter(text[end])) ++end;
            const std::string_view word(text.data() + at + 1, end - at - 1);
            if (std::find(std::begin(unitLabels), std::end(unitLabels), word) != std::end(unitLabels)) {
                held += "\xC2\xA0";
                // Just the space is consumed; the unit's letters are copied by the following
                // rounds.
                continue;
            }
        }
        held += text[at];
    }
    return held;
}

std::string withoutPrivatePrefix(const std::string& path, const PlatformPathRules& rules) {
    for (const std::string& shortName : rules.privateFoldedPrefixes) {
        const std::string full = "/private" + shortName;
        // The added "/" keeps the match to whole components: with "/var" listed,
        // "/private/var/log" becomes "/var/log" but "/private/various" stays.
        if (path == full || path.starts_with(full + "/")) {
            return shortName + path.substr(full.size());
        }
    }
    return path;
}

std::string abbreviateHome(const std::string& path, const std::string& home, const PlatformPathRules& rules) {
    // Both sides are folded, so a path and a home spelled differently still match.
    const std::string q = withoutPrivatePrefix(path, rules);
    const std::string h = withoutPrivatePrefix(home, rules);
    if (q == h) {
        return "~";
    }
    // A home of "/" shortens nothing below it, and the slash keeps "/home/ab" from matching
    // "/home/a".
    if (h != "/" && q.starts_with(h + "/")) {
        return "~" + VisibleName::of(q.substr(h.size()));
    }
    return VisibleName::of(q);
}

std::string abbreviateHome(const std::string& path) {
    return abbreviateHome(path, HomeFolder::path());
}

std::string formatShortDate(Date date, const Calendar& calendar, const std::string& locale) {
    return DateText::localized(date, "MMMddjjmm", calendar, locale);
}

std::string formatShortDate(Date date) {
    // The locale is fixed at first use, as the system's at that time.
    static const std::string locale = DateText::systemLocale();
    // Unlike the locale, the calendar is asked for on each call.
    return formatShortDate(date, Calendar::system(), locale);
}

}  // namespace velmora
