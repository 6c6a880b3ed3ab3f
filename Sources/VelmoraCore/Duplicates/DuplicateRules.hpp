// Which files the duplicate features must never move to the Trash or replace
// by a clone, and which running process holds a file open. Pure functions of
// a path, the home folder and an open-file snapshot (the resolved-path step
// reads the file system).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Duplicates/DuplicateRefusal.hpp"
#include "ModelLibrary/ModelStoreRoots.hpp"
#include "Platform/OpenFileReading.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora::DuplicateRules {

// The size floor the duplicates page searches with.
inline constexpr std::int64_t defaultMinimumBytes = 1'000'000;

inline constexpr std::array<std::string_view, 7> libraryExtensions{
    ".photoslibrary", ".musiclibrary", ".tvlibrary", ".imovielibrary", ".fcpbundle", ".logicx", ".aplibrary"};
inline constexpr std::array<std::string_view, 8> bundleExtensions{
    ".app", ".framework", ".bundle", ".plugin", ".appex", ".xpc", ".kext", ".systemextension"};
inline constexpr std::string_view deviceBackupMarker = "/Library/Application Support/MobileSync/Backup/";
// Folders whose children named "*.app" are data folders, not applications.
inline constexpr std::array<std::string_view, 9> applicationDataFolders{
    "/Library/Containers",     "/Library/Group Containers",        "/Library/Application Support",
    "/Library/Caches",         "/Library/Preferences",             "/Library/Saved Application State",
    "/Library/HTTPStorages",   "/Library/WebKit",                  "/Library/Logs"};
// Relative to the home folder.
inline constexpr std::array<std::string_view, 2> syncedRoots{"/Library/Mobile Documents", "/Library/CloudStorage"};

// Processes whose open files never make a holder: the system's indexers,
// backup and preview readers, and the desktop indexers of Linux with their
// helpers (by the 15-character process name).
const std::set<std::string>& systemReaders();

// Resolves symbolic links in a path (ReclaimRunner::resolvedPath by default).
using Resolve = std::function<std::string(const std::string&)>;

// From the path alone: device backups and media libraries (library), bundles
// (bundle), a ".git" folder (gitStore), then a file named with a clone-swap
// prefix (velmoraTemp). Only folders are examined for the first three.
std::optional<DuplicateRefusal> pathRefusal(std::string_view path);

// A folder named "*.app" counts as an application unless it sits directly in
// one of the application data folders without "Contents" after it.
bool isAppBundle(std::string_view path, std::string_view component);

// The general exclusion of large-file lists (Trash first), then pathRefusal.
std::optional<DuplicateRefusal> listingRefusal(std::string_view path, std::string_view home,
                                               const PlatformPathRules& rules = PlatformPathRules::system());

// listingRefusal of the path, then of its resolved form when that differs.
std::optional<DuplicateRefusal> actionRefusal(const std::string& path, std::string_view home,
                                              const PlatformPathRules& rules = PlatformPathRules::system(),
                                              const Resolve& resolve = {});

// modelStore for a file inside one of the local model stores: its tool keeps
// it unless the model library's keep-one rule removes it.
std::optional<DuplicateRefusal> modelStoreRefusal(std::string_view path,
                                                  const std::vector<ModelStoreRoot>& stores);

// synced for a synced cloud folder of the home folder or anything below it.
std::optional<DuplicateRefusal> cloneRefusal(std::string_view path, std::string_view home);

// The name of the first process in the snapshot, other than `ownPid` and the
// system readers, that holds the path or its resolved form open.
std::optional<std::string> holder(const std::string& path, const std::vector<OpenPathUse>& uses, std::int32_t ownPid,
                                  const Resolve& resolve = {});

}  // namespace velmora::DuplicateRules
