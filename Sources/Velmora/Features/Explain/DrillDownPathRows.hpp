// The rows of a drill-down's path list for QML: one map per path, keyed by
// the path, with the path as shown (every character written out as
// VisibleName does), its size text, its symbol ("folder.fill" for a folder,
// "doc" for a file) and whether it is the last row (no rule after it).
#pragma once

#include <vector>

#include <QVariantList>

#include "Query/CategoryPathRow.hpp"

namespace velmora {

struct DrillDownPathRows {
    // {key, path, shownPath, allocSize, sizeText, isDirectory, symbol, last}
    static QVariantList maps(const std::vector<CategoryPathRow>& rows);
};

}  // namespace velmora
