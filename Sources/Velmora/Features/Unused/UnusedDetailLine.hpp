// One key and value line of an expanded row's details, and the descriptors
// of an unused item's details: each signal the rule weighed (its symbol in
// the verdict's colour, detail, source and date, at most five item lines),
// then the path, what removing it does and, for what cannot come back, a
// note. Tones name Theme colours; the QML repeats these as they are.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

struct UnusedDetailLine {
    std::string key;  // a localised label
    std::string value;
    bool mono = false;
    std::string tone = "fg2";  // a Theme colour name
    bool operator==(const UnusedDetailLine&) const = default;
};

struct UnusedSignalLine {
    std::string symbol;
    std::string symbolTone;  // dangerText, accentText or fg3
    std::string detail;
    std::string source;              // the source, " · " and the date when it has one
    std::vector<std::string> items;  // the first five
    bool operator==(const UnusedSignalLine&) const = default;
};

struct UnusedItemDetails {
    std::vector<UnusedSignalLine> signals;
    std::vector<UnusedDetailLine> lines;
    bool operator==(const UnusedItemDetails&) const = default;

    // `shortPath` shortens a path under the home folder; `shortDate` writes a date.
    static UnusedItemDetails of(const UnusedItem& item, const std::function<std::string(const std::string&)>& shortPath,
                                const std::function<std::string(UnusedDate)>& shortDate);
    // The most item lines a signal or a blocker shows.
    static constexpr std::size_t shownItemLines = 5;
};

}  // namespace velmora
