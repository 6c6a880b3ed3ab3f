/*
 * The platform's words go in before the lookup, so L10n::tr receives the adapted sentence.
 */
#include "Action/AdminPasswordText.hpp"

#include "Model/L10n.hpp"

namespace velmora::AdminPasswordText {

std::string needsAdmin(const PlatformWords& words) {
    return L10n::tr(words.adapt("Needs an admin password: remove it in Finder."));
}

}  // namespace velmora::AdminPasswordText
