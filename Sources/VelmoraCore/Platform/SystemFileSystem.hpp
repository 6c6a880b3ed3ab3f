// The live file system of unused detection. Never follows a symbolic link
// while walking or sizing; holds no state, so any thread may call it.
#pragma once

#include "Platform/UnusedFileSystem.hpp"

namespace velmora {

class SystemFileSystem : public UnusedFileSystem {
public:
    bool fileExists(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    std::optional<UnusedDate> modificationDate(const std::string& path) const override;
    std::vector<std::string> contentsOfDirectory(const std::string& path) const override;
    std::string readData(const std::string& path, std::size_t limit) const override;
    std::optional<UnusedDate> newestModification(const std::string& folder) const override;
    std::optional<int64_t> allocatedSize(const std::string& path) const override;
    std::optional<WorktreeWalk> walkWorktree(const std::string& root, const std::set<std::string>& buildNames,
                                             int64_t limit) const override;
};

}  // namespace velmora
