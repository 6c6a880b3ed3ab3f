// Reads an application bundle's Contents/Info.plist, XML or binary, through
// PropertyList. The bundle lies in a folder anyone may have written, so the read
// follows no symbolic link inside the bundle, takes only a regular file and
// refuses one larger than `maxBytes`.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace velmora {

// The Info.plist exists but cannot be read or parsed.
struct InfoPlistError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct InfoPlist {
    static constexpr std::size_t maxBytes = 1024 * 1024;

    bool isDictionary = false;
    // Each key's value only when it is text.
    std::optional<std::string> bundleIdentifier;   // CFBundleIdentifier
    std::optional<std::string> bundleDisplayName;  // CFBundleDisplayName
    std::optional<std::string> bundleName;         // CFBundleName

    // Nothing when the bundle has no Contents/Info.plist; throws InfoPlistError
    // when it has one that cannot be read or parsed.
    static std::optional<InfoPlist> read(const std::string& bundlePath);
    // Parses property-list bytes of either format; throws InfoPlistError.
    static InfoPlist parse(const std::string& bytes);
};

}  // namespace velmora
