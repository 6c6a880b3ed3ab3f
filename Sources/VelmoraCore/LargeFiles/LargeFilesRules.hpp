// Path rules of large-file lists: which paths never appear, which are listed
// for information only, and which package (an application bundle or a media
// library) a path belongs to. Case-sensitive text tests on the path as given.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Explain/SingleItemRefusal.hpp"
#include "LargeFiles/LargeFileKind.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora::LargeFilesRules {

inline constexpr std::array<std::string_view, 4> libraryExtensions{".photoslibrary", ".musiclibrary", ".tvlibrary",
                                                                   ".imovielibrary"};
inline constexpr std::array<std::string_view, 6> extraRoots{"/private/var/vm",  "/.Spotlight-V100",
                                                            "/.fseventsd",      "/System/Volumes",
                                                            "/.MobileBackups",  "/Volumes/.timemachine"};
inline constexpr std::array<std::string_view, 4> volumeStores{".Spotlight-V100", ".fseventsd",
                                                              ".DocumentRevisions-V100", ".TemporaryItems"};

// Why the path is kept out of large-file lists (in a Trash, a built-in place,
// a system store or backup); nothing when it may appear.
std::optional<SingleItemRefusal> exclusion(std::string_view path, std::string_view home,
                                           const PlatformPathRules& rules = PlatformPathRules::system());

// app or library when a component of the path, from the root, ends in ".app"
// or a library extension; the first such component decides.
std::optional<LargeFileKind> listOnlyKind(std::string_view path);

struct Package {
    std::string root;
    LargeFileKind kind;
    bool operator==(const Package&) const = default;
};

// The package the entry belongs to: a library package first, else the
// application bundle whose "Contents" folder holds it; a directory whose own
// name ends in a package extension is its own root.
std::optional<Package> package(std::string_view path, bool isDirectory);

}  // namespace velmora::LargeFilesRules
