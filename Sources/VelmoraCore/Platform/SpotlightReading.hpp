// Facts a desktop search index keeps about paths. Linux has no such index: the
// live reader knows nothing, reports the indexing state as unknown and says
// that no search stands behind it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UnusedClock.hpp"

namespace velmora {

enum class SpotlightIndexState { enabled, disabled, unknown };

struct SpotlightInfo {
    std::optional<UnusedDate> lastUsed;
    std::optional<int64_t> useCount;
    std::optional<UnusedDate> dateAdded;
    std::vector<std::string> whereFroms;
    std::optional<std::string> contentType;
    std::optional<int64_t> physicalSize;
    std::optional<std::string> bundleId;
    std::vector<std::string> supportFileTypes;
    bool isInStore = false;

    // The index holds the path as a document: in its store, with a content
    // type, and not one of the system's own files.
    bool isIndexed() const;
    // Indexed and never opened: no last use and no use counted.
    bool neverOpened() const;

    bool operator==(const SpotlightInfo&) const = default;
};

inline bool SpotlightInfo::isIndexed() const {
    if (!isInStore || !contentType) return false;
    for (const auto& type : supportFileTypes) {
        if (type == "MDSystemFile") return false;
    }
    return true;
}

inline bool SpotlightInfo::neverOpened() const {
    return isIndexed() && !lastUsed && (!useCount || *useCount == 0);
}

class SpotlightReading {
public:
    virtual ~SpotlightReading() = default;
    virtual std::map<std::string, SpotlightInfo> info(const std::vector<std::string>& paths) const = 0;
    virtual SpotlightIndexState indexingState(const std::string&) const {
        return SpotlightIndexState::unknown;
    }
    // Whether a desktop search stands behind this reader at all.
    virtual bool hasSearch() const { return true; }

    // This system's reader: Linux has no desktop search, so one that knows no path.
    static const SpotlightReading& system();
};

// The reader of a system without a desktop search index.
class UnavailableSpotlightReader : public SpotlightReading {
public:
    std::map<std::string, SpotlightInfo> info(const std::vector<std::string>&) const override { return {}; }
    bool hasSearch() const override { return false; }
};

inline const SpotlightReading& SpotlightReading::system() {
    static const UnavailableSpotlightReader reader;
    return reader;
}

}  // namespace velmora
