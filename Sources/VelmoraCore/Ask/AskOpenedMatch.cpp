/*
 * Rejects unknown first; a rule without range needs never, and an undated never passes only
 * end-bounded, startless ranges.
 */
#include "Ask/AskOpenedMatch.hpp"

namespace velmora {

bool AskOpenedMatch::matches(const AskFilterCriteria::OpenedRule& rule) const {
    if (unknown) return false;
    const auto* bound = rule.range();
    if (bound == nullptr) return never;
    if (lastOpened) return bound->contains(*lastOpened);
    return never && !bound->start && bound->end;
}

}  // namespace velmora
