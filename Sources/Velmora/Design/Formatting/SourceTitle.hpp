// The title a reclaim item shows in the sheet, the outcome view and History:
// the detector's display name, the application's display name, the path's
// label or the unused item's label, every outside character written out as
// VisibleName does. A path item whose label is its file's name shows that
// name from the path's own bytes: the label, kept as UTF-8 for the plan's
// JSON, holds U+FFFD for bytes of a name that are not UTF-8.
#pragma once

#include <string>

#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/ReclaimSource.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/TextDecoding.hpp"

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

inline std::string sourceTitle(const ReclaimPlanItem& item) {
    if (item.source.kind == ReclaimSource::Kind::path) {
        if (const auto path = item.filePath()) {
            const std::string name = path->substr(path->rfind('/') + 1);
            if (decodeUTF8Replacing(name) == item.source.first) return VisibleName::of(name);
        }
    }
    return sourceTitle(item.source);
}

}  // namespace velmora
