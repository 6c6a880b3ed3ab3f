// What one developer-cache row's content draws (CacheRowContent.qml), decided
// here as plain values: the title (the caller's, else the detector's name),
// the location ("~/…" for a path, "<title>, inside its disk image" for a
// pseudo-location) with the stored path as tooltip, the destructive warning
// when asked for, the protection pill, the tier pill (an unknown tier text
// reads "confirm") and the size. Pure, GUI thread.
#pragma once

#include <optional>
#include <string>

#include <QVariantMap>

#include "Design/Components/SafetyTier.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Protection/ProtectionRowState.hpp"

namespace velmora {

struct CacheRowFacts {
    // The tier a stored text stands for; anything unknown is `confirm`.
    static SafetyTier tier(const DevCacheRecord& record);
    // "ok", "warn" or "danger".
    static std::string tierTone(SafetyTier tier);
    static std::string location(const DevCacheRecord& record, const std::string& home);

    // "path", "title", "location", "locationHelp", "consequence" (empty for
    // none), "protection" (ProtectionPill's content), "tier", "tierTone", "bytes", "sizeText".
    static QVariantMap of(const DevCacheRecord& record, const std::optional<std::string>& title,
                          bool showsConsequence, const ProtectionRowState& protection,
                          const std::string& home);
};

}  // namespace velmora
