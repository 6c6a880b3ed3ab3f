// A deletion stopped part-way because a stop was asked for: what it had
// deleted by then, the rest still in place.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora {

class RemovalStopped : public std::runtime_error {
public:
    RemovalStopped(const std::string& path, int64_t deletedEntries, int64_t deletedBytes,
                   std::vector<std::string> removedPaths = {});

    int64_t deletedEntries() const { return deletedEntries_; }
    // The allocated bytes of what was deleted.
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
