/*
 * Translates what FileSharing reports into the scan engine's own records. The two facts methods
 * differ in how they read, by descriptor in two calls or by path in one, but both go through
 * `build`, so the same status and extents give the same facts. Failed reads become an empty
 * optional, except in `inspect`, which throws.
 */
#include "ScanEngine/APFSCloneDetector.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace velmora {

APFSCloneDetector::APFSCloneDetector(std::shared_ptr<const FileSharing> sharing)
    : sharing_(std::move(sharing)) {}

FileCloneFacts APFSCloneDetector::build(const FileSharing::Status& status,
                                        const std::optional<FileSharing::Extents>& extents) {
    FileCloneFacts facts;
    facts.device = status.device;
    facts.fileID = status.inode;
    facts.isRegularFile = status.isRegularFile;
    // A folder has no file attributes: link count 1, sizes 0.
    if (!status.isDirectory) {
        facts.linkCount = status.linkCount;
        facts.logicalSize = status.size;
        facts.allocSize = status.allocatedBytes;
    }
    // Without extents, a regular file keeps the default private size, clone id and sharing flags;
    // its sizes from the status are still filled in.
    if (status.isRegularFile && extents) {
        facts.privateSize = extents->privateBytes;
        if (extents->anyShared) facts.extFlags |= FileCloneFacts::kMayShareBlocks;
        if (extents->allShared) facts.extFlags |= FileCloneFacts::kSharesAllBlocks;
        facts.cloneID = extents->cloneID;
        // Compression can be learned from the extents or from the status below; either one sets
        // the same flag, and OR-ing makes it harmless when both do.
        if (extents->encoded) facts.bsdFlags |= FileCloneFacts::kCompressed;
    }
    if (status.noDump) facts.bsdFlags |= FileCloneFacts::kNoDump;
    if (status.immutable) facts.bsdFlags |= FileCloneFacts::kImmutable;
    if (status.appendOnly) facts.bsdFlags |= FileCloneFacts::kAppendOnly;
    if (status.compressed) facts.bsdFlags |= FileCloneFacts::kCompressed;
    return facts;
}

std::optional<FileCloneFacts> APFSCloneDetector::facts(int fd) const {
    if (fd < 0) return std::nullopt;
    const auto status = sharing_->status(fd);
    if (!status) return std::nullopt;
    // Extents are asked for regular files only, and a failure to read them does not fail the call:
    // the facts then rest on the status alone.
    return build(*status, status->isRegularFile ? sharing_->extents(fd) : std::nullopt);
}

std::optional<FileCloneFacts> APFSCloneDetector::factsAtPath(const std::string& path) const {
    const auto found = sharing_->facts(path);
    if (!found) return std::nullopt;
    return build(found->status, found->extents);
}

std::optional<VolumeFacts> APFSCloneDetector::volume(const std::string& path) const {
    const auto mount = sharing_->mount(path);
    if (!mount) return std::nullopt;
    return VolumeFacts{
        mount->fileSystem, mount->mountPoint, {mount->fsid[0], mount->fsid[1]}, sharing_->canClone(path)};
}

APFSCloneInfo APFSCloneDetector::inspect(const std::string& path) const {
    // Cleared first so that an old error is not taken for this call's; if the failed call leaves
    // it at 0, EIO stands in, because an error code of 0 would mean success.
    errno = 0;
    const auto status = sharing_->status(path);
    if (!status) {
        const int error = errno != 0 ? errno : EIO;
        throw std::filesystem::filesystem_error("Could not read the file", path,
                                                std::error_code(error, std::generic_category()));
    }
    APFSCloneInfo info;
    info.allocSize = status->allocatedBytes;
    info.logicalSize = status->size;
    if (status->isRegularFile) {
        const auto extents = sharing_->extents(path);
        // Unreadable extents count as not shared, so false does not prove that the blocks are
        // private.
        info.mayShareBlocks = extents && extents->anyShared;
    }
    return info;
}

}  // namespace velmora
