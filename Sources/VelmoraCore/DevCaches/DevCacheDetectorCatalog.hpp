// Display name, symbol, owning application and summary of every detector,
// keyed by the detector's name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DevCaches/DevCacheDetectorInfo.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora {

namespace DevCacheDetectorCatalog {

// The entry for the name (exact, with case); for an unknown name an entry
// showing the name itself with the "shippingbox" symbol.
DevCacheDetectorInfo info(std::string_view name);
// The detector's name as every view shows it ("Cargo and Go" for
// "Cargo+Go"): the Dev Caches page, the Overview, the sheets and Ask alike.
std::string displayName(std::string_view name);

// Whether the system of `rules` has what the detector looks into: Xcode and
// its simulators only where the rules give them a place (not on Linux).
bool isAvailable(std::string_view name, const PlatformPathRules& rules = PlatformPathRules::system());

// The names of the detectors the system of `rules` runs, in ascending order.
std::vector<std::string> knownNames(const PlatformPathRules& rules = PlatformPathRules::system());

// The paragraphs of the detector's information popover: its summary, then
// for a coding agent what its cleaning never touches; empty ones left out.
std::vector<std::string> popoverParagraphs(std::string_view name);

}  // namespace DevCacheDetectorCatalog

}  // namespace velmora
