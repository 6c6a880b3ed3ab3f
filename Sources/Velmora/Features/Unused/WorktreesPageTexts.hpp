// The stale worktrees page's own texts: each tab's tile line, strip symbol,
// one-line explanation and two styled paragraphs, the census and its help,
// a row's action button, and the rows of the removal-rule popover.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Unused/UnusedEntry.hpp"
#include "Unused/WorktreeCensus.hpp"
#include "Unused/WorktreeTab.hpp"
#include "UnusedValues/UnusedThresholds.hpp"

namespace velmora {

struct WorktreesPageTexts {
    // The one button a row offers, if any.
    struct Action {
        enum class Kind { keep, unkeep, unlockAndRemove };
        Kind kind = Kind::keep;
        std::string title;
        std::string help;
        bool operator==(const Action&) const = default;
    };

    // A row of the removal-rule popover; a row without a symbol is a
    // separator, one with only a title an eyebrow.
    struct RuleRow {
        std::string symbol;
        std::string title;
        std::string detail;
        std::string color;  // the eyebrow's theme colour
        bool operator==(const RuleRow&) const = default;
    };

    // "2 merged and clean · 1.2 GB" (never translated), "1 kept worktree · 300 MB",
    // "3 kept as they are".
    static std::string tabLine(WorktreeTab tab, std::int64_t count, std::int64_t bytes);
    static std::string stripSymbol(WorktreeTab tab);
    static std::string explainLine(WorktreeTab tab);
    // The two paragraphs as styled text: bold and code spans from the fixed
    // texts, everything else escaped.
    static std::vector<std::string> explainDetail(WorktreeTab tab);
    // "**bold**" and "`code`" as styled text, every other character escaped.
    static std::string styled(const std::string& text);

    // "1,000 checked in 1000 repos"; empty without a census.
    static std::string censusText(const std::optional<WorktreeCensus>& census);
    // "3 under 20 MB not shown", empty when none were left out.
    static std::string censusHelp(const std::optional<WorktreeCensus>& census);

    static std::optional<Action> action(const UnusedEntry& entry);

    // The popover's rows with the thresholds' idle days.
    static std::vector<RuleRow> ruleRows(const UnusedThresholds& thresholds);
};

}  // namespace velmora
