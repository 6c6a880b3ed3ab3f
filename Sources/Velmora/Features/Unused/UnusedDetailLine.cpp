// The details of one unused item.
#include "Features/Unused/UnusedDetailLine.hpp"

#include <algorithm>

#include "Features/Unused/UnusedStyle.hpp"
#include "Model/L10n.hpp"

namespace velmora {

namespace {

// Turns an unused item into display rows: its signals in their given order, then the path, the
// effect of removal and, for a destructive item, a closing note. Verdicts become colour names
// here, while the caller's two functions supply the wording of paths and dates.
std::string symbolTone(UnusedVerdict verdict) {
    switch (verdict) {
        case UnusedVerdict::blocker: return "dangerText";
        case UnusedVerdict::unused: return "accentText";
        case UnusedVerdict::active:
        case UnusedVerdict::context: return "fg3";
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new verdict is not handled above.
    return "fg3";
}

}  // namespace

UnusedItemDetails UnusedItemDetails::of(const UnusedItem& item,
                                        const std::function<std::string(const std::string&)>& shortPath,
                                        const std::function<std::string(UnusedDate)>& shortDate) {
    UnusedItemDetails details;
    for (const auto& signal : item.signals) {
        UnusedSignalLine line{UnusedStyle::icon(signal.kind), symbolTone(signal.verdict), signal.detail, signal.source,
                              {}};
        if (signal.date) line.source += " \u00B7 " + shortDate(*signal.date);
        if (signal.items) {
            // The smaller count keeps the end iterator inside the list: 8 items give 5 lines, 3
            // items give 3.
            const auto shown = std::min(signal.items->size(), shownItemLines);
            line.items.assign(signal.items->begin(), signal.items->begin() + static_cast<std::ptrdiff_t>(shown));
        }
        details.signals.push_back(std::move(line));
    }
    // Identifiers that are not paths (container images) are shown as they are.
    const std::string path = item.path.starts_with('/') ? shortPath(item.path) : item.path;
    details.lines.push_back({L10n::tr("Path"), path, true, "fg2"});
    // A shell action shows its own command text; the other kinds share the fixed Trash sentence.
    if (item.suggestedAction.kind == UnusedAction::Kind::shell) {
        details.lines.push_back({L10n::tr("Runs"), item.suggestedAction.displayText(), true, "fg2"});
    } else {
        // Shown in English in every language.
        details.lines.push_back({L10n::tr("Goes to"), "the Trash, logged in History. Undo any time.", false, "fg2"});
    }
    if (item.safety == ReclaimSafety::destructive) {
        details.lines.push_back({L10n::tr("Note"), L10n::tr("Not recreated once removed."), false, "dangerText"});
    }
    return details;
}

}  // namespace velmora
