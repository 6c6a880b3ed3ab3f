// What desktop search says about one candidate of a filter search, and the
// decision of an opened rule on it. A never-opened file counts as "not
// opened since" a date, never as opened after or between dates.
#pragma once

#include <optional>

#include "Ask/AskFilterCriteria.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct AskOpenedMatch {
    std::optional<Date> lastOpened;
    bool never = false;
    bool unknown = false;  // no usable answer: never matches

    bool matches(const AskFilterCriteria::OpenedRule& rule) const;
};

}  // namespace velmora
