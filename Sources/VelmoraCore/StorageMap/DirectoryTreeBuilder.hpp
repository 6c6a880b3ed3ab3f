// Sums one scan's records into a depth-limited folder tree under a root: each
// record is added to its own node within the depth, or to its ancestor at the
// depth limit; finishing sorts children largest first and folds those past
// the maximum into one "Other" node.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "StorageMap/CategorySlots.hpp"
#include "StorageMap/DirectoryNode.hpp"

namespace velmora {

class DirectoryTreeBuilder {
public:
    struct Node {
        std::string name;
        std::int64_t ownBytes = 0;
        std::int64_t ownFiles = 0;
        CategorySlots ownCategoryBytes{};
        bool isDirectory = false;
        // Keyed by the composed form of the name; a name that is not UTF-8
        // is kept, and keyed, as its bytes are.
        std::unordered_map<std::string, std::unique_ptr<Node>> children;

        void add(std::int64_t allocSize, bool isDirectory, long long categoryIndex);
    };

    // Trailing slashes dropped; "" and "//" become "/".
    static std::string normalize(std::string_view path);

    DirectoryTreeBuilder(const std::string& rootPath, std::int64_t depth);

    // One record below the root (path bytes as stored).
    void addRow(std::string_view pathBytes, std::int64_t allocSize, bool isDirectory,
                long long categoryIndex);
    DirectoryNode finish(std::int64_t maxChildren);

    Node& root() { return *root_; }
    const std::string& rootPath() const { return rootPath_; }
    const std::string& prefix() const { return prefix_; }
    const std::string& prefixUpperBound() const { return prefixUpperBound_; }

private:
    struct Totals {
        std::int64_t bytes = 0;
        std::int64_t files = 0;
        CategorySlots categoryBytes{};
    };

    Node& child(Node& parent, std::size_t level, std::string_view bytes);
    static std::pair<DirectoryNode, Totals> finalize(Node& node, const std::string& path,
                                                     std::int64_t maxChildren);

    std::string rootPath_;
    std::int64_t depth_;
    std::string prefix_;
    std::string prefixUpperBound_;
    std::unique_ptr<Node> root_;
    std::vector<std::string> cacheKeys_;
    std::vector<Node*> cacheNodes_;
};

}  // namespace velmora
