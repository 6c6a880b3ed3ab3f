/*
 * Turns a folder's payload into editable fields, patches them as own files come and go, and writes
 * them back. Both patches keep one rule: no unlisted file ranks above a listed one. The unlisted
 * files are known just by their number and by the sums in `restBytes` and `restCategory`. Neither
 * patch touches the three totals, which are the caller's to change.
 */
#include "StorageMap/RollupPayload.hpp"

#include <algorithm>

#include "StorageMap/DirectoryRollupNode.hpp"
#include "StorageMap/PayloadWriter.hpp"

namespace velmora {
namespace {

using CategorySlot::add;
using CategorySlot::subtract;

}  // namespace

std::optional<RollupPayload> RollupPayload::decode(const std::optional<std::vector<std::uint8_t>>& data) {
    if (!data) return std::nullopt;
    return decode(std::span<const std::uint8_t>(*data));
}

std::optional<RollupPayload> RollupPayload::decode(std::span<const std::uint8_t> data) {
    // The tree's reader decodes the format; this form only makes it editable.
    const auto node = DirectoryRollupNode::decode(0, data);
    if (!node) return std::nullopt;
    auto files = node->files();
    if (!files) return std::nullopt;
    RollupPayload p;
    p.ownRowIsDirectory = node->ownRowIsDirectory;
    p.hasDescendants = node->hasDescendants;
    p.totalBytes = node->totalBytes;
    p.totalFiles = node->totalFiles;
    p.totalCategory = node->totalCategory;
    p.fileCount = node->fileCount;
    p.top = std::move(files->top);
    p.restBytes = files->restBytes;
    p.restCategory = files->restCategory;
    return p;
}

std::vector<std::uint8_t> RollupPayload::encoded() const {
    PayloadWriter writer;
    writer.unsigned_(1);
    writer.unsigned_(7);
    writer.unsigned_((ownRowIsDirectory ? 1u : 0u) | (hasDescendants ? 2u : 0u));
    writer.signed_(totalBytes);
    // A negative count is written as 0; cast as it is, -1 would become a varint that
    // PayloadReader::count refuses.
    writer.unsigned_(static_cast<std::uint64_t>(std::max<std::int64_t>(totalFiles, 0)));
    for (const auto value : totalCategory) writer.signed_(value);
    const auto files = std::max<std::int64_t>(fileCount, 0);
    writer.unsigned_(static_cast<std::uint64_t>(files));
    writer.unsigned_(top.size());
    for (const auto& entry : top) {
        writer.string(entry.name);
        writer.signed_(entry.bytes);
        writer.unsigned_(static_cast<std::uint64_t>(entry.category));
    }
    // The rest is written just when some files are unlisted; otherwise its values have no say in
    // equality.
    if (static_cast<std::int64_t>(top.size()) < files) {
        writer.signed_(restBytes);
        for (const auto value : restCategory) writer.signed_(value);
    }
    return std::move(writer.bytes);
}

bool RollupPayload::removeFile(std::string_view name, std::int64_t bytes, const CategorySlots& category) {
    const auto listed =
        std::find_if(top.begin(), top.end(), [&](const FileEntry& e) { return e.name == name; });
    if (listed != top.end()) {
        // The rest stays as it is, since a listed file is not part of it. No unlisted file can
        // move up: its name is not known.
        top.erase(listed);
        fileCount -= 1;
        return true;
    }
    if (static_cast<std::int64_t>(top.size()) >= fileCount) return false;
    fileCount -= 1;
    restBytes = subtract(restBytes, bytes);
    for (std::size_t i = 0; i < restCategory.size(); ++i) {
        restCategory[i] = subtract(restCategory[i], category[i]);
    }
    // The last unlisted file has left, so the rest is zero whatever the removed bytes added up to.
    if (fileCount == static_cast<std::int64_t>(top.size())) {
        restBytes = 0;
        restCategory = {};
    }
    return true;
}

void RollupPayload::addFile(std::string name, std::int64_t bytes, int slot) {
    const std::int64_t old = fileCount;
    fileCount += 1;
    // The slot indexes `restCategory` in `toRest`, so it has to be in range first.
    slot = CategorySlot::clamp(slot);
    FileEntry entry{std::move(name), bytes, slot};
    const auto toRest = [this](const FileEntry& e) {
        restBytes = add(restBytes, e.bytes);
        restCategory[e.category] = add(restCategory[e.category], e.bytes);
    };
    const auto listedCount = static_cast<std::int64_t>(top.size());
    const bool full = top.size() >= maximumTopFiles;
    if (listedCount < old) {
        if (top.empty()) return toRest(entry);
        const std::size_t worst = lowestRanked(top);
        // With 60 of 70 files listed and the smallest at 10 bytes, a new file of 8 goes to the
        // rest despite the free places, since an unlisted one may hold 9.
        if (!ranksAbove(entry, top[worst])) return toRest(entry);
        if (!full) {
            top.push_back(std::move(entry));
            return;
        }
        toRest(top[worst]);
        top[worst] = std::move(entry);
        return;
    }
    if (!full) {
        top.push_back(std::move(entry));
        return;
    }
    // All 64 are listed and none is unlisted: the lower of the new file and `top[worst]` starts
    // the rest.
    const std::size_t worst = lowestRanked(top);
    if (!ranksAbove(entry, top[worst])) return toRest(entry);
    toRest(top[worst]);
    top[worst] = std::move(entry);
}

}  // namespace velmora
