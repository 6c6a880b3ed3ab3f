// The title a reclaim item shows in the sheet, the outcome view and History:
// the detector's display name, the application's display name, the path's
// label or the unused item's label.
#pragma once

#include <string>

#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Model/ReclaimSource.hpp"

namespace velmora {

inline std::string sourceTitle(const ReclaimSource& source) {
    switch (source.kind) {
        case ReclaimSource::Kind::devCache: return DevCacheDetectorCatalog::displayName(source.first);
        case ReclaimSource::Kind::appBundle:
        case ReclaimSource::Kind::unused: return source.second;
        case ReclaimSource::Kind::path: break;
    }
    return source.first;
}

}  // namespace velmora
