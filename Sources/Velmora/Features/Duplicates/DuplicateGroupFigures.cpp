/*
 * Computes the figures and words of one group's header row from the group, its choice and the
 * files that stay. The byte amounts come from `stays`, and the texts and the dimming are then
 * derived from those amounts, so they cannot disagree. The mode decides the menu's label, and
 * `cloneAllowed` only changes the trash tooltip.
 */
#include "Features/Duplicates/DuplicateGroupFigures.hpp"

#include <fmt/format.h>

#include "Features/Duplicates/DuplicateRowText.hpp"
#include "Model/ByteUnits.hpp"

namespace velmora {

DuplicateGroupFigures DuplicateGroupFigures::of(const DuplicateGroup& group, const DuplicateChoice& choice,
                                                bool cloneAllowed, const PlatformWords& words,
                                                const DuplicateStays& stays) {
    DuplicateGroupFigures figures;
    figures.now = stays.freeableBytes(group, choice.keep);
    // Only the part beyond `now`: 3 GB now and 5 GB after the snapshots thin leave 2 GB for later.
    figures.later = stays.freeableBytesAfterSnapshots(group, choice.keep) - figures.now;
    figures.facts = fmt::format("{} files · {} each", group.fileCount(), ByteUnits::format(group.size, " "));
    for (const auto& copy : group.copies) {
        // Plain copies are left out: a clone set of three files beside a single file counts 3, not
        // 4.
        if (copy.isCloneSet()) figures.cloneFiles += static_cast<std::int64_t>(copy.files.size());
    }
    if (figures.cloneFiles > 0) figures.clonePill = fmt::format("{} already clones", figures.cloneFiles);
    figures.bytesText = ByteUnits::format(figures.now, " ");
    figures.bytesDim = figures.now < 1;
    // Less than one byte for later counts as none, so the line is the bare word.
    figures.bytesLine = figures.later < 1 ? "frees"
                                          : fmt::format(fmt::runtime(words.adapt("+{} later")),
                                                        ByteUnits::format(figures.later, " "));
    figures.freesHelp = DuplicateRowText::freesHelp(figures.now, figures.later, words);
    figures.cloneAllowed = cloneAllowed;
    if (choice.mode == DuplicateMode::clone) {
        figures.modeSymbol = "square.on.square.dashed";
        figures.modeWord = "Clone";
        figures.modeTooltip =
            "Each copy becomes a clone of the kept file: same name and place, no extra space. The copy goes to "
            "the Trash.";
        figures.modeAccessibility = "Action: Replace with clones";
    } else {
        figures.modeSymbol = "trash";
        figures.modeWord = "Trash";
        // When cloning is not possible the tooltip also says what it would need, which explains
        // the missing option.
        figures.modeTooltip =
            cloneAllowed ? "The copies go to the Trash."
                         : words.adapt("The copies go to the Trash. Clones need every file on the kept file's APFS "
                                       "volume.");
        figures.modeAccessibility = "Action: Move copies to Trash";
    }
    return figures;
}

}  // namespace velmora
