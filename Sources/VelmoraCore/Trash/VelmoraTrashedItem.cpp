/*
 * Derives identity and display name from the stored URLs through standardizedPath(), falling back
 * to the raw text when a URL has no path, so both calls still give a result.
 */
#include "Trash/VelmoraTrashedItem.hpp"

#include "Trash/VelmoraTrashMatcher.hpp"

namespace velmora {

std::string VelmoraTrashedItem::id() const {
    return VelmoraTrashMatcher::standardizedPath(trashedURL).value_or(trashedURL);
}

std::string VelmoraTrashedItem::name() const {
    std::string path = VelmoraTrashMatcher::standardizedPath(originalURL).value_or(originalURL);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace velmora
