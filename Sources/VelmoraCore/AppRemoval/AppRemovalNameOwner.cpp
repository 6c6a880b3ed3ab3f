// The name rules of AppRemovalPlanner: which names belong to the application
// being removed, the identifiers embedded in its bundle, safe identifiers,
// per-host preference names, team-prefixed group names and folder listings.
#include <algorithm>
#include <filesystem>

#include "AppRemoval/AppRemovalPlanner.hpp"
#include "AppRemoval/AppRemovalSystem.hpp"
#include "AppRemoval/AppRemovalText.hpp"
#include "Model/UUIDText.hpp"

namespace velmora {

namespace {

using namespace app_removal_text;

// Compares plain ranges, so the result does not depend on the locale and bytes outside ASCII are
// refused.
bool isASCIIAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

// Answers are kept under the lower-case identifier, so spellings that differ only in case share
// one. "No application" is stored too and is not asked again.
std::optional<std::string> AppRemovalPlanner::LaunchServicesCache::app(const std::string& id) {
    const std::string key = lower(id);
    {
        // The inner scope releases the lock before the lookup runs; the second guard below would
        // otherwise wait on a lock this thread already holds.
        std::lock_guard guard(lock_);
        if (const auto it = answers_.find(key); it != answers_.end()) return it->second;
    }
    // Asked outside the lock: two threads that miss at once both ask, the later answer stays.
    auto answer = lookup_ ? lookup_(id) : std::nullopt;
    std::lock_guard guard(lock_);
    answers_[key] = answer;
    return answer;
}

AppRemovalPlanner::NameOwner::NameOwner(const std::string& id, std::optional<std::string> path,
                                        const std::vector<InstalledApp>& others,
                                        AppRemovalEnvironment::AppForBundleId appForBundleId)
    : bundleId(lower(id)),
      appPath(std::move(path)),
      resolver(std::make_shared<LaunchServicesCache>(std::move(appForBundleId))) {
    for (const auto& other : others) otherIds.insert(lower(other.bundleId));
    // Another entry in the list may carry this same identifier. Left in, it would make `owns`
    // refuse the application's own name.
    otherIds.erase(bundleId);
    ownedIds.insert(bundleId);
    if (appPath) {
        // An embedded identifier counts only below the application's own: "com.acme.app.helper" is
        // added for "com.acme.app", while a bundled "org.other.updater" is not, as its files may
        // serve other programs.
        for (const auto& embedded : embeddedBundleIds(*appPath)) {
            const std::string candidate = lower(embedded);
            if (candidate.starts_with(bundleId + ".") && !otherIds.contains(candidate) &&
                isSafeBundleId(candidate))
                ownedIds.insert(candidate);
        }
    }
    // Two dots mean three labels. "com.acme.app" may claim "com.acme.app.sync", but "com.acme" may
    // not claim "com.acme.other", which could be a different product of the same maker.
    allowsDotSuffix = std::count(bundleId.begin(), bundleId.end(), '.') >= 2;
}

bool AppRemovalPlanner::NameOwner::owns(const std::string& name) const {
    const std::string n = lower(name);
    // Another application's exact identifier is refused before any other rule can accept the name.
    if (n.empty() || otherIds.contains(n)) return false;
    if (ownedIds.contains(n)) return true;
    // Beyond its own identifiers only longer dotted names under a
    // three-label identifier can belong to the application.
    if (!(allowsDotSuffix && n.starts_with(bundleId + ".") && n.size() > bundleId.size() + 1)) return false;
    // With "com.acme.app.pro" installed, "com.acme.app.pro.cache" is refused, but
    // "com.acme.app.production" goes on to the next test because the match must end at a dot.
    for (const auto& other : otherIds) {
        if (!other.starts_with(bundleId + ".")) continue;
        if (n == other || n.starts_with(other + ".")) return false;  // another application lives there
    }
    // Every longer prefix the name has, longest first, must belong to no
    // application outside this bundle.
    std::size_t end = name.size();
    // For "com.acme.app" and the name "com.acme.app.sync.db" this asks about
    // "com.acme.app.sync.db", then "com.acme.app.sync", and stops when the application's own
    // identifier is reached.
    while (end > bundleId.size()) {
        const std::string candidate = name.substr(0, end);
        if (const auto registered = resolver->app(candidate)) {
            // Without a bundle path nothing can show that the registered application is part of
            // this one, so the name is refused.
            if (!appPath) return false;
            if (!isAtOrInside(*registered, *appPath)) return false;
        }
        const auto dot = name.rfind('.', end - 1);
        if (dot == std::string::npos) break;
        end = dot;
    }
    return true;
}

const std::vector<std::string>& AppRemovalPlanner::helperFolders() {
    static const std::vector<std::string> folders{
        "Contents/Library/LoginItems", "Contents/Helpers",
        "Contents/Frameworks",         "Contents/PlugIns",
        "Contents/XPCServices",        "Contents/Library/LaunchServices"};
    return folders;
}

bool AppRemovalPlanner::isSafeBundleId(const std::string& id) {
    if (id.size() < 4 || id.size() > 255) return false;
    for (const char c : id) {
        if (!isASCIIAlnum(c) && c != '.' && c != '-' && c != '_') return false;
    }
    // At least one dot, and no empty label: no leading, trailing or doubled dot.
    if (id.find('.') == std::string::npos) return false;
    return !id.starts_with('.') && !id.ends_with('.') && id.find("..") == std::string::npos;
}

// Looks at direct entries of the helper folders only, and matches extensions case-sensitively. A
// bundle whose information cannot be read is left out.
std::vector<std::string> AppRemovalPlanner::embeddedBundleIds(const std::string& appPath) {
    std::vector<std::string> ids;
    for (const auto& folder : helperFolders()) {
        const std::string dir = appPath + "/" + folder;
        for (const auto& name : children(dir)) {
            const std::string extension = pathExtension(name);
            if (extension != "app" && extension != "appex" && extension != "xpc") continue;
            if (auto info = AppRemovalSystem::bundleInfo(dir + "/" + name))
                ids.push_back(std::move(info->bundleId));
        }
    }
    return ids;
}

// Hidden entries are left out, and a folder that cannot be opened gives an empty list. Sorting is
// needed because directory iteration has no fixed order.
std::vector<std::string> AppRemovalPlanner::children(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(path, error);
    if (error) return names;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        // A failure midway ends the listing but keeps the names read so far.
        if (error) break;
        std::string name = it->path().filename().string();
        if (!name.starts_with('.')) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Only the part after the last dot is judged, as a UUID or twelve hex digits. "com.acme.app" ends
// in "app", which is neither, so it gives nothing.
std::optional<std::string> AppRemovalPlanner::droppingHostId(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    const std::string tail = name.substr(dot + 1);
    const bool hostId =
        isUUIDText(tail) || (tail.size() == 12 && std::all_of(tail.begin(), tail.end(), isHexDigit));
    if (!hostId) return std::nullopt;
    return name.substr(0, dot);
}

// Expects `name`, `bundleId` and `team` in the same case. A known team must match exactly;
// otherwise ten letters or digits pass, so "ab12cd34ef.com.acme.app" fits and "group.com.acme.app"
// does not.
bool AppRemovalPlanner::isTeamGroup(const std::string& name, const std::string& bundleId,
                                    const std::optional<std::string>& team) {
    if (!name.ends_with("." + bundleId)) return false;
    const std::string prefix = name.substr(0, name.size() - bundleId.size() - 1);
    if (team) return prefix == *team;
    return prefix.size() == 10 && std::all_of(prefix.begin(), prefix.end(), isASCIIAlnum);
}

}  // namespace velmora
