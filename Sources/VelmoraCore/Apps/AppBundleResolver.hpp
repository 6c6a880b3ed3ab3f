// Finds the application bundle a path belongs to and reads its identity. A
// bundle is the deepest ancestor (or the path itself) whose name ends in
// ".app", its identity from Contents/Info.plist; on Linux it is also a
// Flatpak application folder <installation>/app/<id>, its id the folder's
// name and its name from the desktop file the installation exports. Holds
// only the Flatpak places; safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Apps/AppBundleInfo.hpp"
#include "Platform/FlatpakInstallations.hpp"

namespace velmora {

class AppBundleResolver {
public:
    static constexpr std::string_view appSuffix = ".app";

    // The enclosing bundle of a path: a view into it, and for a Flatpak
    // application the id its folder names.
    struct Bundle {
        std::string_view path;
        std::optional<std::string_view> flatpakId;
    };

    // With the Flatpak installations of the running system for the current
    // home folder (none with the macOS table).
    AppBundleResolver();
    explicit AppBundleResolver(FlatpakInstallations flatpak);

    const FlatpakInstallations& flatpak() const { return flatpak_; }

    // The path of the enclosing application bundle, if any.
    std::optional<std::string> appBundleURL(std::string_view path) const;
    // The deepest ".app" bundle; else the Flatpak application folder that
    // holds the path (a ".app" inside one is the deeper bundle).
    std::optional<Bundle> enclosingBundle(std::string_view path) const;
    // The longest prefix that ends a component named "<something>.app"
    // (case-sensitive; a trailing "/" is harmless). Allocates nothing.
    static std::optional<std::string_view> appBundlePrefix(std::string_view path);

    // The bundle's identity. A Flatpak application folder always has one (its
    // name is the desktop file's, else the id). A ".app" bundle has none when
    // it has no Info.plist, when that is not a dictionary or has no text
    // CFBundleIdentifier; throws InfoPlistError when the Info.plist cannot be
    // read or parsed (a file over 1 MiB counts as unreadable).
    std::optional<AppBundleInfo> resolve(const std::string& appBundleURL) const;

private:
    FlatpakInstallations flatpak_;
};

}  // namespace velmora
