// The derived texts of an Unused entry row.
#include "Features/Unused/UnusedRowText.hpp"

#include "Features/Unused/WorktreeEntryDetails.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Unused/UnusedAge.hpp"

namespace velmora {

// Works out the wording of an entry row from its state, with `of` filling every field and
// subtitleOf choosing the path line. Shortening paths and writing dates are left to the functions
// passed in, so the caller decides both formats.
std::string UnusedRowText::subtitleOf(const UnusedEntry& entry, const ShortPath& shortPath) {
    // A shell action wins over the role, so even a prune entry shows its command if its item has
    // one.
    if (const auto item = entry.item(); item && item->suggestedAction.kind == UnusedAction::Kind::shell) {
        return item->suggestedAction.displayText();
    }
    if (entry.role == UnusedEntry::Role::prune) return shortPath(worktreePathForPrune(entry));
    return shortPath(entry.path);
}

UnusedRowText UnusedRowText::of(const UnusedEntry& entry, const ShortPath& shortPath, UnusedDate now,
                                const std::function<std::string(UnusedDate)>& shortDate) {
    UnusedRowText text;
    text.subtitle = subtitleOf(entry, shortPath);
    text.subtitleHelp = VisibleName::of(entry.path);
    // The order matters: a selectable entry never shows a reason, and a never-reclaimed sentence
    // goes before any blocker label.
    if (entry.isSelectable) {
        text.markHelp = L10n::tr("Click the row to select");
        text.hint = "Click to select";
    } else if (entry.neverReclaimed) {
        text.markHelp = L10n::tr("Not selectable: {}", *entry.neverReclaimed);
        text.hint = *entry.neverReclaimed;
    } else {
        // Only the first label is told. Without one, the help ends in "kept" and the hint says
        // "Not selectable".
        const auto labels = entry.blockerLabels();
        text.markHelp = L10n::tr("Not selectable: {}", labels.empty() ? L10n::tr("kept") : labels.front());
        text.hint = labels.empty() ? L10n::tr("Not selectable") : labels.front();
    }
    if (entry.lastUsed) {
        text.age = UnusedAge::text(*entry.lastUsed, now);
        text.ageHelp = L10n::tr("Last sign of use {}", shortDate(*entry.lastUsed));
    }
    return text;
}

}  // namespace velmora
