// Paths that the rules treat differently per operating system. The rules keep
// the macOS values as data; this table says what the running system does with
// them, and tests inject the macOS table to check the rules' own examples.
#pragma once

#include <string>
#include <vector>

namespace velmora {

struct PlatformPathRules {
    // Top-level folders that the system stores under /private and shows at the
    // root through a link (/var -> /private/var). Tried in this order; empty
    // where no such folding exists.
    std::vector<std::string> privateFoldedPrefixes;

    bool operator==(const PlatformPathRules&) const = default;

    // The table of the running system (Linux: no folding).
    static const PlatformPathRules& system();
    // The macOS table, for checking rules written against macOS paths.
    static const PlatformPathRules& macOS();
};

}  // namespace velmora
