/*
 * Turns byte counts into short decimal text. format and scale divide by 1000 until the value fits
 * its unit, then use the carry test to move up a value that would round to 1000. decimal writes
 * the digits with the separator of a process-wide locale. That locale is an unchanging snapshot
 * behind a mutex: setting it swaps in a new snapshot, while a reader keeps the one it took.
 */
#include "Model/ByteUnits.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

#include <fmt/format.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include "Model/L10n.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora {

namespace {

struct LocaleState {
    std::optional<std::string> name;
    std::string decimalSeparator = ".";
};

std::mutex& localeMutex() {
    static std::mutex mutex;
    return mutex;
}

// Touch the returned pointer only while holding localeMutex, because setDisplayLocale replaces it.
std::shared_ptr<const LocaleState>& localeState() {
    static std::shared_ptr<const LocaleState> state = std::make_shared<LocaleState>();
    return state;
}

// Copies the pointer under the lock. The copy keeps the snapshot alive, so callers can read it
// unlocked even if another locale is set meanwhile.
std::shared_ptr<const LocaleState> currentLocale() {
    std::lock_guard lock(localeMutex());
    return localeState();
}

std::string decimalSeparatorOf(const std::string& localeName) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(icu::Locale(localeName.c_str()), status);
    if (U_FAILURE(status)) return ".";
    const std::string separator =
        UnicodeText::utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    return separator.empty() ? "." : separator;
}

// Half away from zero; the constant is the largest double below 0.5.
double roundHalfAway(double x) {
    // Adding a plain 0.5 to 0.49999999999999994 would round to 1.0 in double arithmetic and give
    // 1; with this constant it gives 0, and 0.5 and 2.5 still become 1 and 3.
    return std::trunc(x + std::copysign(0.49999999999999994, x));
}

double roundAt(double value, int digits) {
    const double factor = std::pow(10.0, digits);
    return roundHalfAway(value * factor) / factor;
}

// With one fraction digit 999.96 rounds to 1000.0 and carries, while 999.94 rounds to 999.9 and
// stays.
bool carries(double value, int digits) {
    return std::fabs(roundAt(value, digits)) >= 1000.0;
}

}  // namespace

std::optional<std::string> ByteUnits::displayLocale() {
    return currentLocale()->name;
}

void ByteUnits::setDisplayLocale(std::optional<std::string> locale) {
    // The ICU lookup happens before the lock is taken, so readers wait only for the pointer swap.
    // The separator must be read before the name is moved away.
    auto state = std::make_shared<LocaleState>();
    if (locale) state->decimalSeparator = decimalSeparatorOf(*locale);
    state->name = std::move(locale);
    std::lock_guard lock(localeMutex());
    localeState() = std::move(state);
}

std::int64_t ByteUnits::fromMegabytes(std::int64_t count) {
    if (count <= 0) return 0;
    // Compares by division because the multiplication itself could overflow, which is undefined
    // for signed integers. The largest count that passes is 9223372036854.
    if (count > std::numeric_limits<std::int64_t>::max() / megabyte)
        return std::numeric_limits<std::int64_t>::max();
    return count * megabyte;
}

std::string ByteUnits::format(std::int64_t bytes, std::string_view separator) {
    double v = static_cast<double>(bytes);
    if (std::fabs(v) < base) return fmt::format("{}{}B", bytes, separator);
    v /= base;
    int unit = 1;
    // Stops at TB, so 1.5 quadrillion bytes read "1500.0 TB".
    while (std::fabs(v) >= base && unit < 4) {
        v /= base;
        ++unit;
    }
    // 999960 bytes are 999.96 KB, which would print as "1000.0 KB"; moved up, they read "1.00 MB".
    // The digits are chosen again afterwards because the value is now small.
    if (unit < 4 && carries(v, standardFractionDigits(v))) {
        v /= base;
        ++unit;
    }
    return fmt::format("{}{}{}", decimal(v, standardFractionDigits(v)), separator, labels[unit]);
}

std::string ByteUnits::formatSigned(std::int64_t bytes) {
    if (bytes >= 0) return "+" + format(bytes, " ");
    // The magnitude of the most negative count does not fit; one byte less does.
    const std::int64_t magnitude = bytes == INT64_MIN ? INT64_MAX : -bytes;
    return "-" + format(magnitude, " ");
}

std::string ByteUnits::decimal(double value, int digits) {
    // fmt rejects a negative precision with an exception, so such a request is treated as no
    // fraction digits.
    digits = std::max(digits, 0);
    // fmt writes "." whatever the C library's numeric locale is; the display
    // locale's separator replaces it below.
    std::string text = fmt::format("{:.{}f}", value, digits);
    if (L10n::forceEnglish()) return text;
    const auto locale = currentLocale();
    if (locale->decimalSeparator != ".") {
        if (auto dot = text.find('.'); dot != std::string::npos)
            text.replace(dot, 1, locale->decimalSeparator);
    }
    return text;
}

int ByteUnits::standardFractionDigits(double value) {
    return std::fabs(value) >= 100.0 ? 1 : 2;
}

ByteUnits::Scaled ByteUnits::scale(double bytes, int maxUnit,
                                   const std::function<int(double)>& fractionDigits) {
    double v = bytes;
    if (std::fabs(v) < base || maxUnit <= 0) return {v, 0};
    v /= base;
    int unit = 1;
    while (true) {
        if (std::fabs(v) >= base && maxUnit >= unit + 1) {
            // PB is the last label, so this step returns at once: 2.5e18 bytes with maxUnit 5 give
            // 2500 PB.
            if (unit == 4) return {v / base, 5};
            v /= base;
            ++unit;
            continue;
        }
        // Carries only where a larger unit is allowed. With one fraction digit, 999960 bytes
        // become 0.99996 MB for maxUnit 2 but stay 999.96 KB for maxUnit 1.
        if (std::fabs(v) < base && maxUnit >= unit + 1 && carries(v, fractionDigits(v)))
            return {v / base, unit + 1};
        return {v, unit};
    }
}

}  // namespace velmora
