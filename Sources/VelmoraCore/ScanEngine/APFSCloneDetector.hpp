// Reads whether a file's blocks are (or may be) shared with other files, and
// which volume a path is on. Straight from the file system each time: nothing
// is cached but what FileSharing keeps (whether a mount shares blocks at
// all), nothing is written.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/FileSharing.hpp"
#include "ScanEngine/APFSCloneInfo.hpp"
#include "ScanEngine/FileCloneFacts.hpp"
#include "ScanEngine/VolumeFacts.hpp"

namespace velmora {

class APFSCloneDetector {
public:
    explicit APFSCloneDetector(std::shared_ptr<const FileSharing> sharing = FileSharing::system());

    // Facts of an open descriptor, or of a path (a final symbolic link is
    // described itself, not followed); none when they cannot be read.
    std::optional<FileCloneFacts> facts(int fd) const;
    std::optional<FileCloneFacts> factsAtPath(const std::string& path) const;
    std::optional<VolumeFacts> volume(const std::string& path) const;
    // Sizes and sharing of a file; throws std::filesystem::filesystem_error
    // when the file cannot be read.
    APFSCloneInfo inspect(const std::string& path) const;

private:
    static FileCloneFacts build(const FileSharing::Status& status,
                                const std::optional<FileSharing::Extents>& extents);

    std::shared_ptr<const FileSharing> sharing_;
};

}  // namespace velmora
