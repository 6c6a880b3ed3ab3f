// A deletion that ended part-way: a stop was asked for, something inside
// could not be deleted, or entries changed since the scan were left. It
// carries what had been deleted by then; the rest is still at its place
// (or where `restAt` says, when it could not go back there).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora {

class RemovalStopped : public std::runtime_error {
public:
    // `problem`: why it ended, when not for a stop asked for.
    RemovalStopped(const std::string& path, int64_t deletedEntries, int64_t deletedBytes,
                   std::vector<std::string> removedPaths = {}, const std::string& problem = {},
                   const std::string& restAt = {});

    int64_t deletedEntries() const { return deletedEntries_; }
    // The allocated bytes of what was deleted: what the deletion freed.
    int64_t deletedBytes() const { return deletedBytes_; }
    // What was deleted, as paths relative to the item: a folder deleted
    // whole is named once, without what was in it.
    const std::vector<std::string>& removedPaths() const { return removedPaths_; }

private:
    int64_t deletedEntries_;
    int64_t deletedBytes_;
    std::vector<std::string> removedPaths_;
};

}  // namespace velmora
