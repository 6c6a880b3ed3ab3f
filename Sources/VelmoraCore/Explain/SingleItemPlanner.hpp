// Plans the reclaim of one path that the user picked, or says why it cannot
// be reclaimed. Holds the table of built-in places that are never reclaimed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/PlatformPathRules.hpp"

namespace velmora {

class SingleItemPlanner {
public:
    // A short reason when the path (one trailing "/" dropped) is a built-in
    // place that is never reclaimed: a system or top-level folder, a whole
    // volume, the home folder or one of its top-level folders, our own index,
    // the keychains, a container engine's disk image. Plain text tests only.
    static std::optional<std::string> protectedReason(std::string_view path, std::string_view home,
                                                      const PlatformPathRules& rules = PlatformPathRules::system());
};

}  // namespace velmora
