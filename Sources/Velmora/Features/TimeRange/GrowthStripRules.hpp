// What a growth event's strip shows, from the event and its stored
// attribution: the headline (loaded, else the fallback), the attribution
// header's texts, the state pill, and the folder rows with their bar scale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DiskWatch/AttributionState.hpp"
#include "DiskWatch/GrowthAttribution.hpp"
#include "Ledger/ReclaimTrashMoves.hpp"
#include "Model/UndoLogEntry.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

namespace GrowthStripRules {

inline constexpr std::size_t maxRows = 10;

struct StateTag {
    std::string text;
    std::string tone;    // a pill tone
    std::string symbol;  // empty: none
    bool operator==(const StateTag&) const = default;
};

StateTag stateTag(AttributionState state);

// The attribution without what Velmora's own reclaims moved into the Trash
// between its scan and its measurement (but the items `ledger` lists as put
// back): those bytes go to `setAside`, and every text and row of the strip
// reads the rest.
std::optional<GrowthAttribution> settingAsideReclaims(const std::optional<GrowthAttribution>& attribution,
                                                      const std::vector<UndoLogEntry>& history,
                                                      std::int64_t& setAside,
                                                      const ReclaimTrashMoves::Ledger& ledger = {});
// "1.07 GB moved to the Trash by a reclaim, not growth"; empty for nothing.
std::string reclaimNote(std::int64_t setAside);

// "Mostly ~/Downloads" after the largest folder when it holds at least half
// of the growth (the event's, else what the rows that grew add up to), as
// the growth explainer's headline counts it; "Largest in ~/Downloads"
// otherwise; without a row that grew "Open Details to see where".
std::string fallbackHeadline(const std::optional<GrowthAttribution>& attribution, std::int64_t eventDelta);
// The loaded headline while it was loaded for the event's current key and
// a row grew (else the explanation only says that no folder did); the
// fallback otherwise (also when loading gave none).
std::string headline(const std::optional<std::string>& loaded, const std::optional<std::string>& loadedKey,
                     const std::string& currentKey, const std::optional<GrowthAttribution>& attribution,
                     std::int64_t eventDelta);

// "1.50 GB of 2.00 GB" when the attribution accounts for 1 byte up to the
// event's growth; empty otherwise.
std::string ofText(const std::optional<GrowthAttribution>& attribution, std::int64_t eventDelta);
// The folders grew more than the event since the compared scan.
bool includesEarlierGrowth(const std::optional<GrowthAttribution>& attribution, std::int64_t eventDelta);
std::string earlierGrowthTooltip(const GrowthAttribution& attribution, std::int64_t eventDelta);
// "vs scan of May 3"; empty without the scan's date.
std::string versusScan(const std::optional<GrowthAttribution>& attribution, const Calendar& calendar,
                       const std::string& locale);

// The first ten rows in their stored order.
std::vector<GrowthAttributionRow> rows(const std::optional<GrowthAttribution>& attribution);
// "Still measuring." while pending, else "No folders attributed.".
std::string emptyText(AttributionState state);
// The bars' full length: the largest shown row, the event's growth instead
// when earlier growth is included and the event is smaller; at least 1.
double scale(const std::vector<GrowthAttributionRow>& shown,
             const std::optional<GrowthAttribution>& attribution, std::int64_t eventDelta);
// How much of its bar a row fills, 0 to 1.
double barFraction(std::int64_t rowDelta, double scale);

}  // namespace GrowthStripRules

}  // namespace velmora
