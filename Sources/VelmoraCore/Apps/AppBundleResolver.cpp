#include "Apps/AppBundleResolver.hpp"

#include "Apps/FlatpakDesktopFile.hpp"
#include "Apps/InfoPlist.hpp"

namespace velmora {

AppBundleResolver::AppBundleResolver() : AppBundleResolver(FlatpakInstallations::system()) {}

AppBundleResolver::AppBundleResolver(FlatpakInstallations flatpak) : flatpak_(std::move(flatpak)) {}

std::optional<std::string_view> AppBundleResolver::appBundlePrefix(std::string_view path) {
    auto candidate = path;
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

std::optional<AppBundleResolver::Bundle> AppBundleResolver::enclosingBundle(std::string_view path) const {
    const auto app = appBundlePrefix(path);
    const auto flatpak = flatpak_.app(path);
    // A Flatpak id may end in ".app" itself: its folder is then the same prefix.
    if (flatpak && (!app || app->size() <= flatpak->folder.size()))
        return Bundle{flatpak->folder, flatpak->id};
    if (app) return Bundle{*app, std::nullopt};
    return std::nullopt;
}

std::optional<std::string> AppBundleResolver::appBundleURL(std::string_view path) const {
    const auto bundle = enclosingBundle(path);
    if (!bundle) return std::nullopt;
    return std::string(bundle->path);
}

std::optional<AppBundleInfo> AppBundleResolver::resolve(const std::string& appBundleURL) const {
    if (const auto flatpak = flatpak_.app(appBundleURL); flatpak && flatpak->folder == appBundleURL) {
        const std::string id(flatpak->id);
        const FlatpakInstallation installation{std::string(flatpak->installation), flatpak->user};
        auto name = FlatpakDesktopFile::readName(installation.desktopFile(id));
        return AppBundleInfo{id, name.value_or(id), appBundleURL};
    }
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
        folder = folder.substr(folder.rfind('/') + 1);
        const auto dot = folder.rfind('.');
        name = std::string(dot == std::string_view::npos || dot == 0 ? folder : folder.substr(0, dot));
    }
    return AppBundleInfo{*plist->bundleIdentifier, std::move(name), appBundleURL};
}

}  // namespace velmora
