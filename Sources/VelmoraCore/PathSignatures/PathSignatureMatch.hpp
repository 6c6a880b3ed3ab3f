// The signature that describes a path, and where it matched: the path itself
// or its deepest ancestor that has one.
#pragma once

#include <string>

#include "PathSignatures/PathSignature.hpp"

namespace velmora {

struct PathSignatureMatch {
    PathSignature signature;
    std::string matchedPath;  // canonical form, in the letter case of the asked path
    bool isExact = false;     // true when matchedPath is the whole asked path

    bool operator==(const PathSignatureMatch&) const = default;
};

}  // namespace velmora
