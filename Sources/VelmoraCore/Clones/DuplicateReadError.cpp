/*
 * Builds the message once, at construction, so what() can return a stored string.
 */
#include "Clones/DuplicateReadError.hpp"

namespace velmora {

DuplicateReadError::DuplicateReadError(std::string path) : path_(std::move(path)) {
    std::string_view name = path_;
    while (name.size() > 1 && name.back() == '/') name.remove_suffix(1);
    // "/a/b/" gives "b"; a lone "/" stays whole.
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos && name.size() > 1) {
        name.remove_prefix(slash + 1);
    }
    description_ = "Could not read " + std::string(name);
}

}  // namespace velmora
