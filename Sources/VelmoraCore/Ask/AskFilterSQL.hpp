// The fixed conditions of a filter search: the places whose files are never
// listed nor counted (the Trash, backups, the system's folders, the index's
// own folder, the keychains) and, under an opened rule, the insides of
// application bundles and media libraries. Prefixes are excluded as negated
// half-open path ranges, so the index can skip them and no pattern is needed;
// values are bound, never spliced into the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/PlatformPathRules.hpp"

namespace velmora {

struct AskFilterSQL {
    struct Exclusions {
        std::vector<std::string> conditions;
        std::vector<std::string> arguments;  // in placeholder order
        bool operator==(const Exclusions&) const = default;
    };

    // The in-Trash and backup-store conditions of the path rules (the same
    // tests as theirs), then one range per folder the rules keep out of filter
    // searches, the home folder's private index folder and each of the user's
    // key folders (the macOS table: the fixed seventeen conditions for `home`
    // as given); then one range per system folder not already excluded, split
    // around its exceptions (Linux: /run as two ranges beside /run/media).
    static Exclusions exclusions(std::string_view home,
                                 const PlatformPathRules& rules = PlatformPathRules::system());

    // Ten conditions: nothing inside or named like a media library, then an
    // application bundle. GLOB compares letter case exactly.
    static const std::vector<std::string>& notInsidePackages();
};

}  // namespace velmora
