#include "Action/ScannedItems.hpp"

#include <fcntl.h>

#include <map>

#include "IndexStore/ScanHardLinks.hpp"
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

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

FileDescriptor openFolder(const std::string& folder) {
    return FileDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// What is at the real path now, as the scan would record it; nothing when
// nothing is there or the path leads elsewhere.
std::optional<ScannedItem> observedNow(const std::string& realPath) {
    const std::string folder = folderOf(realPath);
    const std::string name = realPath.substr(realPath.rfind('/') + 1);
    if (folder.empty() || name.empty()) return std::nullopt;
    const FileDescriptor fd = openFolder(folder);
    if (!fd.valid()) return std::nullopt;
    const auto real = RealPath::ofItemIn(fd.get(), name);
    if (!real || *real != realPath) return std::nullopt;
    return ScannedItemMatch::observe(fd.get(), name, realPath);
}

// The identifiers of the folders that held a plan's items, each read once:
// the scan's record of the folder, else (the folder the scan began in) the
// folder as it is now.
class FolderIdentifiers {
public:
    FolderIdentifiers(IndexStore& store, const std::string& scanId) : store_(store), scanId_(scanId) {}

    const std::vector<std::uint8_t>& of(const std::string& path) {
        const std::string folder = folderOf(path);
        auto [known, added] = known_.try_emplace(folder);
        if (added && !folder.empty()) known->second = read(folder);
        return known->second;
    }

private:
    std::vector<std::uint8_t> read(const std::string& folder) const {
        if (auto record = ScanRecordStore::record(store_, scanId_, folder)) return record->fileResourceIdentifier;
        const FileDescriptor fd = openFolder(folder);
        return fd.valid() ? ScannedItemMatch::folderIdentifierOf(fd.get()) : std::vector<std::uint8_t>{};
    }

    IndexStore& store_;
    const std::string& scanId_;
    std::map<std::string, std::vector<std::uint8_t>> known_;
};

ScannedItem::Type typeOf(const ScanRecord& record) {
    if (record.isDirectory) return ScannedItem::Type::folder;
    return record.isRegularFile ? ScannedItem::Type::file : ScannedItem::Type::other;
}

// What the scan recorded at the path: its record, or a further name of a
// hard-linked file (a file of the identifier the scan recorded first).
std::optional<ScannedItem> recorded(IndexStore& store, const std::string& scanId, const std::string& path) {
    if (auto record = ScanRecordStore::record(store, scanId, path);
        record && !record->fileResourceIdentifier.empty()) {
        ScannedItem item{path, record->fileResourceIdentifier, {}, typeOf(*record), record->addedAt};
        // Where the scan knew no birth time, the generation of that very
        // file, read now, tells a later one from it.
        if (!item.birthTime) {
            if (const auto now = observedNow(path);
                now && now->fileResourceIdentifier == item.fileResourceIdentifier)
                item.generation = now->generation;
        }
        return item;
    }
    for (auto& [name, identifier] : ScanHardLinks::namesUnder(store, scanId, path)) {
        if (name == path) return ScannedItem{path, std::move(identifier), {}, ScannedItem::Type::file};
    }
    return std::nullopt;
}

}  // namespace

void attachWhilePlanning(IndexStore& store, const std::string& scanId, std::vector<ReclaimPlanItem>& items) {
    const auto began = ScanSummaryStore::scanBegan(store, scanId);
    FolderIdentifiers folders(store, scanId);
    for (auto& item : items) {
        if (!wanted(item)) continue;
        const std::string real = ProtectionList::canonicalSelectorPath(*item.filePath());
        if (!real.starts_with('/')) continue;
        auto scanned = recorded(store, scanId, real);
        if (!scanned) scanned = observedNow(real);
        if (!scanned) continue;
        scanned->scanBegan = began;
        if (scanned->folderIdentifier.empty()) scanned->folderIdentifier = folders.of(real);
        item.scanned = std::move(*scanned);
    }
}

void attachObserved(std::vector<ReclaimPlanItem>& items) {
    for (auto& item : items) {
        if (!wanted(item)) continue;
        const std::string real = ProtectionList::canonicalSelectorPath(*item.filePath());
        if (real.starts_with('/')) item.scanned = observedNow(real);
    }
}

void attachBeforeRunning(IndexStore& store, const std::string& scanId, std::vector<ReclaimPlanItem>& items) {
    std::optional<std::optional<Date>> began;
    FolderIdentifiers folders(store, scanId);
    for (auto& item : items) {
        if (!wanted(item)) continue;
        std::string path = *item.filePath();
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        // An item the scan did not record gets no identity, and the mover
        // moves nothing without one.
        auto scanned = recorded(store, scanId, path);
        if (!scanned) continue;
        if (!began) began = ScanSummaryStore::scanBegan(store, scanId);
        scanned->scanBegan = *began;
        scanned->folderIdentifier = folders.of(path);
        item.scanned = std::move(*scanned);
    }
}

bool isGoneFromItsFolder(const ReclaimPlanItem& item) {
    const auto path = item.filePath();
    return !item.scanned || !path || ScannedItemMatch::isInTheScannedFolder(*path, *item.scanned);
}

}  // namespace velmora::ScannedItems
