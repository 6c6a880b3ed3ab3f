// Every move of a user's item to the Trash goes through a TrashClient, so the
// code that decides what to move can run against a folder or a stub.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace velmora {

class TrashClient {
public:
    virtual ~TrashClient() = default;
    // Moves the items (absolute paths), in order, and maps each to its new
    // place. Stops at the first failure and throws (TrashError for a missing
    // or unmovable item).
    virtual std::map<std::string, std::string> recycle(const std::vector<std::string>& paths) = 0;
};

}  // namespace velmora
