/*
 * Builds the status of a measured move to the Trash, with its note, and works out how many bytes
 * an outcome counts as freed.
 */
#include "Action/ReclaimItemOutcome.hpp"

#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

namespace velmora {

ReclaimItemOutcome::Status ReclaimItemOutcome::Status::trashed(std::int64_t measured, std::int64_t planned,
                                                               bool whole) {
    Status status = trashed(measured);
    const std::string moved = ByteUnits::format(measured, " ");
    if (!whole) status.note = L10n::tr("A folder inside could not be read: at least {} moved.", moved);
    // Both notes can apply: with 300 bytes measured, 200 planned and an unreadable folder, they
    // are joined by a space.
    if (measured > planned) {
        if (!status.note.empty()) status.note += " ";
        status.note += L10n::tr("It grew since the scan: {} moved, {} reviewed.", moved,
                                ByteUnits::format(planned, " "));
    }
    return status;
}

std::int64_t ReclaimItemOutcome::freedBytes() const {
    switch (status.kind) {
        case Status::Kind::cleaned:
            return status.freed;
        case Status::Kind::trashed:
            // The flag, not the number, decides: a measured 0 counts as 0 and does not fall back
            // to the planned size.
            return status.measured ? status.freed : item.sizeBytes;
        default:
            return 0;
    }
}

}  // namespace velmora
