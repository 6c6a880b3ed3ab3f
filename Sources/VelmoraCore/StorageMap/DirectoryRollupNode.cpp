/*
 * Reads back the payload that DirectoryRollupBuilder::payload writes, in two steps. decode checks
 * the header, takes the totals and counts, and keeps a copy of the bytes with the offset where the
 * file list begins; files() later resumes from there. Fields carry no tags, so both must read in
 * exactly the order the writer used.
 */
#include "StorageMap/DirectoryRollupNode.hpp"

#include "StorageMap/PayloadReader.hpp"

namespace velmora {

std::optional<DirectoryRollupNode> DirectoryRollupNode::decode(std::int64_t id,
                                                               std::span<const std::uint8_t> payload) {
    PayloadReader reader{payload};
    // A failed read is an empty optional, which also compares unequal, so a payload too short for
    // its header is refused here.
    if (reader.unsigned_() != 1u || reader.unsigned_() != 7u) return std::nullopt;
    const auto flags = reader.unsigned_();
    const auto totalBytes = reader.signed_();
    const auto totalFiles = reader.count();
    if (!flags || !totalBytes || !totalFiles) return std::nullopt;
    DirectoryRollupNode node;
    for (auto& slot : node.totalCategory) {
        const auto value = reader.signed_();
        if (!value) return std::nullopt;
        slot = *value;
    }
    const auto fileCount = reader.count();
    if (!fileCount) return std::nullopt;
    const auto topCount = reader.count();
    if (!topCount) return std::nullopt;
    node.id = id;
    node.ownRowIsDirectory = (*flags & 1u) != 0;
    node.hasDescendants = (*flags & 2u) != 0;
    node.totalBytes = *totalBytes;
    node.totalFiles = *totalFiles;
    node.fileCount = *fileCount;
    node.topCount = *topCount;
    node.filesOffset = reader.position;
    node.payload.assign(payload.begin(), payload.end());
    return node;
}

std::optional<DirectoryRollupNode::Files> DirectoryRollupNode::files() const {
    // A writer never lists more files than the folder holds; such a payload
    // would give a negative rest.
    if (topCount > fileCount) return std::nullopt;
    PayloadReader reader{payload, filesOffset};
    Files result;
    // The count comes from the payload: entries are appended one by one as
    // they are read, never reserved up front.
    for (std::int64_t i = 0; i < topCount; ++i) {
        auto name = reader.string();
        if (!name) return std::nullopt;
        const auto bytes = reader.signed_();
        const auto slot = reader.unsigned_();
        // The builder uses FileEntry::category as an array index, so a slot outside 0 to 6 is
        // refused here.
        if (!bytes || !slot || *slot > 6) return std::nullopt;
        result.top.push_back(FileEntry{std::move(*name), *bytes, static_cast<int>(*slot)});
    }
    // The rest block exists only when files are left over: 70 files with 64 listed leave 6, while
    // 3 files all listed leave 0 and nothing more to read.
    result.restCount = fileCount - topCount;
    if (result.restCount > 0) {
        const auto restBytes = reader.signed_();
        if (!restBytes) return std::nullopt;
        result.restBytes = *restBytes;
        for (auto& slot : result.restCategory) {
            const auto value = reader.signed_();
            if (!value) return std::nullopt;
            slot = *value;
        }
    }
    return result;
}

}  // namespace velmora
