/*
 * Builds the wording and figures of the Duplicates page as plain strings and small structs, which
 * the controller converts for QML. The functions keep no state of their own: results, choices,
 * stays, refusals and the home folder come in as arguments. Wording that depends on the platform
 * passes through PlatformWords::adapt, and byte figures share one format. Parts with nothing to
 * report are left unset.
 */
#include "Features/Duplicates/DuplicatesPageTexts.hpp"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "Design/Formatting/Formatting.hpp"
#include "Features/Duplicates/DuplicateRowText.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"

namespace velmora::DuplicatesPageTexts {

namespace {

std::string bytes(std::int64_t value) { return ByteUnits::format(value, " "); }

// The parent is taken from the path text alone, without a look at the disk: /data/a/b.bin gives
// /data/a, which is then shortened against home.
std::string folderOf(const std::string& path, const std::string& home) {
    return abbreviateHome(std::filesystem::path(path).parent_path().string(), home);
}

std::string lastComponent(const std::string& path) {
    return VisibleName::of(std::filesystem::path(path).filename().string());
}

}  // namespace

// The 1 MB limit is also named in the controller's emptyMessage(), so a change to it has to reach
// both texts.
std::string headerInfo(const PlatformWords& words) {
    return words.adapt(
        "Files of 1 MB or more from your newest scan with exactly the same content: same size, then the first and "
        "last 64 KB, then a SHA-256 of the whole file. Files that are already APFS clones of each other share their "
        "blocks, so they count as one copy. \"Frees\" is what the copies really hold on disk, read from APFS, not "
        "their size; blocks a Time Machine local snapshot still holds free only once macOS thins the snapshots. "
        "Replace with clone keeps every file where it is, with its name, permissions, tags and dates, as a clone of "
        "the kept copy; the copy itself goes to the Trash. Backups such as Time Machine see the replaced file as new "
        "and copy it once more. Finder's own Put Back does not work for a replaced copy; put it back from Velmora's "
        "Trash page or History. Apps, Photos and Music libraries, git's object store, the Trash and system folders "
        "are never listed. Each file is checked again right before anything runs.");
}

Hero hero(const DuplicateSearchResult& result, const std::map<std::string, DuplicateChoice>& choices,
          const PlatformWords& words, const DuplicateStays& stays) {
    Hero hero;
    std::int64_t files = 0;
    for (const auto& group : result.groups) files += static_cast<std::int64_t>(group.fileCount());
    hero.now = stays.freeableBytes(result, choices);
    // The second total includes what is free now, so the difference is the part snapshots hold:
    // 300 MB now and 500 MB after snapshots make later 200 MB.
    hero.later = stays.freeableBytesAfterSnapshots(result, choices) - hero.now;
    hero.canFree = bytes(hero.now);
    if (hero.later >= 1) {
        // The template is adapted first and filled second, so adapt() never sees the figure. The
        // adapted text is not a compile-time constant, so fmt needs runtime(), and a wrong
        // placeholder throws instead of failing the build.
        hero.laterLine =
            fmt::format(fmt::runtime(words.adapt("+{} after snapshots thin")), bytes(hero.later));
        hero.laterHelp =
            fmt::format(fmt::runtime(words.adapt(
                            "Time Machine local snapshots still hold {} of these copies. That space frees "
                            "once macOS thins the snapshots, usually within a day.")),
                        bytes(hero.later));
    }
    hero.savingsHelp = words.adapt("What the extra copies hold on disk, read from APFS");
    hero.files = formatCount(files);
    const auto groups = static_cast<std::int64_t>(result.groups.size());
    hero.groups = formatCount(groups);
    // The space belongs to the word because number and word are separate fields. Zero groups take
    // the plural.
    hero.groupWord = groups == 1 ? " group" : " groups";
    const auto saved = result.cloneSavedBytes();
    if (saved >= 1) hero.cloneSaved = bytes(saved);
    hero.cloneHelp = words.adapt(
        "Files that are APFS clones of each other share their blocks. Finder adds each one's size, so totals count "
        "this more than once.");
    return hero;
}

Progress progress(const std::optional<DuplicateSearchProgress>& progress) {
    Progress out;
    // Before the first report there is no stage to name, so fixed texts are used and known is not
    // set.
    if (!progress) {
        out.title = "Reading the scan";
        out.loaderLabel = "Reading";
        return out;
    }
    out.known = true;
    out.title = std::string(progress->label());
    out.loaderLabel = out.title;
    out.fraction = progress->fraction();
    // Bytes are counted in the hashing stage alone, and a total of 0 gives no counter.
    if (progress->stage == DuplicateSearchProgress::Stage::hashing && progress->total >= 1) {
        out.counter = fmt::format("{} of {}", bytes(progress->done), bytes(progress->total));
    }
    return out;
}

double barWidth(double fraction, double trackWidth) {
    // The fraction is limited to 0 through 1 before scaling, and the width never drops below 6. On
    // a track of 200, 0.5 gives 100, 1.7 gives 200 and 0.01 gives 6 instead of 2.
    return std::max(6.0, trackWidth * std::clamp(fraction, 0.0, 1.0));
}

std::string groupsLine(std::int64_t groups) {
    return formatCount(groups) + (groups == 1 ? " group" : " groups");
}

std::string selectionCounts(std::int64_t files, std::int64_t groups) {
    // Before translation, one file in one group reads "· 1 copy in 1 group". A translated template
    // gets the four values in this order.
    return L10n::tr("· {} {} in {} {}", files, files == 1 ? "copy" : "copies", groups, groups == 1 ? "group" : "groups");
}

// Zero gives "0 left out", so bar() tests for an empty list before calling this.
std::string leftOutCount(std::size_t count) { return L10n::tr("{} left out", count); }

std::string holdersLine(const std::vector<DuplicatePlan::Refusal>& refusals) {
    const auto names = DuplicateRowText::holders(refusals);
    // Without a named holder there is nothing to quit, so the line stays empty. Holders A and B
    // give "Quit A, B and search again."
    if (names.empty()) return {};
    return L10n::tr("Quit {} and search again.", fmt::format("{}", fmt::join(names, ", ")));
}

std::vector<LeftOutRow> leftOutRows(const std::vector<DuplicatePlan::Refusal>& refusals, const std::string& home) {
    std::vector<LeftOutRow> rows;
    rows.reserve(refusals.size());
    for (const auto& refusal : refusals) {
        // Filled by position, so the order must match the fields of LeftOutRow: name, folder,
        // path, reason.
        rows.push_back({lastComponent(refusal.path), folderOf(refusal.path, home),
                        VisibleName::of(refusal.path), refusal.reason});
    }
    return rows;
}

SwapRow swapRow(const DuplicateLeftover& leftover, const std::string& home) {
    SwapRow row;
    row.name = VisibleName::of(leftover.name());
    // Two places are involved: folder is where the file belongs, hiddenPath is where it lies now.
    row.folder = folderOf(leftover.realPath, home);
    row.hiddenPath = VisibleName::of(leftover.path);
    // Without a default, compilers can warn when a new kind has no case; its label would stay
    // unset.
    switch (leftover.kind) {
        case DuplicateLeftover::Kind::original: row.label = "Original, clone in place"; break;
        case DuplicateLeftover::Kind::orphan: row.label = "Original, place empty"; break;
        case DuplicateLeftover::Kind::strayClone: row.label = "Leftover clone"; break;
        case DuplicateLeftover::Kind::unknown: row.label = "Not matched"; break;
    }
    // Button and help both ask putsBack() and not the kind, so they cannot disagree about what the
    // plan will do.
    row.button = leftover.putsBack() ? "Put back" : "Move to Trash";
    row.help = leftover.putsBack() ? "Opens the plan to put it back. Nothing moves until you confirm."
                                   : "Opens the plan. Nothing moves until you confirm.";
    return row;
}

std::string swapsParagraph(const PlatformWords& words) {
    return words.adapt(
        "A clone swap stopped part way (Velmora quit or the Mac lost power). The file is safe at a hidden name next "
        "to its real one. Put back moves it to its real place and the clone there, with the same bytes, to the "
        "Trash. When it cannot be matched to the file at its real place, it goes to the Trash instead. Both go "
        "through the plan and can be undone.");
}

}  // namespace velmora::DuplicatesPageTexts
