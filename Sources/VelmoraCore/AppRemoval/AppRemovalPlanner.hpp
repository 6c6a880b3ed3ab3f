// Decides whether one application may be removed and which files go with it:
// the refusals in their order, the running checks, the leftover searches of
// the user's Library (by name, through NameOwner), the merge of what they
// found into items and skips, and the order of the items. The planner never
// moves anything and never throws: a refusal is a value, and every folder or
// file it cannot read counts as nothing found. It holds no state between
// calls; plan() may run on any thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AppRemoval/AppRemovalEnvironment.hpp"
#include "AppRemoval/AppRemovalRequest.hpp"
#include "AppRemoval/AppRemovalResult.hpp"
#include "AppRemoval/AppRemovalStep.hpp"
#include "Platform/BookmarkReading.hpp"

namespace velmora {

struct AppRemovalPlanner {
    // The applications registered for identifiers, asked at most once per
    // identifier (absent answers remembered too). Shared by reference.
    class LaunchServicesCache {
    public:
        explicit LaunchServicesCache(AppRemovalEnvironment::AppForBundleId lookup)
            : lookup_(std::move(lookup)) {}
        std::optional<std::string> app(const std::string& id);

    private:
        AppRemovalEnvironment::AppForBundleId lookup_;
        std::map<std::string, std::optional<std::string>> answers_;  // by lower-cased identifier
        std::mutex lock_;
    };

    // Whether a file or folder name belongs to the application being removed.
    struct NameOwner {
        std::string bundleId;  // lower-cased
        std::optional<std::string> appPath;
        std::set<std::string> ownedIds;  // lower-cased
        std::set<std::string> otherIds;  // lower-cased, without bundleId
        bool allowsDotSuffix = false;    // bundleId has three labels or more
        std::shared_ptr<LaunchServicesCache> resolver;

        NameOwner(const std::string& bundleId, std::optional<std::string> appPath,
                  const std::vector<InstalledApp>& others,
                  AppRemovalEnvironment::AppForBundleId appForBundleId);
        bool owns(const std::string& name) const;
    };

    // A leftover found by a search.
    struct Found {
        std::string path;
        AppRemovalItemKind kind;
        bool operator==(const Found&) const = default;
    };
    // What a launchd property list says: the programs it runs, the
    // identifiers that name it.
    struct Agent {
        std::vector<std::string> programs;
        std::vector<std::string> identifiers;
        bool operator==(const Agent&) const = default;
    };
    struct Searched {
        std::vector<Found> offered;
        std::vector<AppRemovalSkip> skipped;
    };

    // The helper folders inside a bundle whose applications and services
    // belong to it, in order.
    static const std::vector<std::string>& helperFolders();
    // The login-items store below the home folder.
    static constexpr const char* loginItemsStore =
        "/Library/Application Support/com.apple.backgroundtaskmanagementagent/backgrounditems.btm";

    AppRemovalEnvironment env;
    std::string systemLibrary = "/Library";
    // Reads the bookmarks of the login-items store (none on Linux).
    const BookmarkReading* bookmarks = &BookmarkReading::system();

    // The whole decision.
    AppRemovalResult plan(const AppRemovalRequest& request) const;
    // The name to show when something the plan would remove is running.
    std::optional<std::string> runningProcess(const AppRemovalPlan& plan) const;
    // The sentence that blocks running or retrying the plan; none for undo.
    std::optional<std::string> blockingLine(const AppRemovalPlan& plan, AppRemovalStep step) const;

    static bool isVelmora(const std::string& id, const std::string& velmora);
    static std::string trimmed(const std::string& path);
    static std::optional<RunningProcess> process(const std::vector<std::string>& roots,
                                                 const std::vector<RunningProcess>& processes);
    static std::string processName(const RunningProcess& process, const std::optional<std::string>& appPath,
                                   const std::string& appName);
    static std::vector<AppRemovalItem> dropNested(const std::vector<AppRemovalItem>& items);
    static std::vector<std::string> bundledHelpers(const std::string& appPath);
    std::vector<std::string> loginItems(const std::string& appPath) const;

    // Name rules.
    static bool isSafeBundleId(const std::string& id);
    static std::vector<std::string> embeddedBundleIds(const std::string& appPath);
    // A folder's entry names without hidden ones, sorted; empty when unreadable.
    static std::vector<std::string> children(const std::string& path);
    static std::optional<std::string> droppingHostId(const std::string& name);
    static bool isTeamGroup(const std::string& name, const std::string& bundleId,
                            const std::optional<std::string>& team);

    // Leftover searches.
    std::vector<Found> homeLeftovers(const NameOwner& owner) const;
    Searched groupContainers(const NameOwner& owner, const std::optional<std::string>& appPath,
                             const std::vector<InstalledApp>& others) const;
    Searched launchAgents(const NameOwner& owner, const std::optional<std::string>& appPath,
                          const std::vector<std::string>& planned) const;
    static std::optional<Agent> readAgent(const std::string& path);
    std::vector<Found> crashReports(const NameOwner& owner) const;
    static std::optional<std::string> reportBundleId(const std::string& path);
    std::vector<AppRemovalSkip> systemLeftovers(const NameOwner& owner,
                                                const std::optional<std::string>& appPath) const;
};

}  // namespace velmora
