/*
 * Finds a bundle by shortening the path one component at a time, and names it from its Info.plist,
 * falling back to the folder name. The two steps are separate: resolve expects the bundle's own
 * path, as appBundleURL returns it.
 */
#include "Intelligence/AppBundleResolver.hpp"

#include "Intelligence/InfoPlist.hpp"

namespace velmora {

std::optional<std::string_view> AppBundleResolver::appBundlePrefix(std::string_view path) {
    auto candidate = path;
    // Working from the end makes the deepest bundle win: "/A.app/B.app/x" loses "x" and returns
    // "/A.app/B.app". A trailing slash only costs one extra round with an empty name.
    while (!candidate.empty()) {
        const auto slash = candidate.rfind('/');
        const auto nameLength =
            slash == std::string_view::npos ? candidate.size() : candidate.size() - slash - 1;
        if (nameLength >= appSuffix.size() && candidate.ends_with(appSuffix)) return candidate;
        if (slash == std::string_view::npos) break;
        candidate = candidate.substr(0, slash);
    }
    return std::nullopt;
}

std::optional<std::string> AppBundleResolver::appBundleURL(std::string_view path) const {
    const auto prefix = appBundlePrefix(path);
    if (!prefix) return std::nullopt;
    return std::string(*prefix);
}

std::optional<AppBundleInfo> AppBundleResolver::resolve(const std::string& appBundleURL) const {
    const auto plist = InfoPlist::read(appBundleURL);
    if (!plist || !plist->isDictionary || !plist->bundleIdentifier) return std::nullopt;
    std::string name;
    if (plist->bundleDisplayName) {
        name = *plist->bundleDisplayName;
    } else if (plist->bundleName) {
        name = *plist->bundleName;
    } else {
        // The folder's name without its extension.
        auto folder = std::string_view(appBundleURL);
        while (folder.size() > 1 && folder.ends_with('/')) folder.remove_suffix(1);
        // Without a slash, rfind gives npos and adding 1 wraps to 0, keeping the whole text.
        folder = folder.substr(folder.rfind('/') + 1);
        const auto dot = folder.rfind('.');
        // "/Apps/My.Tool.app/" gives "My.Tool"; a name whose only dot comes first stays whole.
        name = std::string(dot == std::string_view::npos || dot == 0 ? folder : folder.substr(0, dot));
    }
    return AppBundleInfo{*plist->bundleIdentifier, std::move(name), appBundleURL};
}

}  // namespace velmora
