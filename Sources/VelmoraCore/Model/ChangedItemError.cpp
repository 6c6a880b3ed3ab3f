/*
 * Creates the refusals as exceptions that carry one finished sentence. The translation is looked
 * up when the error is made, so its text stays the same if the language changes before it is
 * shown.
 */
#include "Model/ChangedItemError.hpp"

#include "Model/L10n.hpp"

namespace velmora {

ChangedItemError ChangedItemError::notTheScannedItem() {
    return ChangedItemError(L10n::tr("It is not the item the scan found; scan again."));
}

ChangedItemError ChangedItemError::notTheScannedItemKeptAt(const std::string& place) {
    return ChangedItemError(
        L10n::tr("It is not the item the scan found; it is kept at {}; scan again.", place));
}

ChangedItemError ChangedItemError::notInTheScannedFolder() {
    return ChangedItemError(L10n::tr("The folder that held it is not the one the scan found; scan again."));
}

// The count is passed twice: the number selects the singular or plural sentence, and its grouped
// text fills the placeholder.
ChangedItemError ChangedItemError::entriesChanged(std::int64_t count) {
    return ChangedItemError(L10n::plural(count, "{} entry changed since the scan; scan again to review it.",
                                         "{} entries changed since the scan; scan again to review them.",
                                         L10n::grouped(count)));
}

}  // namespace velmora
