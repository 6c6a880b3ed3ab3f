// The bytes and files of one file-type family. Identity: the family.
#pragma once

#include <cstdint>

#include "Query/FileTypeFamily.hpp"

namespace velmora {

struct TypeMixSlice {
    FileTypeFamily family = FileTypeFamily::other;
    std::int64_t bytes = 0;
    std::int64_t fileCount = 0;

    FileTypeFamily id() const { return family; }
    bool operator==(const TypeMixSlice&) const = default;
};

}  // namespace velmora
