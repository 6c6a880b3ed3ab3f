// Finds the application bundle a path belongs to (the deepest ancestor, or
// the path itself, whose name ends in ".app") and reads its identity from
// Contents/Info.plist. Holds nothing; safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Intelligence/AppBundleInfo.hpp"

namespace velmora {

class AppBundleResolver {
public:
    static constexpr std::string_view appSuffix = ".app";

    // The path of the enclosing application bundle, if any.
    std::optional<std::string> appBundleURL(std::string_view path) const;
    // The same as a view into `path`: the longest prefix that ends a
    // component named "<something>.app" (case-sensitive; a trailing "/" is
    // harmless). Allocates nothing.
    static std::optional<std::string_view> appBundlePrefix(std::string_view path);

    // The bundle's identity; nothing when it has no Info.plist, when that is
    // not a dictionary or has no text CFBundleIdentifier. Throws
    // InfoPlistError when the Info.plist cannot be read or parsed (a file over
    // 1 MiB counts as unreadable).
    std::optional<AppBundleInfo> resolve(const std::string& appBundleURL) const;
};

}  // namespace velmora
