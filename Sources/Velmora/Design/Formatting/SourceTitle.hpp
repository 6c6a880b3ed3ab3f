// The title a reclaim item shows in the sheet, the outcome view and History:
// the detector's display name, the application's display name, the path's
// label or the unused item's label, every outside character written out as
// VisibleName does.
#pragma once

#include <string>

#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Model/ReclaimSource.hpp"
#include "Model/VisibleName.hpp"

namespace velmora {

inline std::string sourceTitle(const ReclaimSource& source) {
    switch (source.kind) {
        case ReclaimSource::Kind::devCache: return DevCacheDetectorCatalog::displayName(source.first);
        case ReclaimSource::Kind::appBundle:
        case ReclaimSource::Kind::unused: return VisibleName::of(source.second);
        case ReclaimSource::Kind::path: break;
    }
    return VisibleName::of(source.first);
}

}  // namespace velmora
