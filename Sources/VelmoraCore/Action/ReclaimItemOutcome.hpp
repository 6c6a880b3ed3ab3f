// What became of one plan item in a reclaim run, as the user is shown it.
// Retry and undo change the status; the item stays.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Model/ReclaimPlanItem.hpp"

namespace velmora {

struct ReclaimItemOutcome {
    struct Status {
        enum class Kind {
            cleaned,            // the clean command succeeded; `freed` bytes
            failed,             // `reason`, and whether a retry may help
            protected_,         // the protection list refused it at run time; `reason`
            trashed,            // moved to the Trash (a clone swap: the old copy)
            cleanedUnmeasured,  // a tool command succeeded and left the folder; measured later
            alreadyGone,        // nothing was at the path any more
            restored,           // undo put it back; `freed` is what came back
        };

        Kind kind = Kind::alreadyGone;
        std::int64_t freed = 0;
        std::string reason;
        bool retriable = false;
        bool measured = false;  // trashed: `freed` is what the move measured
        // trashed: what the user should know of what moved (it grew since
        // the scan, or it could not be measured whole); empty otherwise.
        std::string note{};

        static Status cleaned(std::int64_t freed) { return {Kind::cleaned, freed, {}, false}; }
        static Status failed(std::string reason, bool retriable) {
            return {Kind::failed, 0, std::move(reason), retriable};
        }
        static Status protectedBy(std::string reason) { return {Kind::protected_, 0, std::move(reason), false}; }
        // Moved, with the planned size counted as freed.
        static Status trashed() { return {Kind::trashed, 0, {}, false}; }
        // Moved, with what the move measured in the Trash counted as freed.
        static Status trashed(std::int64_t measured) { return {Kind::trashed, measured, {}, false, true}; }
        // The same, saying that it grew since the scan (more moved than the
        // `planned` bytes the user reviewed) or that a folder inside could
        // not be read (`whole` false: at least that much moved).
        static Status trashed(std::int64_t measured, std::int64_t planned, bool whole);
        static Status cleanedUnmeasured() { return {Kind::cleanedUnmeasured, 0, {}, false}; }
        static Status alreadyGone() { return {Kind::alreadyGone, 0, {}, false}; }
        // Put back by an undo, with the bytes that came back: what the move
        // measured in the Trash, else the planned size.
        static Status restored(std::int64_t bytes = 0) { return {Kind::restored, bytes, {}, false}; }

        bool operator==(const Status&) const = default;
    };

    ReclaimPlanItem item;
    Status status;

    // cleaned: its bytes; trashed: what the move measured, else the planned
    // size; anything else 0 (what was put back frees nothing).
    std::int64_t freedBytes() const;
    // restored: the bytes that came back; anything else 0.
    std::int64_t putBackBytes() const { return status.kind == Status::Kind::restored ? status.freed : 0; }
    bool isFailure() const { return status.kind == Status::Kind::failed; }
    bool isRetriable() const { return isFailure() && status.retriable; }

    bool operator==(const ReclaimItemOutcome&) const = default;
};

}  // namespace velmora
