#include "Action/ScannedItems.hpp"

#include <fcntl.h>

#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/RealPath.hpp"
#include "Protection/ProtectionList.hpp"
#include "Trash/ScannedItemMatch.hpp"

namespace velmora::ScannedItems {

namespace {

bool wanted(const ReclaimPlanItem& item) {
    return !item.scanned && item.cleanCommand.kind == CleanCommand::Kind::removeDirectory &&
           item.filePath().has_value();
}

// The identity of what is at the real path now; empty when nothing is.
std::vector<std::uint8_t> identityNow(const std::string& realPath) {
    const auto slash = realPath.rfind('/');
    if (slash == std::string::npos || slash + 1 == realPath.size()) return {};
    const std::string folder = slash == 0 ? "/" : realPath.substr(0, slash);
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return {};
    const std::string name = realPath.substr(slash + 1);
    const auto real = RealPath::ofItemIn(fd.get(), name);
    if (!real || *real != realPath) return {};
    return ScannedItemMatch::identifierOf(fd.get(), name, realPath);
}

}  // namespace

void attachWhilePlanning(IndexStore& store, const std::string& scanId, std::vector<ReclaimPlanItem>& items) {
    const auto began = ScanSummaryStore::scanBegan(store, scanId);
    for (auto& item : items) {
        if (!wanted(item)) continue;
        const std::string real = ProtectionList::canonicalSelectorPath(*item.filePath());
        if (!real.starts_with('/')) continue;
        auto identifier = ScanRecordStore::fileResourceIdentifier(store, scanId, real);
        if (!identifier) identifier = identityNow(real);
        if (identifier->empty()) continue;
        item.scanned = ScannedItem{real, std::move(*identifier), began};
    }
}

void attachBeforeRunning(IndexStore& store, const std::string& scanId, std::vector<ReclaimPlanItem>& items) {
    std::optional<std::optional<Date>> began;
    for (auto& item : items) {
        if (!wanted(item)) continue;
        std::string path = *item.filePath();
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        auto identifier = ScanRecordStore::fileResourceIdentifier(store, scanId, path);
        if (!identifier || identifier->empty()) continue;
        if (!began) began = ScanSummaryStore::scanBegan(store, scanId);
        item.scanned = ScannedItem{path, std::move(*identifier), *began};
    }
}

}  // namespace velmora::ScannedItems
