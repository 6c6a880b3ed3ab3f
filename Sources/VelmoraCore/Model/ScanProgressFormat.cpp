/*
 * Turns the figures of a scan into short display texts, without any state of its own. Grouped
 * numbers come from count, decimals from ByteUnits and wording from L10n. Long durations are
 * rounded before they are split into units, so that no text shows 60 seconds.
 */
#include "Model/ScanProgressFormat.hpp"

#include <cmath>

#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

namespace velmora::ScanProgressFormat {

namespace {

// Halves away from zero, as std::llround does.
long long nearest(double value) {
    return std::llround(value);
}

}  // namespace

std::string count(std::int64_t n) {
    return L10n::grouped(n);
}

std::string counted(std::int64_t n, std::string_view one, std::string_view many) {
    return L10n::plural(n, one, many, count(n));
}

std::string bytes(std::int64_t n) {
    return ByteUnits::format(n, " ");
}

std::string rate(double perSecond) {
    if (!std::isfinite(perSecond) || perSecond <= 0) return L10n::tr("{} a second", count(0));
    // The place value of the second significant digit: 1234 has a floored logarithm of 3, so the
    // scale is 100 and the result 1200.
    const double scale = std::pow(10.0, std::floor(std::log10(perSecond)) - 1);
    const double rounded = std::round(perSecond / scale) * scale;
    // The cast drops a fraction, so 2.5 gives 2; the minimum keeps a small positive rate such as
    // 0.3 from reading as zero.
    const auto n = std::max<long long>(1, static_cast<long long>(rounded));
    return L10n::tr("{} a second", count(n));
}

std::string duration(double seconds) {
    if (!std::isfinite(seconds)) return L10n::tr("{} s", count(0));
    if (seconds < 0.05) return L10n::tr("under 0.1 s");
    // The second test sends 9.5 and above to whole seconds: 9.7 becomes "10 s", while 9.4 stays
    // "9.4 s".
    if (seconds < 10 && nearest(seconds) < 10) {
        const double tenths = std::round(seconds * 10) / 10;
        const bool whole = std::fmod(tenths, 1.0) == 0;
        const std::string number =
            whole ? std::to_string(static_cast<long long>(tenths)) : ByteUnits::decimal(tenths, 1);
        return L10n::tr("{} s", number);
    }
    const long long n = nearest(seconds);
    if (n <= 59) return L10n::tr("{} s", n);
    if (n < 3600) {
        if (n % 60 == 0) return L10n::tr("{} min", n / 60);
        return L10n::tr("{} min {} s", n / 60, n % 60);
    }
    const long long hours = n / 3600;
    // Leftover seconds are dropped, not rounded: 3725 gives "1 h 2 min" and 3659 gives "1 h".
    const long long rest = n % 3600;
    if (rest < 60) return L10n::tr("{} h", hours);
    return L10n::tr("{} h {} min", hours, rest / 60);
}

std::string timeLeft(double seconds) {
    if (!std::isfinite(seconds) || seconds < 45) return L10n::tr("Less than a minute left");
    const long long minutes = std::max<long long>(1, nearest(seconds / 60));
    if (minutes <= 59) return L10n::tr("About {} min left", minutes);
    const long long hours = minutes / 60;
    // Rounds down to five minutes: 128 minutes give "About 2 h 5 min left".
    const long long rest = (minutes % 60) / 5 * 5;
    if (rest == 0) return L10n::tr("About {} h left", hours);
    return L10n::tr("About {} h {} min left", hours, rest);
}

std::string path(const std::string& p, const std::string& home) {
    if (p == home) return "~";
    // The slash test keeps "/Users/media" whole when the home is "/Users/me".
    if (p.size() > home.size() && p.compare(0, home.size(), home) == 0 && p[home.size()] == '/') {
        return "~" + p.substr(home.size());
    }
    return p;
}

}  // namespace velmora::ScanProgressFormat
