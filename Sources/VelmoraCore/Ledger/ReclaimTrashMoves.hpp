// What Velmora's own reclaims moved into the Trash between two moments, read
// from the undo log, so that every view comparing two moments (the diff
// since the previous scan, the growth strips and their explanation, the
// storage trend) names those bytes as the reclaim's and leaves them out of
// the growth it shows.
//
// A move counts for an area (one folder, or the roots of a scan) when its
// place in the Trash lies in the area and the place it came from does not: a
// move inside the area changes the area's size by nothing. But when the run
// patched the earlier scan compared, that scan no longer holds the item at
// its old place either, and a move inside the area counts as well. What the moves
// account for is never more than the area's growth, so a Trash emptied
// before the later moment takes nothing away; items that were put back out
// of the Trash (the ledger names them) count for nothing. The ledger keeps
// no date for a put-back, so an item put back only after the later moment
// counts for nothing as well, although it still lay in the Trash then: a
// view of an older stretch shows that move as growth once it is undone.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DiskWatch/GrowthAttribution.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Ledger/ReclaimLedgerEntry.hpp"
#include "Model/Date.hpp"
#include "Model/GrowthItem.hpp"
#include "Model/UndoLogEntry.hpp"
#include "StorageMap/TreeDiff.hpp"

namespace velmora {

struct ReclaimTrashMove {
    std::string from;  // the item's path before the run
    std::string to;    // its path in the Trash
    std::int64_t bytes = 0;
    // The run patched the earlier of the two moments compared: its rows at
    // `from` left that scan, so a move inside an area grows the area too.
    bool patchedEarlier = false;

    bool operator==(const ReclaimTrashMove&) const = default;
};

class ReclaimTrashMoves {
public:
    // How many of the newest undo-log entries `forTreeDiff` looks at.
    static constexpr std::int64_t historyLimit = 1000;
    // The ledger entries of the runs by plan id (upper case).
    using Ledger = std::map<std::string, ReclaimLedgerEntry>;

    ReclaimTrashMoves() = default;
    explicit ReclaimTrashMoves(std::vector<ReclaimTrashMove> moves) : moves_(std::move(moves)) {}

    // The succeeded items that went to the Trash in runs made after `after`
    // and at or before `upTo` (an absent end is open), but those the run's
    // ledger entry lists as put back (whenever that was: see above).
    // Moves of runs that patched `earlierScan` are marked `patchedEarlier`.
    static ReclaimTrashMoves between(const std::vector<UndoLogEntry>& history, std::optional<Date> after,
                                     std::optional<Date> upTo, const Ledger& ledger = {},
                                     const std::optional<std::string>& earlierScan = std::nullopt);
    // The same from the index's undo log and ledger: every run after `after`
    // (the newest `historyLimit` without it). Throws IndexStoreError (readFailed).
    static ReclaimTrashMoves read(IndexStore& store, std::optional<Date> after, std::optional<Date> upTo,
                                  const std::optional<std::string>& earlierScan = std::nullopt);

    // The part of `growth` over the area (folders) that the moves account
    // for: the bytes moved into the area from outside it (or from inside it
    // when the move patched the earlier scan), at most the growth, and 0
    // when the area did not grow.
    std::int64_t share(const std::vector<std::string>& area, std::int64_t growth) const;

    // Each folder's share taken off its growth; a folder left with none
    // drops out. `setAside` (when given) receives the bytes taken.
    std::vector<GrowthItem> settingAside(std::vector<GrowthItem> items,
                                         std::int64_t* setAside = nullptr) const;
    // The same for the rows of a growth event's attribution, which stay
    // largest first, and its attributed bytes.
    GrowthAttribution settingAside(GrowthAttribution attribution, std::int64_t* setAside = nullptr) const;

    // What a diff of two scans sets aside: the moves of the runs made after
    // the earlier scan started and before the later one ended. The undo log
    // is read here, once, not while the diff reads the index. Throws
    // IndexStoreError (readFailed).
    static GrowthSetAsideFor forTreeDiff(IndexStore& store);

    // "1.07 GB moved to the Trash by a reclaim, not growth": how every view
    // names what it set aside (short enough for an explanation's fact).
    static std::string movedNote(std::int64_t bytes);

    // What a scan's totals leave out of `area`: a run that patched the scan
    // dropped the rows of what it moved to the Trash, so where the Trash lies
    // inside the area (the home's Trash inside the scanned home) the area is
    // short by what of it still lies there (`exists` of its Trash path; put
    // back or emptied, it is not). The moves are those of `ofScan`.
    std::int64_t uncounted(const std::vector<std::string>& area,
                           const std::function<bool(const std::string&)>& exists) const;
    // The moves of the runs that patched the scan (the newest historyLimit
    // runs). Throws IndexStoreError (readFailed).
    static ReclaimTrashMoves ofScan(IndexStore& store, const std::string& scanId);
    // The area's uncounted bytes as read from the index and the disk; 0 when
    // the undo log cannot be read (the totals then stand as they are).
    static std::int64_t uncountedIn(IndexStore& store, const std::string& scanId,
                                    const std::vector<std::string>& area);
    // "98.0 MB moved to the Trash is counted again at the next scan": how the
    // totals that leave it out say so.
    static std::string uncountedNote(std::int64_t bytes);

    const std::vector<ReclaimTrashMove>& moves() const { return moves_; }
    bool empty() const { return moves_.empty(); }

private:
    std::vector<ReclaimTrashMove> moves_;
};

}  // namespace velmora
