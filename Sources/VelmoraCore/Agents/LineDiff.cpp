// The bounded longest-common-subsequence line diff.
#include "Agents/LineDiff.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace velmora::LineDiff {

// Only the one empty piece after a final line feed is dropped: "a\n\nb\n" gives a, an empty line
// and b, and "\n" gives one empty line. "a" and "a\n" therefore yield the same lines and show no
// difference.
std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> result;
    if (text.empty()) return result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            result.emplace_back(text.substr(start));
            break;
        }
        result.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (!result.empty() && result.back().empty()) result.pop_back();
    return result;
}

std::vector<DiffLine> diff(std::string_view oldText, std::string_view newText) {
    const auto a = lines(oldText);
    const auto b = lines(newText);
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    std::vector<DiffLine> rows;
    rows.reserve(n + m);
    // Both limits are inclusive: 2000 by 2000 lines is exactly 4,000,000 cells and still compared,
    // while 4000 by 1001 takes the fallback.
    if (n > maxLines || m > maxLines || n * m > maxCells) {
        for (const auto& line : a) rows.push_back({DiffLine::Kind::removed, line});
        for (const auto& line : b) rows.push_back({DiffLine::Kind::added, line});
        return rows;
    }
    // Lines become numbers first, so the table's inner loop compares integers.
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    // `emplace` leaves a known line's number alone, so x, y, x become 0, 1, 0. The map's keys are
    // views into `a` and `b`, which must stay unchanged while it is in use.
    auto number = [&](const std::string& line) {
        return numbers.emplace(line, static_cast<std::uint32_t>(numbers.size())).first->second;
    };
    std::vector<std::uint32_t> x(n);
    std::vector<std::uint32_t> y(m);
    for (std::size_t k = 0; k < n; ++k) x[k] = number(a[k]);
    for (std::size_t k = 0; k < m; ++k) y[k] = number(b[k]);
    // Counts fit 16 bits (at most 4000), which keeps the largest table at 8 MB.
    const std::size_t width = m + 1;
    // Cell (i, j) holds the length of the longest common subsequence of `a` from i and `b` from j.
    // The extra row and column stay zero for an exhausted side.
    std::vector<std::uint16_t> table((n + 1) * width, 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return table[i * width + j]; };
    // Filled from the end, because each cell needs its neighbours at i + 1 and j + 1; the walk
    // below can then run forwards.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            at(i, j) = x[i] == y[j] ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                    : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    // Skips whichever line keeps the longer common rest. For old A, B and new B, C, dropping A
    // keeps 1 common line and taking B first keeps 0, so the rows are removed A, same B, added C.
    while (i < n && j < m) {
        if (x[i] == y[j]) {
            rows.push_back({DiffLine::Kind::same, a[i]});
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            rows.push_back({DiffLine::Kind::removed, a[i++]});
        } else {
            rows.push_back({DiffLine::Kind::added, b[j++]});
        }
    }
    // At least one side is used up by now, so at most one of these loops adds rows.
    for (; i < n; ++i) rows.push_back({DiffLine::Kind::removed, a[i]});
    for (; j < m; ++j) rows.push_back({DiffLine::Kind::added, b[j]});
    return rows;
}

}  // namespace velmora::LineDiff
