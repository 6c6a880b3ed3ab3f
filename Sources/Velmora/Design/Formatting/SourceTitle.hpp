// The title a reclaim item shows in the sheet, the outcome view and History:
// the detector name, the application's display name, the path's label or
// the unused item's label, every character written out as VisibleName does.
#pragma once

#include <string>

#include "Model/ReclaimSource.hpp"
#include "Model/VisibleName.hpp"

namespace velmora {

inline std::string sourceTitle(const ReclaimSource& source) {
    const bool named =
        source.kind == ReclaimSource::Kind::appBundle || source.kind == ReclaimSource::Kind::unused;
    return VisibleName::of(named ? source.second : source.first);
}

}  // namespace velmora
