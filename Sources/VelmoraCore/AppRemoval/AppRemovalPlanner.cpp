/*
 * Turns a removal request into either a refusal or a plan of items to move and skips to leave.
 * plan() checks the identifier and path first, then what is running, then searches for leftovers;
 * each hit ends up as an item or a skip. The local `resolved`, a path confirmed to hold the
 * requested application, steers most later steps, and without it only leftovers are planned.
 * runningProcess() and blockingLine() repeat the running check on a finished plan. The env
 * callbacks for processes, running identifiers and installed applications may be unset and then
 * count as empty.
 */
#include "AppRemoval/AppRemovalPlanner.hpp"

#include <sys/stat.h>

#include <algorithm>

#include "AppRemoval/AppRemovalSystem.hpp"
#include "AppRemoval/AppRemovalText.hpp"
#include "Apps/AppBundleResolver.hpp"
#include "Model/FlatpakUninstall.hpp"
#include "Model/ProductConfig.hpp"
#include "Platform/PropertyList.hpp"
#include "Unused/Collectors/StartupItems.hpp"

namespace velmora {

namespace {

using namespace app_removal_text;
using Refusal = AppRemovalRefusal;

// Repeated, leading and trailing slashes give no piece: "/a//b" yields "a" and "b".
std::vector<std::string> splitNonEmpty(const std::string& path) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= path.size()) {
        // The clamp to the path's size ends the loop: an unclamped npos plus one would wrap to 0
        // and start over.
        const auto end = std::min(path.find('/', start), path.size());
        if (end > start) pieces.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Gives an empty text both for a path without a slash and for an entry directly below the root,
// such as "/Foo".
std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return path.substr(0, slash);
}

// A Flatpak application's display name, as the installed list gives it.
std::string flatpakName(const FlatpakInstallations& flatpak, const std::string& folder) {
    // When the resolver knows nothing of the folder, its last path component serves as the name.
    if (const auto info = AppBundleResolver(flatpak).resolve(folder)) return info->displayName;
    return lastComponent(folder);
}

// The checks of an application path before anything is read from it; the
// refusal, or nothing when the path may be planned. A Flatpak application
// folder may lie outside the home folder; the system installation's cannot
// be changed without an administrator.
std::optional<Refusal> pathRefusal(const std::string& t, const std::string& home,
                                   const FlatpakInstallations& flatpak) {
    if (t == "/System" || t.starts_with("/System/")) return Refusal::of(Refusal::Kind::apple);
    // Only the parent's pieces are tested, so the application's own ".app" ending does not count.
    // "/Applications/Foo.app/Contents/Bar.app" is refused as part of "Foo", while
    // "/Applications/Foo.app" passes.
    for (const auto& piece : splitNonEmpty(parentOf(t))) {
        // The outermost enclosing bundle names the application it belongs to.
        if (piece.ends_with(".app")) return Refusal::partOfApp(piece.substr(0, piece.size() - 4));
    }
    const auto app = flatpak.app(t);
    if (app && app->folder != t) return Refusal::partOfApp(flatpakName(flatpak, std::string(app->folder)));
    struct stat info {};
    // Applies only while the folder exists. A system application whose folder is gone passes on,
    // so its leftovers can still be planned.
    if (app && !app->user && ::lstat(t.c_str(), &info) == 0) return Refusal::needsAdmin(false);
    if (!app && !t.starts_with("/Applications/") && !t.starts_with(home + "/"))
        return Refusal::outsideApplications(t);
    // The prefix tests above compare text only, so "/Applications/../etc" would satisfy them; dot
    // pieces are therefore refused separately.
    for (const auto& piece : splitNonEmpty(t)) {
        if (piece == ".." || piece == ".") return Refusal::outsideApplications(t);
    }
    return std::nullopt;
}

// stat follows links, so a link to a folder counts as a folder; any failure counts as no folder.
bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::vector<std::string> pathsOf(const std::vector<AppRemovalItem>& items) {
    std::vector<std::string> paths;
    for (const auto& item : items) paths.push_back(item.path);
    return paths;
}

}  // namespace

AppRemovalResult AppRemovalPlanner::plan(const AppRemovalRequest& request) const {
    const auto refuse = [](Refusal refusal) { return AppRemovalResult::refused(std::move(refusal)); };
    if (!isSafeBundleId(request.bundleId)) return refuse(Refusal::of(Refusal::Kind::unsafeBundleId));
    const std::string id = lower(request.bundleId);
    // The dot in the prefix matters: "com.apple.mail" is refused, "com.applesauce" is not.
    if (id == "com.apple" || id.starts_with("com.apple.")) return refuse(Refusal::of(Refusal::Kind::apple));
    if (isVelmora(request.bundleId, env.velmoraBundleId)) return refuse(Refusal::of(Refusal::Kind::velmora));

    // Stays empty when no path was given, nothing lies there, or what lies there has another
    // identifier. None of these is a refusal; the search for leftovers goes on by identifier.
    std::optional<std::string> resolved;
    std::optional<CleanCommand> uninstall;
    std::optional<std::string> givenPath;
    if (request.appPath) {
        const std::string t = trimmed(*request.appPath);
        givenPath = t;
        if (auto refusal = pathRefusal(t, env.home, env.flatpak)) return refuse(std::move(*refusal));
        struct stat info {};
        // lstat looks at the entry itself, so a link is refused here instead of being followed to
        // its target.
        if (::lstat(t.c_str(), &info) == 0) {
            if (S_ISLNK(info.st_mode)) return refuse(Refusal::of(Refusal::Kind::symlink));
            if (const auto app = env.flatpak.app(t)) {
                // The user's Flatpak application: its folder names it, flatpak removes it.
                if (S_ISDIR(info.st_mode) && lower(std::string(app->id)) == id) {
                    resolved = t;
                    uninstall = FlatpakUninstall::command(std::string(app->id));
                }
            } else if (const auto bundle = AppRemovalSystem::bundleInfo(t);
                       bundle && lower(bundle->bundleId) == id) {
                resolved = t;
            }
        }
    }

    // One snapshot of the processes serves both checks below: the bundle's before the searches and
    // the items' after them.
    const auto processes = env.runningProcesses ? env.runningProcesses() : std::vector<RunningProcess>{};
    const auto runningIds = env.runningBundleIds ? env.runningBundleIds() : std::set<std::string>{};
    // Compares identifiers rather than paths, so a running copy blocks the plan wherever it lies,
    // even if no bundle was resolved.
    for (const auto& running : runningIds) {
        if (lower(running) == id) return refuse(Refusal::running(request.displayName));
    }
    if (resolved) {
        if (const auto process = AppRemovalPlanner::process({*resolved}, processes))
            return refuse(Refusal::running(processName(*process, resolved, request.displayName)));
        // An application that cannot be moved refuses the whole plan, whereas an unmovable
        // leftover only becomes a skip. The receipt folder does not affect the refusal, only which
        // sentence it shows.
        if (!env.canMove(*resolved))
            return refuse(Refusal::needsAdmin(pathExists(*resolved + "/Contents/_MASReceipt")));
    }

    std::vector<InstalledApp> others;
    for (auto& app : env.installedApps ? env.installedApps() : std::vector<InstalledApp>{}) {
        // Leaves the resolved bundle out of its own list of others; otherwise it would be found
        // below as a second copy of itself, and all its leftovers would be skipped.
        if (!resolved || trimmed(app.path) != *resolved) others.push_back(std::move(app));
    }
    if (!resolved) {
        for (const auto& other : others) {
            // Without a bundle, an identifier below an installed application's is taken as a part
            // of it: "com.foo.app.helper" belongs to "com.foo.app". The added dot keeps
            // "com.foo.apple" from matching.
            if (id.starts_with(lower(other.bundleId) + ".")) return refuse(Refusal::partOfApp(other.name));
        }
    }

    const NameOwner owner(request.bundleId, resolved, others, env.appForBundleId);
    std::vector<AppRemovalItem> items;
    if (resolved) items.push_back({*resolved, AppRemovalItemKind::app, env.size(*resolved)});

    std::vector<Found> found = homeLeftovers(owner);
    std::vector<AppRemovalSkip> skipped;
    auto groups = groupContainers(owner, resolved, others);
    found.insert(found.end(), groups.offered.begin(), groups.offered.end());
    skipped = std::move(groups.skipped);
    // launchAgents receives the home leftovers and offered groups as planned paths, so both
    // searches must come before it. Skipped groups are not in the list.
    std::vector<std::string> planned;
    for (const auto& leftover : found) planned.push_back(leftover.path);
    auto agents = launchAgents(owner, resolved, planned);
    found.insert(found.end(), agents.offered.begin(), agents.offered.end());
    skipped.insert(skipped.end(), agents.skipped.begin(), agents.skipped.end());
    const auto reports = crashReports(owner);
    found.insert(found.end(), reports.begin(), reports.end());

    // The resolved bundle is not among the others, so a match is a second installation. With one
    // copy resolved in /Applications and another in the home folder, the plan keeps just the first
    // bundle and lists each found leftover as a skip naming the second. This must follow the
    // searches, because their hits are what gets turned into skips.
    const auto copy = std::find_if(others.begin(), others.end(),
                                   [&](const InstalledApp& other) { return lower(other.bundleId) == id; });
    if (copy != others.end()) {
        if (!resolved) return refuse(Refusal::otherCopy(copy->path));
        // The other copy uses the same leftovers: only this bundle goes.
        for (const auto& leftover : found)
            skipped.push_back({leftover.path, leftover.kind, AppRemovalSkipReason::otherCopy(copy->path)});
        found.clear();
    }
    for (const auto& leftover : found) {
        if (env.canMove(leftover.path)) {
            items.push_back({leftover.path, leftover.kind, env.size(leftover.path)});
        } else {
            skipped.push_back({leftover.path, leftover.kind, AppRemovalSkipReason::notMovable()});
        }
    }
    // Runs after the movability test, so a movable entry inside an unmovable folder stays an item:
    // that folder went to the skips and no longer covers it.
    items = dropNested(items);
    // A helper running from a leftover folder keeps it busy too.
    if (const auto process = AppRemovalPlanner::process(pathsOf(items), processes))
        return refuse(Refusal::running(processName(*process, resolved, request.displayName)));
    // These hits become skips without a movability test; nothing from the system library is
    // offered for moving.
    const auto system = systemLeftovers(owner, resolved);
    skipped.insert(skipped.end(), system.begin(), system.end());

    // A resolved application is an item itself, so this concerns requests for leftovers alone.
    // Skips by themselves are enough for a plan, which then has no items.
    if (items.empty() && skipped.empty()) {
        if (!resolved && isFolder(env.home + "/Library/Group Containers/" + request.bundleId))
            return refuse(Refusal::of(Refusal::Kind::sharedGroupData));
        return refuse(Refusal::of(Refusal::Kind::nothingFound));
    }
    // Kinds sort by their numeric value, so reordering AppRemovalItemKind reorders every plan.
    // Paths break ties; skips keep the order in which they were added.
    std::stable_sort(items.begin(), items.end(), [](const AppRemovalItem& a, const AppRemovalItem& b) {
        if (a.kind != b.kind) return static_cast<int>(a.kind) < static_cast<int>(b.kind);
        return a.path < b.path;
    });

    AppRemovalPlan plan;
    plan.bundleId = request.bundleId;
    plan.displayName = request.displayName;
    plan.appPath = resolved;
    plan.appCommand = uninstall;
    plan.items = std::move(items);
    plan.skipped = std::move(skipped);
    if (resolved) {
        plan.bundledHelpers = bundledHelpers(*resolved);
        plan.loginItems = loginItems(*resolved);
    }
    return AppRemovalResult::planned(std::move(plan));
}

// Asks env again instead of relying on what plan() saw, so an application started since then is
// noticed. A matching identifier answers with the display name; otherwise the first process inside
// an item's path gives the name.
std::optional<std::string> AppRemovalPlanner::runningProcess(const AppRemovalPlan& plan) const {
    const std::string id = lower(plan.bundleId);
    if (env.runningBundleIds) {
        for (const auto& running : env.runningBundleIds()) {
            if (lower(running) == id) return plan.displayName;
        }
    }
    const auto processes = env.runningProcesses ? env.runningProcesses() : std::vector<RunningProcess>{};
    if (const auto hit = process(pathsOf(plan.items), processes))
        return processName(*hit, plan.appPath, plan.displayName);
    return std::nullopt;
}

std::optional<std::string> AppRemovalPlanner::blockingLine(const AppRemovalPlan& plan,
                                                           AppRemovalStep step) const {
    if (step == AppRemovalStep::undo) return std::nullopt;
    const auto name = runningProcess(plan);
    if (!name) return std::nullopt;
    // Passing the display name again lets the sentence name one application when both names agree,
    // or two, as in "Quit Foo and Foo Helper first."
    return Refusal::running(*name).message(plan.displayName);
}

bool AppRemovalPlanner::isVelmora(const std::string& id, const std::string& velmora) {
    const std::string candidate = lower(id);
    const std::string own = lower(velmora);
    const std::string prefix = lower(ProductConfig::logSubsystem());
    const auto under = [&](const std::string& root) {
        // An empty root must match nothing; without the test it would claim an empty identifier
        // and any that begins with a dot.
        return !root.empty() && (candidate == root || candidate.starts_with(root + "."));
    };
    return under(own) || under(prefix);
}

std::string AppRemovalPlanner::trimmed(const std::string& path) {
    return AppRemovalSystem::trimmingSlashes(path);
}

// The slash after the root keeps "/Applications/Foo.app" from matching a program in
// "/Applications/Foo.app2". The second form is for macOS, where folders such as /var are links
// into /private and a process may report the longer path. The first matching process wins,
// whatever the order of the roots.
std::optional<RunningProcess> AppRemovalPlanner::process(const std::vector<std::string>& roots,
                                                         const std::vector<RunningProcess>& processes) {
    for (const auto& candidate : processes) {
        for (const auto& root : roots) {
            if (candidate.path.starts_with(root + "/") || candidate.path.starts_with("/private" + root + "/"))
                return candidate;
        }
    }
    return std::nullopt;
}

// Picks the name a user would recognise. For "/Applications/Foo.app", a program in its
// Contents/MacOS gets the application's name, and one in a nested "Foo Helper.app" gets "Foo
// Helper", since rfind finds the innermost bundle. A bare tool elsewhere in Foo.app leads back to
// the application's own path and so keeps its process name.
std::string AppRemovalPlanner::processName(const RunningProcess& process,
                                           const std::optional<std::string>& appPath,
                                           const std::string& appName) {
    if (appPath && process.path.starts_with(*appPath + "/Contents/MacOS/")) return appName;
    if (const auto marker = process.path.rfind(".app/"); marker != std::string::npos) {
        const std::string before = process.path.substr(0, marker);
        const std::string component = lastComponent(before);
        if (!component.empty() && (!appPath || before + ".app" != *appPath)) return component;
    }
    return process.name;
}

// Moving a folder takes its contents along, so with "/a/Foo" and "/a/Foo/Cache" only the first
// stays. Entries with equal paths do not drop each other.
std::vector<AppRemovalItem> AppRemovalPlanner::dropNested(const std::vector<AppRemovalItem>& items) {
    std::vector<AppRemovalItem> kept;
    for (const auto& item : items) {
        const bool nested = std::any_of(items.begin(), items.end(), [&](const AppRemovalItem& other) {
            return other.path != item.path && isInside(item.path, other.path);
        });
        if (!nested) kept.push_back(item);
    }
    return kept;
}

// Merges three folders into one sorted list without their endings. A name present in two of them
// appears twice, and a missing folder adds nothing.
std::vector<std::string> AppRemovalPlanner::bundledHelpers(const std::string& appPath) {
    std::vector<std::string> helpers;
    for (const auto& name : children(appPath + "/Contents/Library/LoginItems")) {
        if (name.ends_with(".app")) helpers.push_back(droppingSuffix(name, ".app"));
    }
    for (const char* folder : {"Contents/Library/LaunchAgents", "Contents/Library/LaunchDaemons"}) {
        for (const auto& name : children(appPath + "/" + folder)) {
            if (name.ends_with(".plist")) helpers.push_back(droppingSuffix(name, ".plist"));
        }
    }
    std::sort(helpers.begin(), helpers.end());
    return helpers;
}

// An unreadable store gives an empty list, not a refusal. `bookmarks` is dereferenced here and
// must not be null.
std::vector<std::string> AppRemovalPlanner::loginItems(const std::string& appPath) const {
    const auto bytes = AppRemovalSystem::readFile(env.home + loginItemsStore, PropertyList::storeLimit);
    if (!bytes) return {};
    std::vector<std::string> kept;
    for (auto& path : StartupItems::loginItemPaths(*bytes, *bookmarks)) {
        if (isAtOrInside(path, appPath)) kept.push_back(std::move(path));
    }
    return kept;
}

}  // namespace velmora
