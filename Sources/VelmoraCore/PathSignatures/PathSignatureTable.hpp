// The curated table of well-known folders and files, in twelve families. Each
// family list and the whole table are built once, on first use, and never
// change; the family order decides ties in the matcher.
#pragma once

#include <vector>

#include "PathSignatures/PathSignature.hpp"

namespace velmora {

class PathSignatureTable {
public:
    // Every family appended in table order; nothing sorted or filtered.
    static const std::vector<PathSignature>& entries();

    static const std::vector<PathSignature>& xcode();
    static const std::vector<PathSignature>& jsTooling();
    static const std::vector<PathSignature>& python();
    static const std::vector<PathSignature>& otherLanguages();
    static const std::vector<PathSignature>& containers();
    static const std::vector<PathSignature>& homebrew();
    static const std::vector<PathSignature>& editors();
    static const std::vector<PathSignature>& browsers();
    static const std::vector<PathSignature>& apps();
    static const std::vector<PathSignature>& macOS();
    static const std::vector<PathSignature>& agents();
    static const std::vector<PathSignature>& velmora();
};

}  // namespace velmora
