// A text without the spaces, tabs and line ends around it, as a view into it.
#pragma once

#include <string_view>

namespace velmora {

std::string_view trimmingSpaces(std::string_view text);

}  // namespace velmora
