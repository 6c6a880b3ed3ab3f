// Curated facts about one well-known folder or file: who owns it, what it
// holds, whether it comes back by itself, what breaks without it, and advice.
#pragma once

#include <string>
#include <vector>

#include "PathSignatures/Regenerable.hpp"
#include "PathSignatures/SignatureHint.hpp"

namespace velmora {

struct PathSignature {
    std::string id;                         // unique key of the row, e.g. "xcode.derivedData"
    std::vector<std::string> patterns;      // glob patterns; any one of them matching is enough
    std::string owner;                      // who owns the place, as shown to the user
    std::string purpose;                    // what it holds
    Regenerable regenerable = Regenerable::no;
    std::string whatBreaks;                 // what is lost or must be redone after removal
    SignatureHint hint = SignatureHint::keep;
    std::vector<std::string> projectMarkers{};  // one must exist in the project folder above the pattern's tail
    std::vector<std::string> selfMarkers{};     // one must exist inside the matched folder itself

    bool hasMarkers() const { return !projectMarkers.empty() || !selfMarkers.empty(); }
    bool operator==(const PathSignature&) const = default;
};

}  // namespace velmora
