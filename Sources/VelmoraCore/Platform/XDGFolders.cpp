/*
 * Turns a home path and a variable lookup into the set of base folders. The map and process
 * overloads only wrap their source in a lookup, so the rules for absolute values, defaults and
 * trailing slashes are applied in one place.
 */
#include "Platform/XDGFolders.hpp"

#include <cstdlib>

namespace velmora {

namespace {

// Stops at one character, so "/a//" becomes "/a" while "/" stays "/".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string folder(const XDGFolders::Lookup& lookup, const char* variable, const std::string& home,
                   const char* fallback) {
    const auto value = lookup(variable);
    if (value && value->starts_with('/')) return withoutTrailingSlashes(*value);
    // With "/" as home the prefix is dropped, giving "/.cache" rather than "//.cache".
    return (home == "/" ? std::string() : home) + "/" + fallback;
}

}  // namespace

XDGFolders XDGFolders::of(const std::string& home, const Lookup& lookup) {
    const std::string base = withoutTrailingSlashes(home);
    return {base, folder(lookup, "XDG_CACHE_HOME", base, ".cache"),
            folder(lookup, "XDG_CONFIG_HOME", base, ".config"),
            folder(lookup, "XDG_DATA_HOME", base, ".local/share")};
}

XDGFolders XDGFolders::of(const std::string& home, const std::map<std::string, std::string>& variables) {
    return of(home, [&variables](const std::string& name) -> std::optional<std::string> {
        const auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    });
}

XDGFolders XDGFolders::ofProcess(const std::string& home) {
    return of(home, [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        // A std::string must not be built from a null pointer.
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    });
}

}  // namespace velmora
