// The free-space figure's words and colour.
#include "Features/Reclaim/FreeSpaceFigureContent.hpp"

#include "Ledger/ReclaimFigures.hpp"
#include "Ledger/Regrowth.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/ProductConfig.hpp"

namespace velmora {

namespace {

// Works byte by byte on the input alone, so the ampersand of an inserted entity is not escaped
// again: "a<b" becomes "a&lt;b". Bytes of multi-byte UTF-8 characters never equal these four and
// pass unchanged.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A run's change of free space is the settled one, the figure its ledger
// entry keeps and History shows: while free space still settles the first
// reading is not shown, so the figure is never one the run's row contradicts.
std::optional<std::int64_t> shownGain(const FreeSpaceMeasurement& measurement) {
    if (measurement.isSettling()) return std::nullopt;
    return measurement.gainBytes();
}

// False without a shortfall, without reasons, or when the Trash alone accounts for it, so the
// Trash by itself does not turn the figure to the warning colour.
bool beyondTrash(const std::optional<SpaceShortfall>& shortfall) {
    return shortfall && !shortfall->reasons.empty() && !shortfall->isOnlyTrash();
}

}  // namespace

// The order of the tests is the priority: a figure not yet known is muted, a shortfall beyond the
// Trash warns even when the gain is large, and only then can the gain read as a success.
std::string FreeSpaceFigureContent::toneOf(const FreeSpaceMeasurement& measurement,
                                           const std::optional<SpaceShortfall>& shortfall,
                                           std::optional<std::int64_t> expectedBytes) {
    const auto gain = shownGain(measurement);
    if (!gain) return "fg3";
    if (beyondTrash(shortfall)) return "warnText";
    // The work's own success only, not what other programs freed.
    const std::int64_t own = expectedBytes ? ReclaimFigures::credit(*gain, *expectedBytes).run : *gain;
    // Strictly above the limit: an own gain of exactly 100,000,000 bytes stays plain, and so does
    // a fall.
    if (own > okGainBytes) return "okText";
    return "fg";
}

// Takes the trailing link off first, then turns the remaining text into escaped runs. The link's
// text and address are returned as plain fields, unescaped.
FreeSpaceFigureContent::Paragraph FreeSpaceFigureContent::styled(const std::string& markdown) {
    Paragraph paragraph;
    std::string text = markdown;
    // A trailing "[text](url)" is the guide link.
    if (!text.empty() && text.back() == ')') {
        const auto open = text.rfind("](");
        const auto start = open == std::string::npos ? std::string::npos : text.rfind('[', open);
        if (start != std::string::npos) {
            const std::string url = text.substr(open + 2, text.size() - open - 3);
            const std::string site = ProductConfig::siteURL();
            // The slash after the site matters: without it a longer host name that merely begins
            // with the site's would match too.
            if (url.starts_with("https://") && url.starts_with(site + "/")) {
                paragraph.linkText = text.substr(start + 1, open - start - 1);
                paragraph.linkURL = url;
            }
            // Done for a refused link as well, so its brackets and address do not appear in the
            // text.
            text.erase(start);
            while (!text.empty() && text.back() == ' ') text.pop_back();
        }
    }
    // Runs between double asterisks are bold; everything else is escaped.
    bool bold = false;
    std::size_t at = 0;
    // `at` may equal the size when the text ends with a mark; the last piece is then empty and the
    // loop breaks. "**A.** b" gives an empty piece, "A." and " b", and so "<b>A.</b> b".
    while (at <= text.size()) {
        const auto mark = text.find("**", at);
        const std::string_view piece(text.data() + at, (mark == std::string::npos ? text.size() : mark) - at);
        paragraph.styled += escaped(piece);
        if (mark == std::string::npos) break;
        paragraph.styled += bold ? "</b>" : "<b>";
        bold = !bold;
        at = mark + 2;
    }
    // A mark left open still gets its closing tag: "**A" becomes "<b>A</b>".
    if (bold) paragraph.styled += "</b>";
    return paragraph;
}

FreeSpaceFigureContent FreeSpaceFigureContent::make(const FreeSpaceMeasurement& measurement,
                                                    const std::optional<SpaceShortfall>& shortfall,
                                                    const PlatformWords& words,
                                                    std::optional<std::int64_t> stillInTrashBytes,
                                                    std::optional<std::int64_t> expectedBytes) {
    FreeSpaceFigureContent content;
    const auto gain = shownGain(measurement);
    // While the gain is unknown, zero stands in only to get a label; the value and the note made
    // from it are replaced below.
    const auto change = ReclaimFigures::change(gain.value_or(0), expectedBytes);
    content.label = change.label;
    content.gainText = gain ? change.value : "-";
    content.note = gain ? change.note : std::string();
    // Starts from the same settled gain as the text, so a "-" is always in the muted tone.
    content.tone = toneOf(measurement, shortfall, expectedBytes);
    // The latest reading there is. With only the first one, the tooltip shows the same figure on
    // both sides.
    const FreeSpaceReading& after = measurement.settled ? *measurement.settled
                                    : measurement.after ? *measurement.after
                                                        : measurement.before;
    content.tooltip = L10n::tr(words.adapt("Free space as Finder shows it, before and after ({} to {})."),
                               ByteUnits::format(measurement.before.availableBytes, " "),
                               ByteUnits::format(after.availableBytes, " "));
    content.settling = measurement.isSettling();
    // Filled in even when nothing is settling; `settling` tells whether it applies.
    content.settlingHelp =
        L10n::tr(words.adapt("Reading again in a few seconds: macOS frees space in the background."));
    // Without the figure of the Trash, a note is taken to stand beside it.
    content.explains = ReclaimFigures::explains(shortfall, stillInTrashBytes.value_or(1));
    // The shortfall is dereferenced unchecked here, so `explains` must be false when there is
    // none. An unknown Trash figure was passed as 1, meaning the Trash still holds something.
    if (content.explains) {
        content.headline = shortfall->headline();
        for (const auto& text : shortfall->paragraphs(words)) content.paragraphs.push_back(styled(text));
    }
    return content;
}

std::string FreeSpaceFigureContent::trashHoldText(std::int64_t bytes) {
    return L10n::tr("{} stays used until the Trash is emptied.", ByteUnits::format(bytes, " "));
}

std::string FreeSpaceFigureContent::regrowthText(std::int64_t cameBack, Date since, bool compact, Date now,
                                                 const Calendar& calendar) {
    // The short form uses the size alone; `since`, `now` and the calendar matter only to the long
    // one.
    return compact ? Regrowth::shortText(cameBack) : Regrowth::line(cameBack, since, now, calendar);
}

std::string FreeSpaceFigureContent::regrowthHelp(std::int64_t cameBack, Date since, Date now,
                                                 const Calendar& calendar) {
    // Built on the long line even when the pill is compact, so the day can still be read in the
    // tooltip.
    return L10n::tr(
        "{}. Measured by the newest scan against what the clean left; tools rebuild their caches as you "
        "work.",
        Regrowth::line(cameBack, since, now, calendar));
}

}  // namespace velmora
