/*
 * Works out a strip's texts, rows and bar lengths from an attribution and the event's growth,
 * without keeping state. settingAsideReclaims() has to come first, since the other functions take
 * the attribution as given and would count reclaimed bytes as growth. headline() falls back to
 * fallbackHeadline(), and scale() asks includesEarlierGrowth() which length barFraction() should
 * divide by.
 */
#include "Features/TimeRange/GrowthStripRules.hpp"

#include <algorithm>

#include "Design/Formatting/Formatting.hpp"
#include "Investigation/GrowthExplainer.hpp"
#include "Ledger/ReclaimTrashMoves.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"

namespace velmora {

std::optional<GrowthAttribution> GrowthStripRules::settingAsideReclaims(
    const std::optional<GrowthAttribution>& attribution, const std::vector<UndoLogEntry>& history,
    std::int64_t& setAside, const ReclaimTrashMoves::Ledger& ledger) {
    // Zeroed before the early return, so a caller's value from an earlier event cannot linger when
    // there is no attribution.
    setAside = 0;
    if (!attribution) return attribution;
    return ReclaimTrashMoves::between(history, attribution->indexedAt, attribution->computedAt, ledger)
        .settingAside(*attribution, &setAside);
}

std::string GrowthStripRules::reclaimNote(std::int64_t setAside) {
    return setAside > 0 ? ReclaimTrashMoves::movedNote(setAside) : std::string();
}

GrowthStripRules::StateTag GrowthStripRules::stateTag(AttributionState state) {
    switch (state) {
        case AttributionState::pending:
            return {L10n::tr("pending"), "grey", "hourglass"};
        case AttributionState::partial:
            return {L10n::tr("partial"), "grey", "clock"};
        case AttributionState::complete:
            return {L10n::tr("complete"), "ok", ""};
        case AttributionState::unavailable:
            break;
    }
    return {L10n::tr("unavailable"), "grey", ""};
}

namespace {

// Whether the largest row (rows are stored largest first) grew.
bool anyRowGrew(const std::optional<GrowthAttribution>& attribution) {
    // The front row is enough only while the rows stay sorted by delta; another order would break
    // this test and the folder named in the fallback headline.
    return attribution && !attribution->rows.empty() && attribution->rows.front().deltaBytes > 0;
}

}  // namespace

std::string GrowthStripRules::fallbackHeadline(const std::optional<GrowthAttribution>& attribution,
                                               std::int64_t eventDelta) {
    if (!anyRowGrew(attribution)) return L10n::tr("Open Details to see where");
    // "Mostly" only for a folder that holds at least half of the growth, as
    // the growth explainer's headline says it.
    std::int64_t grown = 0;
    for (const auto& row : attribution->rows) grown += std::max<std::int64_t>(row.deltaBytes, 0);
    // Rows that shrank add nothing to the fallback total. Rows of 30, 20 and -10 with an event
    // delta of 0 give 50, so the top row's 30 passes the half mark of 25. With an event delta of
    // 80 the half is 40, and the wording becomes "Largest in" unless 30 is negligible.
    const std::int64_t total = eventDelta > 0 ? eventDelta : grown;
    const auto& top = attribution->rows.front();
    // A folder that holds a negligible share does not name the growth.
    if (static_cast<double>(top.deltaBytes) < GrowthExplainer::negligibleShare * static_cast<double>(total))
        return L10n::tr("Open Details to see where");
    const bool most = static_cast<double>(top.deltaBytes) >= 0.5 * static_cast<double>(total);
    return (most ? "Mostly " : "Largest in ") + abbreviateHome(top.path);
}

std::string GrowthStripRules::headline(const std::optional<std::string>& loaded,
                                       const std::optional<std::string>& loadedKey,
                                       const std::string& currentKey,
                                       const std::optional<GrowthAttribution>& attribution,
                                       std::int64_t eventDelta) {
    // A key mismatch means the text was explained for another state of the event, so it is passed
    // over even though it is there.
    if (loaded && loadedKey == currentKey && anyRowGrew(attribution)) return *loaded;
    return fallbackHeadline(attribution, eventDelta);
}

std::string GrowthStripRules::ofText(const std::optional<GrowthAttribution>& attribution,
                                     std::int64_t eventDelta) {
    // The upper limit keeps this text and includesEarlierGrowth() from both applying: 1500
    // attributed of 2000 gives a text here, while 2500 of 2000 gives none and makes the other
    // true.
    if (!attribution || attribution->attributedBytes < 1 || attribution->attributedBytes > eventDelta)
        return {};
    return L10n::tr("{} of {}", ByteUnits::format(attribution->attributedBytes, " "),
                    ByteUnits::format(eventDelta, " "));
}

bool GrowthStripRules::includesEarlierGrowth(const std::optional<GrowthAttribution>& attribution,
                                             std::int64_t eventDelta) {
    return attribution && attribution->attributedBytes > eventDelta;
}

std::string GrowthStripRules::earlierGrowthTooltip(const GrowthAttribution& attribution,
                                                   std::int64_t eventDelta) {
    return L10n::tr(
        "Folders grew {} since that scan, more than this event's {}. Bars are scaled to the event.",
        ByteUnits::format(attribution.attributedBytes, " "), ByteUnits::format(eventDelta, " "));
}

std::string GrowthStripRules::versusScan(const std::optional<GrowthAttribution>& attribution,
                                         const Calendar& calendar, const std::string& locale) {
    if (!attribution || !attribution->indexedAt) return {};
    return "vs scan of " + DateText::localized(*attribution->indexedAt, "MMMd", calendar, locale);
}

std::vector<GrowthAttributionRow> GrowthStripRules::rows(
    const std::optional<GrowthAttribution>& attribution) {
    if (!attribution) return {};
    const auto& all = attribution->rows;
    // The smaller of the two sizes keeps the end iterator inside the vector when fewer than
    // maxRows rows are stored.
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), maxRows))};
}

std::string GrowthStripRules::emptyText(AttributionState state) {
    return state == AttributionState::pending ? L10n::tr("Still measuring.")
                                              : L10n::tr("No folders attributed.");
}

double GrowthStripRules::scale(const std::vector<GrowthAttributionRow>& shown,
                               const std::optional<GrowthAttribution>& attribution, std::int64_t eventDelta) {
    std::int64_t largest = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        largest = i == 0 ? shown[i].deltaBytes : std::max(largest, shown[i].deltaBytes);
    // Rows of 900 and 400 with 1300 attributed and an event delta of 500 scale to 500: the first
    // bar is full, the second fills 0.8.
    if (includesEarlierGrowth(attribution, eventDelta) && eventDelta < largest) largest = eventDelta;
    // The floor of 1 covers an empty list and rows that only shrank, where largest is zero or
    // negative.
    return std::max(1.0, static_cast<double>(largest));
}

double GrowthStripRules::barFraction(std::int64_t rowDelta, double scale) {
    // std::clamp needs a scale that is not negative, which scale() provides. A row that shrank
    // gets an empty bar, one above the scale a full one.
    const double value = std::clamp(static_cast<double>(rowDelta), 0.0, scale);
    return scale > 0 ? value / scale : 0;
}

}  // namespace velmora
