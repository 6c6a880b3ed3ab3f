/*
 * Facts read from the file system and the dates passed in are merged into one flat record, so
 * later steps need not ask the disk again.
 */
#include "Duplicates/DuplicateFile.hpp"

namespace velmora {

DuplicateFile DuplicateFile::make(std::string path, const FileCloneFacts& facts, std::optional<Date> modifiedAt,
                                  std::optional<Date> addedAt) {
    DuplicateFile file;
    file.path = std::move(path);
    file.size = facts.logicalSize;
    file.allocSize = facts.allocSize;
    file.privateSize = facts.privateSize;
    file.cloneID = facts.cloneID;
    file.cloneRefCount = facts.cloneRefCount;
    file.sharesAllBlocks = facts.sharesAllBlocks();
    file.linkCount = facts.linkCount;
    file.device = facts.device;
    file.fileID = facts.fileID;
    file.modifiedAt = modifiedAt;
    file.addedAt = addedAt;
    file.mayShareBlocks = facts.maySharesBlocks();
    return file;
}

// Takes what follows the last slash: "/a/b.txt" gives "b.txt", a path without a slash comes back
// whole, and one ending in a slash gives an empty name.
std::string DuplicateFile::name() const {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace velmora
