// The filter of one large-file list: minimum size, age, the date the age
// looks at, an optional kind and the scope.
#pragma once

#include <optional>

#include "DateRange/FileDateField.hpp"
#include "LargeFiles/LargeFileAge.hpp"
#include "LargeFiles/LargeFileKind.hpp"
#include "LargeFiles/LargeFileMinSize.hpp"
#include "LargeFiles/LargeFilesScope.hpp"

namespace velmora {

struct LargeFilesFilter {
    LargeFileMinSize minSize;
    LargeFileAge age;
    FileDateField dateField;
    std::optional<LargeFileKind> kind;  // absent: every kind
    LargeFilesScope scope;

    // The filter the Large Files page starts with: 500 MB, any age, added,
    // every kind, everywhere.
    static LargeFilesFilter defaultFilter() {
        return {LargeFileMinSize::mb500, LargeFileAge::any, FileDateField::added, std::nullopt,
                LargeFilesScope::everywhere()};
    }
    // Whether any field differs from the default filter.
    bool isFiltered() const { return !(*this == defaultFilter()); }

    bool operator==(const LargeFilesFilter& other) const {
        return minSize == other.minSize && age == other.age && dateField == other.dateField &&
               kind == other.kind && scope == other.scope;
    }
};

}  // namespace velmora
