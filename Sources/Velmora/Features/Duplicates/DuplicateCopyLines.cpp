/*
 * Turns one duplicate group and the user's current choice into the texts and flags of its opened
 * part. `of` walks the copies and, within each, the files, adding one line per file in that order.
 * A copy's first line carries the keep button and, if the copy is not the kept one, the bytes
 * column; its further lines leave those fields at their defaults. The closing sentences depend
 * only on the choice's mode and the platform's words.
 */
#include "Features/Duplicates/DuplicateCopyLines.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "Design/Formatting/Formatting.hpp"
#include "Duplicates/DuplicateRules.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Unused/UnusedAge.hpp"

namespace velmora {

namespace {

// The difference is what snapshots still hold after the copy goes: with 2 GB exclusive now and 5
// GB once they thin, the text names 3 GB more. Below one byte there is nothing to wait for, and
// the text only says who holds the blocks.
std::string bytesTooltip(const DuplicateCopy& copy, const PlatformWords& words) {
    const std::int64_t extra = copy.exclusiveBytesAfterSnapshots() - copy.exclusiveBytes();
    if (extra < 1) return copy.isCloneSet() ? "These clones hold their blocks once" : "Bytes only this copy holds";
    // The wording is adapted to the platform at run time, so fmt cannot check it while compiling
    // and needs the runtime wrapper. The adapted text must keep its one placeholder.
    return fmt::format(fmt::runtime(words.adapt(
                           "Frees now. Time Machine local snapshots hold {} more until macOS thins them.")),
                       ByteUnits::format(std::max<std::int64_t>(extra, 0), " "));
}

// The date added wins over the date modified, and the tooltip's word follows the same test, so the
// two always agree. With neither date both texts stay empty.
void setAge(DuplicateCopyLine& line, const DuplicateFile& file, std::chrono::system_clock::time_point now) {
    const auto date = file.addedAt ? file.addedAt : file.modifiedAt;
    if (!date) return;
    line.age = UnusedAge::text(std::chrono::time_point_cast<std::chrono::system_clock::duration>(*date), now);
    line.ageTooltip = fmt::format("{} {}", file.addedAt ? "Added" : "Modified", formatShortDate(*date));
}

}  // namespace

DuplicateCopyLines DuplicateCopyLines::of(const DuplicateGroup& group, const DuplicateChoice& choice,
                                          const std::string& home, std::chrono::system_clock::time_point now,
                                          const PlatformWords& words) {
    DuplicateCopyLines out;
    const auto stores = ModelStoreRoots::forHome(home);
    for (const auto& copy : group.copies) {
        // Decided per copy, so all files of a kept clone set are marked kept. If the choice names
        // no copy of this group, each copy is drawn as one that goes.
        const bool kept = copy.id() == choice.keep;
        for (std::size_t index = 0; index < copy.files.size(); ++index) {
            const auto& file = copy.files[index];
            DuplicateCopyLine line;
            line.copyId = copy.id();
            line.path = file.path;
            line.displayPath = abbreviateHome(file.path, home);
            line.name = VisibleName::of(file.name());
            line.allocSize = file.allocSize;
            // A clone set of three files gives three lines: the first with the keep button, the
            // other two with the clone link.
            line.first = index == 0;
            line.kept = kept;
            if (line.first) {
                line.keepSymbol = kept ? "largecircle.fill.circle" : "circle";
                line.keepTooltip = kept ? "Kept" : "Keep this copy";
                line.keptPill = kept;
                if (!kept) {
                    const std::int64_t exclusive = copy.exclusiveBytes();
                    line.showsBytes = true;
                    line.bytesText = exclusive < 1 ? "0 B" : ByteUnits::format(exclusive, " ");
                    line.bytesDim = exclusive < 1;
                    line.bytesTooltip = bytesTooltip(copy, words);
                    // A model store's copy is not planned: it stays for its tool.
                    if (const auto store = DuplicateRules::modelStoreRefusal(copy.id(), stores)) {
                        // Overwrites the texts set just above, so it has to come after them.
                        // `showsBytes` stays true, which puts "Stays" in the bytes column.
                        line.bytesText = "Stays";
                        line.bytesDim = true;
                        line.bytesTooltip = store->message();
                    }
                }
            }
            setAge(line, file, now);
            line.quickLookLabel = L10n::tr(words.adapt("Quick Look {}"), line.name);
            line.revealTooltip = words.adapt("Reveal in Finder");
            line.revealLabel = words.adapt("Reveal " + line.name + " in Finder");
            out.lines.push_back(std::move(line));
        }
    }
    // Only clone mode fills `backups`; in the other mode it stays unset and the list has no such
    // sentence to draw.
    if (choice.mode == DuplicateMode::clone) {
        out.backups = words.adapt("Time Machine sees each replaced file as new and backs it up once more.");
        out.then = words.adapt(
            "Copies become clones of the kept file and go to the Trash. Put back from Velmora's Trash page or "
            "History, not Finder.");
    } else {
        out.then = "Copies go to the Trash, logged in History. Undo any time.";
    }
    return out;
}

}  // namespace velmora
