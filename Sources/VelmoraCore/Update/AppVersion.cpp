// Version numbers.
#include "Update/AppVersion.hpp"

#include <algorithm>
#include <charconv>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "Platform/SplitNonEmpty.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora::AppVersion {

namespace {

// The number of the piece's leading run of numeric characters. A run with a
// numeral other than the ASCII digits (a Roman numeral, Arabic-Indic digits)
// is not a decimal number here and counts 0, as does one that overflows.
std::int64_t leadingNumber(std::string_view piece) {
    const icu::UnicodeString text = UnicodeText::unicode(piece);
    std::string digits;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        if ((U_GET_GC_MASK(c) & U_GC_N_MASK) == 0) break;
        if (c < '0' || c > '9') return 0;
        digits += static_cast<char>(c);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

}  // namespace

std::vector<std::int64_t> parts(std::string_view version) {
    std::vector<std::int64_t> result;
    for (const auto piece : splitNonEmpty(version, '.')) result.push_back(leadingNumber(piece));
    return result;
}

std::strong_ordering compare(std::string_view a, std::string_view b) {
    const auto left = parts(a);
    const auto right = parts(b);
    const std::size_t count = std::max(left.size(), right.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t x = i < left.size() ? left[i] : 0;
        const std::int64_t y = i < right.size() ? right[i] : 0;
        if (x != y) return x <=> y;
    }
    return std::strong_ordering::equal;
}

}  // namespace velmora::AppVersion
