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
    // Every name in the plan of each hard-linked file, and the records each
    // item counts bytes for.
    std::map<Identifier, std::set<std::string>> namesInPlan;
    std::vector<std::vector<ScanRecord>> counted(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!removesAFileOrFolder(items[i])) continue;
        const std::string path = *items[i].filePath();
        counted[i] = ScanRecordStore::linkedFiles(store, scanId, path);
        for (const auto& record : counted[i]) namesInPlan[record.fileResourceIdentifier].insert(record.path);
        for (auto& [name, identifier] : ScanHardLinks::namesUnder(store, scanId, path))
            namesInPlan[identifier].insert(std::move(name));
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (const auto& record : counted[i]) {
            const auto& names = namesInPlan[record.fileResourceIdentifier];
            if (static_cast<std::int64_t>(names.size()) >= record.linkCount) continue;
            const std::int64_t kept = std::min(record.allocSize, items[i].sizeBytes);
            items[i].sizeBytes -= kept;
            items[i].keptByOtherNames += record.allocSize;
        }
    }
}

}  // namespace velmora::LinkedNames
