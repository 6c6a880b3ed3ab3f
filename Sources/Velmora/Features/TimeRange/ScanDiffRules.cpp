/*
 * Turns a tree diff into a card's row lists, bar scale and sentences, holding no state of its own.
 * Sizes in the sentences pass through one signed formatter and the earlier scan's date through one
 * helper, so the subtitle, the info text and the empty columns word them alike.
 */
#include "Features/TimeRange/ScanDiffRules.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Ledger/ReclaimTrashMoves.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"

namespace velmora::ScanDiffRules {

std::vector<TreeDiffRow> shown(const std::vector<TreeDiffRow>& rows) {
    // The smaller count keeps the end iterator inside a short list: 4 rows give 4, while 9 give
    // the first 6, so the incoming order decides which rows are dropped.
    return {rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), shownRows))};
}

double scale(const TreeDiff& diff) {
    // Starting at 1 keeps the scale above zero when both columns are empty. Shrinks count by
    // magnitude, so +200 and -500 give 500.
    double largest = 1;
    for (const auto* rows : {&diff.grew, &diff.shrank})
        for (const auto& row : shown(*rows))
            largest = std::max(largest, std::abs(static_cast<double>(row.deltaBytes())));
    return largest;
}

std::string signedSize(std::int64_t delta) {
    std::string text = ByteUnits::formatSigned(delta);
    // A hyphen anywhere but the front stays as it is.
    if (text.starts_with('-')) text.replace(0, 1, "\u2212");
    return text;
}

std::string thenText(const TreeDiff& diff, const Calendar& calendar, const std::string& locale) {
    if (!diff.thenDate) return "previous";
    return DateText::localized(*diff.thenDate, "MMMd", calendar, locale);
}

std::string subtitle(const TreeDiff& diff, const Calendar& calendar, const std::string& locale) {
    return L10n::tr("{} vs {}", signedSize(diff.totalDeltaBytes()), thenText(diff, calendar, locale));
}

std::string info(const TreeDiff& diff, const Calendar& calendar, const std::string& locale) {
    return L10n::tr(
        "Folders whose size changed between this scan and the {} scan of the same folders, up to three "
        "levels "
        "deep. Deleted files only show here: the timeline counts files by date, so it never sees removals. "
        "{} is "
        "in smaller changes not listed.",
        thenText(diff, calendar, locale), signedSize(diff.unlistedDeltaBytes));
}

std::string emptyText(const TreeDiff& diff, bool grew) {
    const std::int64_t unlisted = diff.unlistedDeltaBytes;
    // The sign has to match the column: with -3 MB unlisted, the shrank column tells the amount
    // and the grew column says that nothing grew.
    if (grew ? unlisted > 0 : unlisted < 0)
        return L10n::tr("{} is in changes not listed.", signedSize(unlisted));
    return grew ? L10n::tr("Nothing grew.") : L10n::tr("Nothing shrank.");
}

std::string reclaimNote(const TreeDiff& diff) {
    if (diff.setAsideBytes <= 0) return {};
    return ReclaimTrashMoves::movedNote(diff.setAsideBytes);
}

std::string folderName(const std::string& path) {
    // The root path has an empty filename(), so without this case its row would have no name.
    if (path == "/") return path;
    return VisibleName::of(std::filesystem::path(path).filename().string());
}

}  // namespace velmora::ScanDiffRules
