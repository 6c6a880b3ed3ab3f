// The range of an Ask date chip: a first instant inside (inclusive) and a
// first instant after (exclusive), either of which may be open.
#pragma once

#include <cstddef>
#include <optional>

#include "Model/Date.hpp"

namespace velmora {

struct AskDateBound {
    std::optional<Date> start;  // no lower limit when absent
    std::optional<Date> end;    // no upper limit when absent

    // Not before the start and before the end; an open end admits everything.
    bool contains(Date date) const {
        return (!start || date >= *start) && (!end || date < *end);
    }

    std::size_t hashValue() const;
    bool operator==(const AskDateBound&) const = default;
};

}  // namespace velmora
