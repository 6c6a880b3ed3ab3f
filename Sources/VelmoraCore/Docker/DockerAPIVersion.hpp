// Comparing docker API versions ("1.41", "1.25.0") number by number.
#pragma once

#include <string_view>

namespace velmora::DockerAPIVersion {

// Whether a is at least b. Missing positions count 0; a piece reads as its
// leading decimal digits (0 when there are none).
bool isAtLeast(std::string_view a, std::string_view b);

}  // namespace velmora::DockerAPIVersion
