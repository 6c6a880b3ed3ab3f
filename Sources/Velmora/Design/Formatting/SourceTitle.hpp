// The title a reclaim item shows in the sheet, the outcome view and History:
// the detector name, the application's display name, the path's label or
// the unused item's label.
#pragma once

#include <string>

#include "Model/ReclaimSource.hpp"

namespace velmora {

inline const std::string& sourceTitle(const ReclaimSource& source) {
    return source.kind == ReclaimSource::Kind::appBundle || source.kind == ReclaimSource::Kind::unused
               ? source.second
               : source.first;
}

}  // namespace velmora
