// The on-device model's answer to the gaps of a filter question: twelve
// optional fields, and their conversion into extra chips. The model is
// trusted only within narrow limits: a chip only for a slot no parsed chip
// holds, only when the unread words support it, and only with values in
// range (1 MB to 100 TB, dates from 1970 up to today, folders from the home
// folder or the root that never climb out with "..").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Ask/AskFileKind.hpp"
#include "Ask/AskFilterChip.hpp"
#include "Ask/AskFilterParse.hpp"
#include "Model/Category.hpp"
#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

struct AskFilterGuess {
    // The largest size a model may name: 100 TB in decimal megabytes.
    static constexpr std::int64_t maxSizeMBAllowed = 100'000'000;

    std::optional<std::int64_t> minSizeMB;  // decimal megabytes
    std::optional<std::int64_t> maxSizeMB;
    std::optional<AskFileKind> kind;
    std::optional<Category> category;
    std::optional<std::string> folder;      // "~/" for the home folder
    std::optional<std::string> addedAfter;  // yyyy-MM-dd, each date field
    std::optional<std::string> addedBefore;
    std::optional<std::string> modifiedAfter;
    std::optional<std::string> modifiedBefore;
    std::optional<std::string> openedAfter;
    std::optional<std::string> openedBefore;
    std::optional<bool> neverOpened;  // only when the words ask for never-opened files

    // The model chips (origin appleIntelligence) to show beside the parse's
    // chips, in the order made; empty when nothing passes. Never fails.
    std::vector<AskFilterChip> chips(const AskFilterParse& parse, Date now, const Calendar& calendar) const;

    // A "yyyy-MM-dd" (or "yyyy-MM") text as the first moment of that day in
    // the calendar; nothing for a malformed or impossible day, a year outside
    // 1970…9999, or a day after `now`.
    static std::optional<Date> date(const std::optional<std::string>& text, Date now,
                                    const Calendar& calendar);

    // A folder as written ("~", "~/…" or absolute, trailing "/" removed);
    // nothing for a relative name, a ".." piece, a line break or NUL.
    static std::optional<std::string> cleanFolder(const std::optional<std::string>& text);

    bool operator==(const AskFilterGuess&) const = default;
};

}  // namespace velmora
