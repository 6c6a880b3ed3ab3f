/*
 * Copies each non-empty piece into its own string, so the result outlives the viewed path.
 */
#include "Platform/PathComponents.hpp"

#include "Platform/SplitNonEmpty.hpp"

namespace velmora {

std::vector<std::string> pathComponents(std::string_view path) {
    std::vector<std::string> components;
    for (const auto piece : splitNonEmpty(path, '/')) components.emplace_back(piece);
    return components;
}

}  // namespace velmora
