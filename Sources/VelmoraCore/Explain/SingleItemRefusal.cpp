/*
 * Turns a refusal's kind and payload into the one sentence shown to the user. Depending on the
 * kind, the payload is shown as it stands, passed through a helper, or left out in favour of a
 * fixed text.
 */
#include "Explain/SingleItemRefusal.hpp"

#include <string_view>

#include "Action/NeverReclaimedPlaces.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Model/InsideRowSentence.hpp"
#include "Model/L10n.hpp"

namespace velmora {

namespace {

// The text after the last "/", trailing slashes ignored; "/" stays "/".
std::string lastPathComponent(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    // The loop above stops at one character, so a root path arrives here as "/". Without this case
    // the substring after its slash would be empty.
    if (path == "/") return "/";
    const auto slash = path.rfind('/');
    // "/a/b//" has been trimmed to "/a/b" by now and gives "b"; a text without a slash is returned
    // whole.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::string SingleItemRefusal::message() const {
    switch (kind_) {
        case Kind::protectedPlace:
            return NeverReclaimedPlaces::sentence(payload_);
        case Kind::blocked:
            return "Blocked: " + payload_;
        case Kind::insideAgentModelRow:
            return InsideRowSentence::of(DevCacheDetectorCatalog::displayName(payload_));
        case Kind::userProtected:
            return L10n::tr("Protected. Unprotect it to reclaim.");
        case Kind::holdsProtected:
            return L10n::tr("Holds protected {}.", lastPathComponent(payload_));
        case Kind::unreadable:
            return L10n::tr("The detector's details for this item could not be read, so it is skipped.");
        case Kind::missing:
            return L10n::tr("It is no longer on disk.");
        case Kind::noScan:
            return L10n::tr("Scan first.");
        case Kind::inTrash:
            return L10n::tr("Already in the Trash.");
        case Kind::protectionUnreadable:
            return L10n::tr("The protected list could not be read.");
        case Kind::appSettingsFolder:
            return L10n::tr("Holds the app's settings; clean it from Dev Caches");
        case Kind::toolNotFound:
            return payload_;
    }
    // Each enumerator returns inside the switch. Leaving out a default lets compilers that check
    // enum switches warn when a new kind has no sentence.
    return {};
}

}  // namespace velmora
