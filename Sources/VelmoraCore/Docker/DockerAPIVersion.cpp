/*
 * Turns two dotted version texts into lists of numbers and compares them position by position, the
 * first difference deciding. Unreadable pieces become 0 instead of failing, so a comparison gives
 * an answer for malformed text too.
 */
#include "Docker/DockerAPIVersion.hpp"

#include <charconv>
#include <cstdint>
#include <vector>

#include "Docker/DockerText.hpp"

namespace velmora::DockerAPIVersion {

namespace {

std::vector<int64_t> numbers(std::string_view text) {
    std::vector<int64_t> result;
    size_t start = 0;
    while (start <= text.size()) {
        size_t dot = text.find('.', start);
        std::string_view piece = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Empty pieces add no position: "1..2" reads as 1, 2.
        if (!piece.empty()) {
            size_t run = 0;
            while (run < piece.size() && DockerText::isDigit(piece[run])) ++run;
            int64_t value = 0;
            auto [end, error] = std::from_chars(piece.data(), piece.data() + run, value);
            // A number too large for 64 bits also reads as 0.
            if (run == 0 || error != std::errc() || end != piece.data() + run) value = 0;
            result.push_back(value);
        }
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return result;
}

}  // namespace

bool isAtLeast(std::string_view a, std::string_view b) {
    const auto left = numbers(a);
    const auto right = numbers(b);
    const size_t length = std::max(left.size(), right.size());
    for (size_t i = 0; i < length; ++i) {
        const int64_t x = i < left.size() ? left[i] : 0;
        const int64_t y = i < right.size() ? right[i] : 0;
        // Numeric order matters here: "1.9" is below "1.25" because 9 < 25, while "1.41" and
        // "1.41.0" tie and return true.
        if (x != y) return x > y;
    }
    return true;
}

}  // namespace velmora::DockerAPIVersion
