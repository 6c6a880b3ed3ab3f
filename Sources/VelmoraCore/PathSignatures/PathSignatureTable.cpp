/*
 * Joins the twelve family lists into one vector that every caller shares by reference.
 */
#include "PathSignatures/PathSignatureTable.hpp"

namespace velmora {

namespace {

std::vector<PathSignature> assemble() {
    std::vector<PathSignature> all;
    for (const auto* family :
         {&PathSignatureTable::xcode(), &PathSignatureTable::jsTooling(), &PathSignatureTable::python(),
          &PathSignatureTable::otherLanguages(), &PathSignatureTable::containers(), &PathSignatureTable::homebrew(),
          &PathSignatureTable::editors(), &PathSignatureTable::browsers(), &PathSignatureTable::apps(),
          &PathSignatureTable::macOS(), &PathSignatureTable::agents(), &PathSignatureTable::velmora()}) {
        all.insert(all.end(), family->begin(), family->end());
    }
    return all;
}

}  // namespace

const std::vector<PathSignature>& PathSignatureTable::entries() {
    // Built on the first call, which C++ makes thread-safe for a local static. Compiled globs keep
    // pointers to these elements, so the vector must never be changed or reallocated afterwards.
    static const std::vector<PathSignature> all = assemble();
    return all;
}

}  // namespace velmora
