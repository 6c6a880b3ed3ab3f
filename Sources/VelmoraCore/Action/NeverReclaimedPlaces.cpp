/*
 * Decides from path text alone whether a path is a built-in place, and gives the short reason for
 * the first rule that matches. reason() runs the system-wide rules only for a path outside the
 * home folder, then the Trash rule, then the rules relative to the home folder, and last the disk
 * image rule. The helpers cut a path down to the part below a known folder and look at how many
 * names are left. No state is kept between calls.
 */
#include "Action/NeverReclaimedPlaces.hpp"

#include <algorithm>
#include <array>

#include "Docker/VMDiskImages.hpp"
#include "Model/L10n.hpp"
#include "Platform/PathWithin.hpp"

namespace velmora {

namespace {

// A lone "/" stays as it is, so the root never turns into an empty path.
std::string_view placeWithoutTrailingSlash(std::string_view path) {
    if (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    return path;
}

// An exception wins over every system folder, however the two are nested.
bool isSystemFolder(std::string_view path, const PlatformPathRules& rules) {
    const auto covers = [&](const std::string& folder) { return PathWithin::atOrInside(path, folder); };
    return std::ranges::any_of(rules.systemFolders, covers) &&
           std::ranges::none_of(rules.systemFolderExceptions, covers);
}

// The part of `path` below `folder` + "/", or nothing when it is not below it.
std::optional<std::string_view> below(std::string_view path, std::string_view folder) {
    // With folder "/media", "/media/ann/usb" gives "ann/usb"; a folder that already ends in "/"
    // has no further separator to skip.
    if (!PathWithin::inside(path, folder)) return std::nullopt;
    return path.substr(folder.ends_with('/') ? folder.size() : folder.size() + 1);
}

bool isTopLevelFolder(std::string_view path, const PlatformPathRules& rules) {
    if (std::ranges::find(rules.topLevelFolders, path) != rules.topLevelFolders.end()) return true;
    // A per-user drive folder's user folder (/media/<user>).
    for (const auto& drives : rules.driveFolders) {
        if (!drives.perUser) continue;
        const auto rest = below(path, drives.folder);
        if (rest && rest->find('/') == std::string_view::npos) return true;
    }
    return false;
}

// Only the root of a drive matches: with a per-user "/media", "/media/ann/usb" leaves "usb" and is
// refused, while "/media/ann/usb/photos" leaves "usb/photos" and passes.
bool isWholeVolume(std::string_view path, const PlatformPathRules& rules) {
    for (const auto& drives : rules.driveFolders) {
        auto rest = below(path, drives.folder);
        if (!rest) continue;
        if (drives.perUser) {
            const auto slash = rest->find('/');
            // A path with no name after the user's is the user folder itself, which
            // isTopLevelFolder() answers for.
            if (slash == 0 || slash == std::string_view::npos) continue;
            rest = rest->substr(slash + 1);
        }
        if (!rest->empty() && rest->find('/') == std::string_view::npos) return true;
    }
    return false;
}

// Paths relative to the home folder, matched whole, so a nested folder such as Library/Caches
// needs its own entry. The array size must equal the number of entries: a larger one would add
// empty names.
constexpr std::array<std::string_view, 21> kHomeTopLevel{
    "Library",          "Documents",          "Desktop",
    "Downloads",        "Pictures",           "Movies",
    "Music",            "Applications",       "Public",
    ".Trash",           ".velmora",           "Library/Mobile Documents",
    "Library/Application Support", "Library/Containers", "Library/Group Containers",
    "Library/Preferences", "Library/Keychains", "Library/Mail",
    "Library/Messages", "Library/Caches",     "Library/Developer"};

// Another user's home folder, or something inside it: below a users folder
// by one name (or "/root" for anyone but root), and not the given home.
bool isOtherUsersHome(std::string_view path, std::string_view home, const PlatformPathRules& rules) {
    if (!rules.otherUsersHomes) return false;
    const auto isOther = [&](std::string_view folder) {
        // A folder that contains the given home does not count as another user's, even when the
        // home lies several levels below it.
        return folder != home && PathWithin::atOrInside(path, folder) && !PathWithin::inside(home, folder);
    };
    if (!rules.otherUsersHomesRoot.empty() && isOther(rules.otherUsersHomesRoot)) return true;
    for (const auto& users : rules.usersFolders) {
        const auto rest = below(path, users);
        if (!rest || rest->empty()) continue;
        const auto name = rest->substr(0, rest->find('/'));
        // Cuts the path after the user's name: for "/home/bob/docs" below "/home", 14 - 8 + 3 = 9
        // characters leave "/home/bob".
        if (isOther(path.substr(0, path.size() - rest->size() + name.size()))) return true;
    }
    return false;
}

}  // namespace

// The order of the tests picks the wording when several rules match, so moving one changes what
// the user reads.
std::optional<std::string> NeverReclaimedPlaces::reason(std::string_view rawPath, std::string_view rawHome,
                                                        const PlatformPathRules& rules) {
    const std::string_view path = placeWithoutTrailingSlash(rawPath);
    const std::string_view home = placeWithoutTrailingSlash(rawHome);

    // The system-wide rules never refuse what lies in the home folder, wherever
    // the home folder is ("/" as home would exempt everything, so it does not).
    if (home.size() <= 1 || !PathWithin::inside(path, home)) {
        if (isSystemFolder(path, rules)) return L10n::tr(rules.systemFolderReason);
        if (isTopLevelFolder(path, rules)) return L10n::tr("A top-level folder");
        if (isWholeVolume(path, rules)) return std::string("A whole volume");
        if (isOtherUsersHome(path, home, rules)) return L10n::tr("Another user's home folder");
    }
    if (rules.trashFolders && rules.isAtOrInTrash(path)) return L10n::tr("What is in the Trash");
    // Without a home folder the remaining tests have nothing to compare with.
    if (home.empty()) return std::nullopt;

    if (path == home) return L10n::tr("Your home folder");
    if (PathWithin::inside(home, path)) return L10n::tr("A folder that holds your home folder");
    if (const auto rest = below(path, home)) {
        // An exact match: "Documents" is refused here, "Documents/old" is not. The two tests below
        // also cover what lies inside their folders.
        if (std::ranges::find(kHomeTopLevel, *rest) != kHomeTopLevel.end() ||
            std::ranges::find(rules.homeTopLevelFolders, *rest) != rules.homeTopLevelFolders.end()) {
            return L10n::tr("A top-level folder of your home");
        }
        if (PathWithin::atOrInside(*rest, ownFolder)) return L10n::tr("Velmora's own index");
        for (const auto& keys : rules.homeKeyFolders) {
            if (PathWithin::atOrInside(*rest, keys)) return L10n::tr(rules.homeKeyFoldersReason);
        }
    }
    if (VMDiskImages::isDiskImage(path, home)) {
        return std::string("A container engine's disk image");
    }
    return std::nullopt;
}

// The reason becomes the subject of the sentence, so each reason has to be a singular noun phrase.
std::string NeverReclaimedPlaces::sentence(std::string_view reason) {
    return std::string(reason) + " is never reclaimed by Velmora.";
}

// Draws on the same two lists reason() searches, so the places NeverReclaimedPaths locates through
// links stay in step with those refused by name.
std::vector<std::string> NeverReclaimedPlaces::homeTopLevelFolders(const PlatformPathRules& rules) {
    std::vector<std::string> folders(kHomeTopLevel.begin(), kHomeTopLevel.end());
    folders.insert(folders.end(), rules.homeTopLevelFolders.begin(), rules.homeTopLevelFolders.end());
    return folders;
}

}  // namespace velmora
