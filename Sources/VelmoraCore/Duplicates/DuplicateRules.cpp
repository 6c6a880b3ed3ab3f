/*
 * Decides from paths, and for holder from a list of open files, why a duplicate may not be listed,
 * moved or cloned. The checks build on each other: pathRefusal looks at the path's own parts,
 * listingRefusal puts the general exclusions before it, and actionRefusal asks listingRefusal
 * again for the resolved path. modelStoreRefusal, cloneRefusal and holder stand apart, and the
 * caller combines them. An empty answer means that this one check has no objection.
 */
#include "Duplicates/DuplicateRules.hpp"

#include <algorithm>
#include <cctype>

#include "Action/ReclaimRunner.hpp"
#include "Clones/DuplicateTempName.hpp"
#include "LargeFiles/LargeFilesRules.hpp"

namespace velmora::DuplicateRules {

namespace {

// Whether `text` ends with `suffix` (lower case ASCII) in any case, without a
// lowered copy of the text.
bool endsWithFolded(std::string_view text, std::string_view suffix) {
    // Keeps the subtraction below from wrapping around for a short text.
    if (text.size() < suffix.size()) return false;
    const auto tail = text.substr(text.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
        // tolower is undefined for negative values, which a plain char can hold for bytes outside
        // ASCII; hence the cast.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(a))) == b;
    });
}

std::string resolved(const std::string& path, const Resolve& resolve) {
    return resolve ? resolve(path) : ReclaimRunner::resolvedPath(path);
}

// Translates the large-file exclusion into this module's refusal. The Trash keeps a kind of its
// own; the others become a system refusal, with the payload as the sentence for a protected place
// and the full message otherwise.
std::optional<DuplicateRefusal> generalExclusion(std::string_view path, std::string_view home,
                                                 const PlatformPathRules& rules) {
    const auto exclusion = LargeFilesRules::exclusion(path, home, rules);
    if (!exclusion) return std::nullopt;
    switch (exclusion->kind()) {
        case SingleItemRefusal::Kind::inTrash:
            return DuplicateRefusal::inTrash();
        case SingleItemRefusal::Kind::protectedPlace:
            return DuplicateRefusal::system(exclusion->payload());
        default:
            return DuplicateRefusal::system(exclusion->message());
    }
}

}  // namespace

// Names are matched whole and with their case. Linux cuts a process's command name to 15
// characters, the length of entries such as tracker-miner-f and baloo_file_extr.
const std::set<std::string>& systemReaders() {
    static const std::set<std::string> readers{
        "mds", "mds_stores", "mdworker", "mdworker_shared", "mdsync", "corespotlightd", "backupd",
        "quicklookd", "QuickLookUIService", "com.apple.quicklook.ThumbnailsAgent",
        // Linux desktop indexers and their extractors.
        "tracker-miner-f", "tracker-extract", "localsearch", "localsearch-3", "localsearch-ext", "baloo_file",
        "baloo_file_extr"};
    return readers;
}

// Tells a real app from a data folder whose name merely ends in .app. The answer is no only when
// nothing starting with "Contents" follows the folder and its parent path ends with one of
// applicationDataFolders. For "/d/x.y.app/f" the parent path compared is "/d". A component that is
// not found as a folder counts as an app.
bool isAppBundle(std::string_view path, std::string_view component) {
    const std::string marker = "/" + std::string(component) + "/";
    const auto at = path.find(marker);
    if (at == std::string_view::npos) return true;
    if (path.substr(at + marker.size()).starts_with("Contents")) return true;
    const auto before = path.substr(0, at);
    return std::none_of(applicationDataFolders.begin(), applicationDataFolders.end(),
                        [&](std::string_view folder) { return before.ends_with(folder); });
}

std::optional<DuplicateRefusal> pathRefusal(std::string_view path) {
    if (path.find(deviceBackupMarker) != std::string_view::npos) return DuplicateRefusal::library();
    // The folders from the top down, then the name: each component is looked
    // at once the next one shows it is a folder.
    std::optional<std::string_view> last;
    for (std::size_t position = 0; position <= path.size();) {
        const auto slash = path.find('/', position);
        const auto end = slash == std::string_view::npos ? path.size() : slash;
        const auto component = path.substr(position, end - position);
        // Steps past the slash; after the last component this is size + 1, which ends the loop.
        position = end + 1;
        // Leading, doubled and trailing slashes give empty components, which must not replace the
        // last name.
        if (component.empty()) continue;
        // Every name looked for has a dot: most folders have none.
        if (last && last->find('.') != std::string_view::npos) {
            const auto folder = *last;
            const auto endsWith = [&](std::string_view ext) { return endsWithFolded(folder, ext); };
            // The topmost matching folder decides, and within one folder a library goes before a
            // bundle. In "/a/x.app/b" the folder x.app is tested when b is reached; b itself is
            // never tested as a folder, so a plain file named x.app passes.
            if (std::any_of(libraryExtensions.begin(), libraryExtensions.end(), endsWith))
                return DuplicateRefusal::library();
            if (std::any_of(bundleExtensions.begin(), bundleExtensions.end(), endsWith)) {
                // An .app folder that is only data does not end the walk; the folders below it are
                // still tested.
                if (!endsWith(".app") || isAppBundle(path, folder)) return DuplicateRefusal::bundle();
            } else if (folder == ".git") {
                return DuplicateRefusal::gitStore();
            }
        }
        last = component;
    }
    // An empty path, or one of slashes only, has no name to test.
    if (!last) return std::nullopt;
    const auto name = *last;
    if (name.starts_with(DuplicateTempName::clonePrefix) ||
        name.starts_with(DuplicateTempName::restorePrefix)) {
        return DuplicateRefusal::velmoraTemp();
    }
    return std::nullopt;
}

std::optional<DuplicateRefusal> listingRefusal(std::string_view path, std::string_view home,
                                               const PlatformPathRules& rules) {
    if (auto refusal = generalExclusion(path, home, rules)) return refusal;
    return pathRefusal(path);
}

std::optional<DuplicateRefusal> actionRefusal(const std::string& path, std::string_view home,
                                              const PlatformPathRules& rules, const Resolve& resolve) {
    if (auto refusal = listingRefusal(path, home, rules)) return refusal;
    // A folder on the way may be a link, so a path that looks harmless can lie in a refused place.
    // The real path is tested only if it differs, as the given one has passed already.
    const std::string real = resolved(path, resolve);
    if (real != path) return listingRefusal(real, home, rules);
    return std::nullopt;
}

std::optional<DuplicateRefusal> modelStoreRefusal(std::string_view path,
                                                  const std::vector<ModelStoreRoot>& stores) {
    const auto tool = ModelStoreRoots::holding(path, stores);
    if (!tool) return std::nullopt;
    return DuplicateRefusal::modelStore(ModelTools::displayName(*tool));
}

std::optional<DuplicateRefusal> cloneRefusal(std::string_view path, std::string_view home) {
    for (const auto relative : syncedRoots) {
        const std::string root = std::string(home) + std::string(relative);
        // The slash test keeps a sibling with the same beginning out: root "/h/S" covers "/h/S"
        // and "/h/S/f" but not "/h/S2/f".
        if (path == root || (path.starts_with(root) && path.substr(root.size()).starts_with('/'))) {
            return DuplicateRefusal::synced();
        }
    }
    return std::nullopt;
}

// Returns the first process in the list's order that has the file open. Both the given and the
// resolved path are compared, since a process may be listed under either; this process and the
// system readers do not count as holders.
std::optional<std::string> holder(const std::string& path, const std::vector<OpenPathUse>& uses,
                                  std::int32_t ownPid, const Resolve& resolve) {
    const std::string real = resolved(path, resolve);
    const auto& readers = systemReaders();
    for (const auto& use : uses) {
        if (use.pid == ownPid || readers.contains(use.processName)) continue;
        if (use.path == path || use.path == real) return use.processName;
    }
    return std::nullopt;
}

}  // namespace velmora::DuplicateRules
