// The reclaim pill's words.
#include "Features/Reclaim/ReclaimActivityPillContent.hpp"

#include <fmt/format.h>

#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

namespace velmora {

// A finished run shares its text with the result below, so the label, symbol and colour come from
// the same rule.
std::string ReclaimActivityPillContent::label(const ReclaimActivityPillState& pill) {
    if (const auto* finished = std::get_if<ReclaimActivityPillState::Finished>(&pill.value)) {
        return result(finished->outcome).text;
    }
    // std::get throws on any other alternative, so a new pill state needs its own branch before
    // this line.
    const auto& working = std::get<ReclaimActivityPillState::Working>(pill.value);
    switch (working.busy) {
        case ReclaimSession::Busy::running:
            return L10n::tr("Reclaiming {}", ByteUnits::format(working.plannedBytes, " "));
        case ReclaimSession::Busy::retrying:
            return L10n::tr("Retrying");
        case ReclaimSession::Busy::undoing:
            return L10n::tr("Putting back");
    }
    return {};
}

std::string ReclaimActivityPillContent::help(const ReclaimActivityPillState& pill) {
    const auto* finished = std::get_if<ReclaimActivityPillState::Finished>(&pill.value);
    if (!finished) return L10n::tr("A cleanup is running. Click to see it.");
    if (finished->updatingTotals)
        return L10n::tr("Done. Totals are still updating. Click to see what moved.");
    return L10n::tr("Done. Click to see what moved, or undo it.");
}

// The rules are tried from top to bottom and the first match wins, so their order is part of the
// result.
ReclaimActivityPillContent::Result ReclaimActivityPillContent::result(const ReclaimOutcome& outcome) {
    const std::size_t failed = outcome.failures().size();
    const std::size_t gone = outcome.alreadyGone().size();
    const std::size_t all = outcome.items.size();
    // A run undone only in part still has items in the Trash and falls through to the rules below.
    if (outcome.restoredCount() >= 1 && outcome.trashedCount() == 0) {
        return {L10n::tr("Put back"), "arrow.uturn.backward.circle.fill", "accent"};
    }
    // Gone items count with the failures: two failed and one gone of three read "Nothing removed",
    // while one failed, one gone and one cleaned read "1 failed".
    if (failed > 0 && failed + gone == all)
        return {L10n::tr("Nothing removed"), "xmark.octagon.fill", "danger"};
    // The same figure in every language.
    if (failed > 0) return {fmt::format("{} failed", failed), "exclamationmark.triangle.fill", "warn"};
    // The check on all keeps an empty run from matching, since zero gone would equal zero items.
    if (all > 0 && gone == all) return {L10n::tr("Already gone"), "checkmark.circle.fill", "fg2"};
    const std::int64_t freed = outcome.freedBytes();
    // With no bytes known the label names no size rather than a reclaimed zero.
    if (freed != 0)
        return {L10n::tr("Reclaimed {}", ByteUnits::format(freed, " ")), "checkmark.circle.fill", "ok"};
    return {L10n::tr("Cleanup done"), "checkmark.circle.fill", "ok"};
}

}  // namespace velmora
