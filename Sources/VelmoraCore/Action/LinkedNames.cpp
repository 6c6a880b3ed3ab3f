/*
 * Takes bytes off plan items that hold a hard-linked file while some of its names are outside the
 * plan. It gathers the linked files the items count, then their names found under the items'
 * paths, and compares the number of names with each file's link count. The sizes change in place.
 */
#include "Action/LinkedNames.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "IndexStore/ScanHardLinks.hpp"
#include "IndexStore/ScanRecordStore.hpp"

namespace velmora::LinkedNames {

namespace {

using Identifier = std::vector<std::uint8_t>;

bool removesAFileOrFolder(const ReclaimPlanItem& item) {
    return item.cleanCommand.kind == CleanCommand::Kind::removeDirectory && item.filePath().has_value();
}

}  // namespace

void countOnce(IndexStore& store, const std::string& scanId, std::vector<ReclaimPlanItem>& items) {
    std::vector<std::string> paths;
    // Items that remove no file get an empty path, which keeps counted[i] in step with items[i].
    for (const auto& item : items) paths.push_back(removesAFileOrFolder(item) ? *item.filePath() : std::string());
    // The records each item counts bytes for, of files with other names.
    const auto counted = ScanRecordStore::linkedFiles(store, scanId, paths);
    std::map<Identifier, std::set<std::string>> namesInPlan;
    for (std::size_t i = 0; i < items.size(); ++i)
        for (const auto& record : counted[i]) namesInPlan[record.fileResourceIdentifier].insert(record.path);
    if (namesInPlan.empty()) return;
    // Every name in the plan of those files: the further names the scan
    // recorded below each item too.
    for (const auto& path : paths) {
        if (path.empty()) continue;
        for (auto& [name, identifier] : ScanHardLinks::namesUnder(store, scanId, path)) {
            // A set per file, so a name found under two nested items counts once.
            if (auto names = namesInPlan.find(identifier); names != namesInPlan.end())
                names->second.insert(std::move(name));
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (const auto& record : counted[i]) {
            const auto& names = namesInPlan[record.fileResourceIdentifier];
            if (static_cast<std::int64_t>(names.size()) >= record.linkCount) continue;
            // With 2 of 3 names in the plan, a 4096-byte record takes a 10000-byte item to 5904.
            // The minimum stops the size at zero, while keptByOtherNames grows by the full
            // allocation.
            const std::int64_t kept = std::min(record.allocSize, items[i].sizeBytes);
            items[i].sizeBytes -= kept;
            items[i].keptByOtherNames += record.allocSize;
        }
    }
}

}  // namespace velmora::LinkedNames
