// The What's New rule.
#include "Update/WhatsNewPolicy.hpp"

#include "Update/AppVersion.hpp"

namespace velmora::WhatsNewPolicy {

Outcome outcome(const std::optional<std::string>& current, const std::optional<std::string>& lastSeen, bool hasNotes,
                bool forced) {
    if (!current || current->empty()) return Outcome::skip;
    // Comes before the look at `lastSeen`, so a forced card appears even on a first launch or for
    // a version already seen.
    if (forced) return hasNotes ? Outcome::show : Outcome::skip;
    if (!lastSeen) return Outcome::recordOnly;
    // The comparison is numeric: last seen "1.9" and running "1.10" shows the card, while "1.2"
    // and "1.2.0" are equal and skip, as does an older running version.
    if (AppVersion::compare(*lastSeen, *current) < 0) return hasNotes ? Outcome::show : Outcome::recordOnly;
    return Outcome::skip;
}

}  // namespace velmora::WhatsNewPolicy
