// Turns selectors into a reclaim plan for one scan, from what the scan stored
// in the index: developer-cache rows, application files (a Flatpak
// application's folders whole, its uninstall first; one of the system
// installation is withheld, as it needs an administrator), indexed sizes and
// unused items. Every plan leaves out what is never reclaimed
// (NeverReclaimedPaths) and has the protection list applied. An item that a
// reclaim run which did not get to its end may have changed (a kill during
// a deletion) is sized by what is on disk, not by the scan. The builder
// removes no duplicates and checks no existence: two selectors that reach
// the same row put its items in twice.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ReclaimPlan.hpp"
#include "Action/ReclaimSelector.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Model/Logger.hpp"
#include "ModelLibrary/ModelStoreRoots.hpp"
#include "Platform/FlatpakInstallations.hpp"
#include "Platform/ToolLocator.hpp"
#include "Protection/ProtectionList.hpp"

namespace velmora {

class ReclaimPlanBuilder {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Without a list, every build reads protection.json beside the index.
    explicit ReclaimPlanBuilder(IndexStore& store, std::optional<ProtectionList> protection = std::nullopt,
                                Logger& log = Logger::scan(), Clock now = &std::chrono::system_clock::now);

    // The list a build applies: the given one, or the file read anew.
    ProtectionList protectionList() const;

    // Where Flatpak applications are, for app selectors; by default the
    // places of the current home folder.
    void setFlatpakInstallations(FlatpakInstallations flatpak) { flatpak_ = std::move(flatpak); }
    // The never-reclaimed rules a build applies; by default those of the
    // home folder and this index, read at every build.
    void setNeverReclaimed(NeverReclaimedPaths rules) { neverReclaimed_ = std::move(rules); }
    // The local model stores whose files a path selector never moves on
    // their own; by default those of the home folder, read at every build.
    void setModelStores(std::vector<ModelStoreRoot> stores) { modelStores_ = std::move(stores); }
    // Finds the tools that remove models; by default ToolLocator::system().
    void setToolLocator(ToolLocator locator) { locator_ = std::move(locator); }

    // What of a path is on disk now, in allocated bytes; nothing when that
    // cannot be told. Asked for the items that a run which did not get to
    // its end may have changed (UnfinishedRuns), whose size in the scan may
    // be out of date; by default a fresh walk, and 0 for a path that is gone.
    using Measure = std::function<std::optional<int64_t>(const std::string& scanId, const std::string& path)>;
    void setMeasure(Measure measure) { measure_ = std::move(measure); }

    // The plan of the selectors in order, with a new id and the current time;
    // items of never-reclaimed places are in neverReclaimed with their sentences.
    // Throws IndexStoreError::readFailed when a read of the index fails.
    ReclaimPlan build(const std::string& scanId, const std::vector<ReclaimSelector>& includes) const;
    // build() with one unused selector per path, in order.
    ReclaimPlan buildUnused(const std::string& scanId, const std::vector<std::string>& paths) const;

    // The items of one developer-cache row: one Trash move per member, or the
    // whole row with its stored command. A row whose command or member list
    // does not decode gives nothing and an error line in the log.
    static std::vector<ReclaimPlanItem> items(const DevCacheRecord& row, Logger& log = Logger::scan());

private:
    // An application's items, or the items it keeps with the reason (an
    // application only an administrator can remove).
    struct AppItems {
        std::vector<ReclaimPlanItem> items;
        std::vector<ProtectedPlanItem> refused;
    };
    AppItems appBundleItems(const std::string& scanId, const std::string& bundleId) const;
    ReclaimPlanItem pathItem(const std::string& scanId, const std::string& url) const;
    // Sizes the items an unfinished run of the scan may have changed by what is on disk.
    void measureUnfinished(const std::string& scanId, std::vector<ReclaimPlanItem>& items) const;

    IndexStore& store_;
    std::optional<ProtectionList> protection_;
    Logger& log_;
    Clock now_;
    FlatpakInstallations flatpak_ = FlatpakInstallations::system();
    std::optional<NeverReclaimedPaths> neverReclaimed_;
    std::optional<std::vector<ModelStoreRoot>> modelStores_;
    std::optional<ToolLocator> locator_;
    Measure measure_;
};

}  // namespace velmora
