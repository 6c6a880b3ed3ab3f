// The rule-based reader of Ask questions: "videos over 1 GB in Downloads I
// haven't opened in 6 months" becomes filter chips without any model. English
// only and deterministic: the same text, clock value and calendar give the
// same parse. Never fails; words it cannot read are kept as unparsed runs.
// Safe to call from any thread, also several at once.
#pragma once

#include <string_view>

#include "Ask/AskFilterParse.hpp"
#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

struct AskFilterParser {
    // Dates are reckoned from `now` in `calendar` (its zone and first weekday).
    static AskFilterParse parse(std::string_view text, Date now, const Calendar& calendar);
};

}  // namespace velmora
