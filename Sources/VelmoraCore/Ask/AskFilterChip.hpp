// One chip of an Ask question: a clause, where it came from and the words it
// was read from. A chip's identity in lists and views is its clause's slot.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Ask/AskFilterClause.hpp"
#include "Ask/AskFilterOrigin.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

struct AskFilterChip {
    AskFilterClause clause;
    AskFilterOrigin origin = AskFilterOrigin::parsed;
    // Parsed chips: their words joined by one blank; model chips: the unread
    // runs; the implicit chip: empty.
    std::string phrase;

    std::string id() const { return clause.slot(); }
    // The name of the symbol shown beside the chip ("scalemass", "calendar",
    // "eye", "doc", "folder", "square.grid.2x2").
    std::string_view systemImage() const;
    // The chip's short text ("Over 1 GB", "Added in March 2025", "In Downloads"),
    // dates in the calendar's zone and the locale (an ICU locale id).
    std::string label(const Calendar& calendar, std::string_view locale) const;

    std::size_t hashValue() const;
    bool operator==(const AskFilterChip&) const = default;
};

}  // namespace velmora
