// What the confirmation sheet's line diff shows: every changed line, and
// runs of unchanged lines in full up to 6 long; a longer run keeps 2 lines of
// context on each side that touches a change and folds the rest into one
// "⋯ N unchanged" row. With the counts of added and removed lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Agents/DiffLine.hpp"

namespace velmora {

struct DiffRow {
    enum class Kind { line, fold };

    Kind kind = Kind::line;
    std::size_t value = 0;  // the line's index into the diff, or how many lines the fold stands for

    bool operator==(const DiffRow&) const = default;
};

struct DiffRows {
    std::vector<DiffRow> rows;
    std::size_t added = 0;
    std::size_t removed = 0;

    static constexpr std::size_t shortestFold = 7;
    static constexpr std::size_t context = 2;

    static DiffRows make(const std::vector<DiffLine>& lines);
    // "⋯ 3 unchanged".
    static std::string foldText(std::size_t count);
};

}  // namespace velmora
