/*
 * Turns the kind of a fallback into one phrase, filling in value or message for the kinds that
 * carry one.
 */
#include "Model/IncrementalFallback.hpp"

#include "Model/L10n.hpp"
#include "Model/ScanProgressFormat.hpp"

namespace velmora {

std::string IncrementalFallback::text() const {
    switch (kind) {
        case Kind::baseTooOld:
            // A value of 1 gives "1 day ago", 0 or 3 the "days" form. plural() looks its text up
            // in the string table; the literals returned below bypass it.
            return L10n::plural(value, "last full read was {} day ago", "last full read was {} days ago");
        case Kind::journalUnusable:
            return "change history incomplete (" + message + ")";
        case Kind::tooManyChanges:
            return ScanProgressFormat::counted(value, "{} folder changed", "{} folders changed");
        case Kind::tooManyRows:
            return ScanProgressFormat::counted(value, "over {} changed file", "over {} changed files");
        case Kind::failed:
            return message;
        case Kind::requested:
            return "full rescan requested";
        case Kind::noBaseScan:
            return "no earlier complete scan of these folders";
        case Kind::baseWithoutCursor:
            return "the earlier scan has no change history mark";
        case Kind::formatChanged:
            return "Velmora changed since the earlier scan";
        case Kind::volumeChanged:
            return "the disk's change history was reset";
        case Kind::hardLinks:
            return "hard links changed outside the changed folders";
        case Kind::rootMissing:
            return "a scanned folder moved or was removed";
        case Kind::skipListChanged:
            return "the skipped folders changed";
    }
    // Reached only if kind holds no listed enumerator. Without a default label, compilers can warn
    // when a new kind has no case.
    return message;
}

}  // namespace velmora
