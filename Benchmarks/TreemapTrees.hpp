// The folder trees the storage-map benchmarks lay out: a folder of `folders`
// child folders holding `files` files each, sizes drawn as a scan's are
// (log-normal), children largest first as the storage-map store reads them.
#pragma once

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "StorageMap/DirectoryNode.hpp"

namespace velmora::bench {

inline std::shared_ptr<const DirectoryNode> generatedTree(int folders, int files) {
    std::mt19937_64 random(11);
    std::lognormal_distribution<double> size(11.0, 2.5);
    const auto largestFirst = [](const DirectoryNode& a, const DirectoryNode& b) {
        return a.allocSize > b.allocSize;
    };
    DirectoryNode root;
    root.path = "/home/bench";
    root.name = "bench";
    root.isDirectory = true;
    for (int f = 0; f < folders; ++f) {
        DirectoryNode child;
        child.name = "folder-" + std::to_string(f);
        child.path = root.path + "/" + child.name;
        child.isDirectory = true;
        child.dominantCategory = static_cast<Category>(f % 6);
        for (int i = 0; i < files; ++i) {
            DirectoryNode leaf;
            leaf.name = "file-" + std::to_string(i) + ".bin";
            leaf.path = child.path + "/" + leaf.name;
            leaf.allocSize = static_cast<std::int64_t>(size(random)) + 1;
            leaf.fileCount = 1;
            leaf.dominantCategory = static_cast<Category>((f + i) % 6);
            child.allocSize += leaf.allocSize;
            child.fileCount += 1;
            child.children.push_back(std::move(leaf));
        }
        std::sort(child.children.begin(), child.children.end(), largestFirst);
        root.allocSize += child.allocSize;
        root.fileCount += child.fileCount;
        root.children.push_back(std::move(child));
    }
    std::sort(root.children.begin(), root.children.end(), largestFirst);
    return std::make_shared<const DirectoryNode>(std::move(root));
}

}  // namespace velmora::bench
