// The texts of an Unused entry row that come from its entry: the path line
// (the command that would run, a prune entry's repository, else the path with
// "~" for the home folder), the selection mark's help, the accessibility
// hint (both with the rule's sentence for a place that is never reclaimed),
// and the age of the last sign of use with its help.
#pragma once

#include <functional>
#include <string>

#include "Unused/UnusedEntry.hpp"

namespace velmora {

struct UnusedRowText {
    using ShortPath = std::function<std::string(const std::string&)>;

    std::string subtitle;
    std::string subtitleHelp;  // the entry's whole path
    std::string markHelp;      // "Click the row to select", or why it cannot be
    std::string hint;          // "Click to select", or why it cannot be
    std::string age;           // empty without a last sign of use
    std::string ageHelp;

    bool operator==(const UnusedRowText&) const = default;

    // `shortPath` shortens a path under the home folder.
    static std::string subtitleOf(const UnusedEntry& entry, const ShortPath& shortPath);
    // `shortDate` writes the date of the last use for the age's help.
    static UnusedRowText of(const UnusedEntry& entry, const ShortPath& shortPath, UnusedDate now,
                            const std::function<std::string(UnusedDate)>& shortDate);
};

}  // namespace velmora
