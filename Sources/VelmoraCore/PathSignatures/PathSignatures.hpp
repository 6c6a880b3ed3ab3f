// Finds the curated signature of a path: the path's own or that of its
// deepest ancestor that has one. The table is compiled for one home folder at
// a time and kept process-wide; matching itself takes no lock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PathSignatures/PathSignature.hpp"
#include "PathSignatures/PathSignatureMatch.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora {

class PathSignatures {
public:
    // Answers whether a file-system entry exists at an absolute path.
    using MarkerProbe = std::function<bool(const std::string&)>;

    // The signature table in table order.
    static const std::vector<PathSignature>& all();

    // The signature of `path` or of its deepest ancestor that has one. `home`
    // is what "~" stands for. Without a probe, markers are looked up on disk.
    static std::optional<PathSignatureMatch> match(std::string_view path, std::string_view home,
                                                   const MarkerProbe& markerExists = {},
                                                   const PlatformPathRules& rules = PlatformPathRules::system());

    // True when one of the signature's patterns matches the whole path; no
    // markers, no ancestors. Compiles the patterns on every call.
    static bool matchesExactly(const PathSignature& signature, std::string_view path, std::string_view home,
                               const PlatformPathRules& rules = PlatformPathRules::system());

    // The canonical path form: folders the system keeps under /private (per
    // `rules`) are written with that prefix; nothing else changes.
    static std::string canonical(std::string_view path,
                                 const PlatformPathRules& rules = PlatformPathRules::system());

    // How many times this process has compiled the table (for diagnostics).
    static std::uint64_t compilationCount();
};

}  // namespace velmora
