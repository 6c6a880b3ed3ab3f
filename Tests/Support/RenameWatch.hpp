// Counts the renames onto one name in a folder (an atomic write ends in one),
// from the moment the watch is made.
#pragma once

#include <filesystem>
#include <string>

#include "FolderWatch.hpp"

namespace velmora::test {

class RenameWatch {
public:
    RenameWatch(const std::filesystem::path& folder, std::string name)
        : watch_(folder, IN_MOVED_TO, IN_MOVED_TO), name_(std::move(name)) {}

    bool watching() const { return watch_.watching(); }

    // The renames seen so far; the kernel queues the events of a rename
    // before the rename call returns.
    int count() {
        const auto counts = watch_.counts();
        const auto found = counts.find(name_);
        return found == counts.end() ? 0 : found->second;
    }

private:
    FolderWatch watch_;
    std::string name_;
};

}  // namespace velmora::test
