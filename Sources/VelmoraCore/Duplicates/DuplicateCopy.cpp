/*
 * Files are grouped by storage key into copies, and a copy's byte figures are then worked out from
 * the facts already held in its files, without touching the disk. The make function fixes the path
 * order, so the first file gives the copy its id, device and source. Hard links to names outside
 * the copy are ruled out first, since they bring the freeable figures to zero.
 */
#include "Duplicates/DuplicateCopy.hpp"

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>

namespace velmora {

DuplicateCopy DuplicateCopy::make(std::vector<DuplicateFile> files) {
    std::stable_sort(files.begin(), files.end(),
                     [](const DuplicateFile& a, const DuplicateFile& b) { return a.path < b.path; });
    return DuplicateCopy{std::move(files)};
}

std::string DuplicateCopy::storageKey(const DuplicateFile& file) {
    return file.cloneID ? fmt::format("{}:c{}", file.device, *file.cloneID)
                        : fmt::format("{}:i{}", file.device, file.fileID);
}

std::vector<DuplicateCopy> DuplicateCopy::formed(const std::vector<DuplicateFile>& files) {
    std::vector<std::string> order;
    std::unordered_map<std::string, std::vector<DuplicateFile>> byKey;
    for (const auto& file : files) {
        auto key = storageKey(file);
        auto [found, fresh] = byKey.try_emplace(key);
        // The map took its own copy of the key, so moving it here is harmless; the list keeps
        // first-met order, which the unordered map would lose.
        if (fresh) order.push_back(std::move(key));
        found->second.push_back(file);
    }
    std::vector<DuplicateCopy> copies;
    copies.reserve(order.size());
    for (const auto& key : order) copies.push_back(make(std::move(byKey[key])));
    return copies;
}

bool DuplicateCopy::heldByOtherNames() const {
    for (const auto& file : files) {
        const auto names = std::count_if(files.begin(), files.end(), [&](const DuplicateFile& other) {
            // File ids are unique only within a device, so both must match.
            return other.device == file.device && other.fileID == file.fileID;
        });
        if (file.linkCount > names) return true;
    }
    return false;
}

std::int64_t DuplicateCopy::exclusiveBytes() const {
    // A hard link's blocks stay with its other names.
    if (heldByOtherNames()) return 0;
    if (files.size() == 1) {
        const auto& file = files.front();
        // With 8192 allocated and 4096 private this gives 4096; without a private size it gives
        // 8192.
        return std::max<std::int64_t>(0, std::min(file.privateSize.value_or(file.allocSize), file.allocSize));
    }
    std::optional<std::uint32_t> largestCount;
    std::int64_t largestAlloc = 0;
    for (const auto& file : files) {
        if (file.cloneRefCount) largestCount = std::max(largestCount.value_or(0), *file.cloneRefCount);
        // The files share blocks, so the largest allocation stands for all; a sum would count them
        // repeatedly.
        largestAlloc = std::max(largestAlloc, file.allocSize);
    }
    // Blocks also held by files outside the copy are not freed with it.
    if (largestCount && *largestCount > files.size()) return 0;
    return largestAlloc;
}

std::int64_t DuplicateCopy::exclusiveBytesAfterSnapshots() const {
    if (heldByOtherNames()) return 0;
    // An unshared file's private size can fall short of its allocation: 10000 allocated and 2000
    // private give 10000 here, hence 8000 held by snapshots.
    if (files.size() == 1 && !files.front().mayShareBlocks && files.front().privateSize) {
        return files.front().allocSize;
    }
    return exclusiveBytes();
}

std::int64_t DuplicateCopy::snapshotHeldBytes() const {
    return std::max<std::int64_t>(0, exclusiveBytesAfterSnapshots() - exclusiveBytes());
}

std::int64_t DuplicateCopy::cloneSavedBytes() const {
    if (files.size() < 2) return 0;
    std::int64_t largest = 0;
    for (const auto& file : files) largest = std::max(largest, file.allocSize);
    // Three files of 4096 bytes save 8192.
    return largest * static_cast<std::int64_t>(files.size() - 1);
}

Date DuplicateCopy::oldestDate() const {
    Date oldest = distantFuture();
    for (const auto& file : files) {
        // An added date wins even over an earlier modified date.
        const auto date = file.addedAt ? file.addedAt : file.modifiedAt;
        if (date && *date < oldest) oldest = *date;
    }
    return oldest;
}

}  // namespace velmora
