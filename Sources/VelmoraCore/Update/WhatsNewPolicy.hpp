// Whether the What's New card is shown at launch, the running version only
// recorded as seen, or nothing done. A first launch (nothing seen yet) only
// records; "VELMORA_SHOW_WHATS_NEW=1" forces the card when there are notes.
#pragma once

#include <optional>
#include <string>

namespace velmora::WhatsNewPolicy {

enum class Outcome { show, recordOnly, skip };

// `current` the running version, `lastSeen` the last one the user saw (kept
// under "velmora.lastSeenVersion").
Outcome outcome(const std::optional<std::string>& current, const std::optional<std::string>& lastSeen, bool hasNotes,
                bool forced);

}  // namespace velmora::WhatsNewPolicy
