// The texts and figures the Unused home draws, built here so that they are
// tested as tables: the notes card's rows, the two-signal rule's rows from
// the thresholds, a kind row's check box, pill and counts, the kind icons,
// and the hero's and the selection bar's count lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Model/PlatformWords.hpp"
#include "Unused/UnusedCatalog.hpp"
#include "Unused/UnusedKindGroup.hpp"
#include "Unused/UnusedSelection.hpp"
#include "Unused/UnusedSourceNote.hpp"
#include "UnusedValues/UnusedThresholds.hpp"

namespace velmora {

// One row of the notes card: the status pill and the note's own message.
struct UnusedNoteRow {
    std::string pill;
    std::string tone;
    std::string message;
    bool operator==(const UnusedNoteRow&) const = default;
};

// One row of the two-signal rule popover. A rule that cannot apply on this
// system is drawn dimmed, its line saying why in place of the rule.
struct UnusedRuleRow {
    std::string symbol;
    std::string title;
    std::string line;
    bool applies = true;
    bool operator==(const UnusedRuleRow&) const = default;
};

// The paragraph under the rule rows, and a dimmed line naming the part of it
// that cannot apply on this system (empty where all of it applies).
struct UnusedRuleFooter {
    std::string paragraph;
    std::string notHere;
    bool operator==(const UnusedRuleFooter&) const = default;
};

// What one kind row of the home shows.
struct UnusedKindRowFigures {
    UnusedKindGroup group = UnusedKindGroup::documents;
    std::string name;
    std::string line;
    UnusedSelection::CheckState state = UnusedSelection::CheckState::none;
    bool boxEnabled = false;
    double boxOpacity = 1.0;
    std::string boxHelp;
    std::string boxLabel;  // for assistive technologies
    std::string boxValue;  // "checked", "mixed" or "unchecked"
    std::string openLabel;
    std::optional<std::string> selectedPill;
    std::string count;
    std::string size;
    bool operator==(const UnusedKindRowFigures&) const = default;
};

namespace UnusedHomeTexts {

// One row per distinct note, in order.
std::vector<UnusedNoteRow> noteRows(const std::vector<UnusedSourceNote>& notes,
                                    const PlatformWords& words = PlatformWords::system());
// The six rule rows, in kind-group order (downloads and documents share
// one); on Linux those of simulators, apps, the files' "not opened" and
// device backups do not apply.
std::vector<UnusedRuleRow> ruleRows(const UnusedThresholds& thresholds,
                                    const PlatformWords& words = PlatformWords::system());
UnusedRuleFooter ruleFooter(const PlatformWords& words = PlatformWords::system());
UnusedKindRowFigures kindRow(const UnusedSelection& selection, const UnusedCatalog::Group& group,
                             const UnusedThresholds& thresholds = UnusedThresholds::standard());

// The group's symbol and its colour ("#RRGGBB").
std::string kindSymbol(UnusedKindGroup group);
std::string kindColor(UnusedKindGroup group);

// "1,234 items in 3 kinds".
std::string heroCounts(const UnusedCatalog& catalog);
// "· 1,000 selected across 2 kinds".
std::string selectionCounts(const UnusedSelection::Summary& summary);
// A byte figure as the section writes it: "1.23 GB", "999 B".
std::string bytes(std::int64_t bytes);

}  // namespace UnusedHomeTexts

}  // namespace velmora
