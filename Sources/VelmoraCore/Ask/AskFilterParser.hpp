// The rule-based reader of Ask questions: "videos over 1 GB in Downloads I
// haven't opened in 6 months" becomes filter chips without any model. English
// only and deterministic: the same text, clock value and calendar give the
// same parse. Never fails; words it cannot read are kept as unparsed runs.
// Safe to call from any thread, also several at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Ask/AskFilterParse.hpp"
#include "Ask/AskFolders.hpp"
#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

struct AskFilterParser {
    // Dates are reckoned from `now` in `calendar` (its zone and first weekday).
    // Named folders ("in Documents") are those of `folders`, the running
    // system's by default.
    static AskFilterParse parse(std::string_view text, Date now, const Calendar& calendar);
    static AskFilterParse parse(std::string_view text, Date now, const Calendar& calendar,
                                const AskFolders& folders);

    // The parse, and the name of a folder the question searches in that
    // this system has none of ("library", "icloud drive"), whose words the
    // parse has read: no search can answer such a question.
    struct Reading {
        AskFilterParse parse;
        std::optional<std::string> absentFolder;
    };
    static Reading read(std::string_view text, Date now, const Calendar& calendar, const AskFolders& folders);
};

}  // namespace velmora
