// Plans the reclaim of one path that the user picked, or says why it cannot
// be reclaimed. Holds the table of built-in places that are never reclaimed
// and the list of AI tools' settings folders. Nothing is executed here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Action/NeverReclaimedPaths.hpp"
#include "Explain/SingleItemPlanResult.hpp"
#include "Model/DevCacheRecord.hpp"
#include "ModelLibrary/ModelStoreRoots.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Platform/ToolLocator.hpp"
#include "Protection/ProtectionList.hpp"
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

class IndexStore;

class SingleItemPlanner {
public:
    using FileExists = std::function<bool(const std::string& path)>;

    // Without a protection list, every plan() reads protection.json beside
    // the index anew. The default existence test follows links, so a
    // dangling link counts as missing. Without a gate, the program's gate
    // for the store and `home` (NeverReclaimedPaths::forStore).
    SingleItemPlanner(IndexStore& store, std::string home,
                      std::optional<ProtectionList> protection = std::nullopt,
                      FileExists fileExists = &SingleItemPlanner::defaultFileExists,
                      const PlatformPathRules& rules = PlatformPathRules::system(),
                      std::optional<NeverReclaimedPaths> gate = std::nullopt);

    // A plan with its route, or a refusal with one sentence; never throws.
    // `allocSize` is the size the view already knows for the path. What the
    // gate refuses is left out; when that is every item, the path is refused
    // with the rule.
    SingleItemPlanResult plan(const std::optional<std::string>& scanId, std::string_view path,
                              std::optional<std::int64_t> allocSize,
                              const std::vector<DevCacheRecord>& devCaches,
                              const std::vector<UnusedItem>& unusedItems) const;

    // A short reason when the path (one trailing "/" dropped) is a built-in
    // place that is never reclaimed (NeverReclaimedPlaces::reason).
    static std::optional<std::string> protectedReason(
        std::string_view path, std::string_view home,
        const PlatformPathRules& rules = PlatformPathRules::system());

    // Whether the path is one of the AI tools' settings folders itself.
    static bool isAppSettingsFolder(std::string_view path, std::string_view home);
    // The settings folders, relative to home.
    static const std::vector<std::string>& appSettingsFolders();

    // The nearest developer-cache row that covers the path: the candidate
    // with the longest path, the earlier row on a tie; nothing without one.
    static const DevCacheRecord* enclosingRow(std::string_view path, const std::vector<DevCacheRecord>& rows);

    static bool defaultFileExists(const std::string& path);

    // The local model stores whose files are reclaimed only with their
    // model's item; by default those of the home folder.
    void setModelStores(std::vector<ModelStoreRoot> stores) { modelStores_ = std::move(stores); }
    // Finds the tools that remove models; by default ToolLocator::system().
    void setToolLocator(ToolLocator locator) { locator_ = std::move(locator); }

    // The one item of a plain path plan over the index, or nothing.
    std::optional<ReclaimPlanItem> pathItem(const std::string& scanId, const std::string& path) const;

private:
    SingleItemPlanResult route(const std::optional<std::string>& scanId, const std::string& path,
                               std::optional<std::int64_t> allocSize,
                               const std::vector<DevCacheRecord>& devCaches,
                               const std::vector<UnusedItem>& unusedItems) const;

    IndexStore& store_;
    std::string home_;
    FileExists fileExists_;
    std::optional<ProtectionList> protection_;
    const PlatformPathRules& rules_;
    NeverReclaimedPaths neverReclaimed_;
    std::vector<ModelStoreRoot> modelStores_;
    std::optional<ToolLocator> locator_;
};

}  // namespace velmora
