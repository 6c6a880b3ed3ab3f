/*
 * Converts a rollup between its fields and a byte string, and adds or removes single files without
 * a recount. Files are held in two parts: top lists some by name, while restBytes and restCategory
 * hold only the sums of the others, so fileCount minus top.size() files are known by sum alone.
 * decode() has to read the fields in the order encoded() writes them. removeFile() and addFile()
 * leave the total fields as they are.
 */
#include "IndexStore/RollupPayload.hpp"

#include <algorithm>

#include "StorageMap/PayloadReader.hpp"
#include "StorageMap/PayloadWriter.hpp"

namespace velmora {
namespace {

using CategorySlot::add;
using CategorySlot::subtract;

bool readSlots(PayloadReader& reader, CategorySlots& slots) {
    for (auto& value : slots) {
        const auto read = reader.signed_();
        if (!read) return false;
        value = *read;
    }
    return true;
}

}  // namespace

std::optional<RollupPayload> RollupPayload::decode(const std::optional<std::vector<std::uint8_t>>& data) {
    if (!data) return std::nullopt;
    return decode(std::span<const std::uint8_t>(*data));
}

std::optional<RollupPayload> RollupPayload::decode(std::span<const std::uint8_t> data) {
    PayloadReader reader{data};
    // An empty optional differs from every number, so data that ends here is refused like data
    // with other leading values.
    if (reader.unsigned_() != 1u || reader.unsigned_() != 7u) return std::nullopt;
    RollupPayload p;
    const auto flags = reader.unsigned_();
    const auto totalBytes = reader.signed_();
    const auto totalFiles = reader.count();
    if (!flags || !totalBytes || !totalFiles) return std::nullopt;
    // The bits mirror encoded(): flags of 3 set both fields, flags of 2 set only hasDescendants.
    p.ownRowIsDirectory = (*flags & 1) != 0;
    p.hasDescendants = (*flags & 2) != 0;
    p.totalBytes = *totalBytes;
    p.totalFiles = *totalFiles;
    if (!readSlots(reader, p.totalCategory)) return std::nullopt;
    const auto fileCount = reader.count();
    const auto topCount = reader.count();
    if (!fileCount || !topCount || *topCount > *fileCount) return std::nullopt;
    p.fileCount = *fileCount;
    for (std::int64_t i = 0; i < *topCount; ++i) {
        auto name = reader.string();
        const auto bytes = reader.signed_();
        const auto slot = reader.unsigned_();
        if (!name || !bytes || !slot || *slot > 6) return std::nullopt;
        p.top.push_back(FileEntry{std::move(*name), *bytes, static_cast<int>(*slot)});
    }
    // The rest follows only when some files are unlisted: with 5 files and 3 listed it is read,
    // with 3 and 3 the fields keep their defaults.
    if (*topCount < *fileCount) {
        const auto restBytes = reader.signed_();
        if (!restBytes || !readSlots(reader, p.restCategory)) return std::nullopt;
        p.restBytes = *restBytes;
    }
    return p;
}

std::vector<std::uint8_t> RollupPayload::encoded() const {
    PayloadWriter writer;
    writer.unsigned_(1);
    writer.unsigned_(7);
    writer.unsigned_((ownRowIsDirectory ? 1u : 0u) | (hasDescendants ? 2u : 0u));
    writer.signed_(totalBytes);
    // Cast to unsigned, a negative count would become a huge number, so it is written as 0.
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
    if (static_cast<std::int64_t>(top.size()) < files) {
        writer.signed_(restBytes);
        for (const auto value : restCategory) writer.signed_(value);
    }
    return std::move(writer.bytes);
}

// Takes a listed file out of top, or subtracts an unlisted one from the rest. A listed file is
// matched by name alone, and the passed bytes and category are then ignored. Returns false, with
// nothing changed, when the name is not listed and there is no rest it could belong to.
bool RollupPayload::removeFile(std::string_view name, std::int64_t bytes, const CategorySlots& category) {
    const auto listed =
        std::find_if(top.begin(), top.end(), [&](const FileEntry& e) { return e.name == name; });
    if (listed != top.end()) {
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
    // With 4 files and 3 listed, removing an unlisted one leaves 3 and 3: the rest is empty, so
    // any remainder of the subtraction is cleared.
    if (fileCount == static_cast<std::int64_t>(top.size())) {
        restBytes = 0;
        restCategory = {};
    }
    return true;
}

// Keeps the rule that no unlisted file ranks above a listed one; the file pushed out of a full
// list moves into the rest sums.
void RollupPayload::addFile(std::string name, std::int64_t bytes, int slot) {
    const std::int64_t old = fileCount;
    fileCount += 1;
    slot = CategorySlot::clamp(slot);
    FileEntry entry{std::move(name), bytes, slot};
    const auto toRest = [this](const FileEntry& e) {
        restBytes = add(restBytes, e.bytes);
        restCategory[e.category] = add(restCategory[e.category], e.bytes);
    };
    const auto listedCount = static_cast<std::int64_t>(top.size());
    const bool full = top.size() >= maximumTopFiles;
    if (listedCount < old) {
        // After removals the list can be short while a rest exists. A file that does not beat the
        // lowest listed one, or meets an empty list, must join the rest, because an unlisted file
        // may outrank it.
        if (top.empty()) return toRest(entry);
        const std::size_t worst = lowestRanked(top);
        if (!ranksAbove(entry, top[worst])) return toRest(entry);
        if (!full) {
            top.push_back(std::move(entry));
            return;
        }
        // The displaced entry has to be added to the rest before it is overwritten.
        toRest(top[worst]);
        top[worst] = std::move(entry);
        return;
    }
    if (!full) {
        top.push_back(std::move(entry));
        return;
    }
    const std::size_t worst = lowestRanked(top);
    if (!ranksAbove(entry, top[worst])) return toRest(entry);
    toRest(top[worst]);
    top[worst] = std::move(entry);
}

}  // namespace velmora
