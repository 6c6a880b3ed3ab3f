/*
 * Builds a folder tree in memory from rows given in any order, then turns it into sorted,
 * size-limited output. addRow walks a path down from the root, creating nodes through child(), and
 * adds the row's figures to the node where the walk ends, so until finish() each node holds only
 * its own sums. finalize then adds the totals from the bottom up. finish() uses up the tree and is
 * meant to be called once, after the last row.
 */
#include "StorageMap/DirectoryTreeBuilder.hpp"

#include <algorithm>

#include "Model/UnicodeNames.hpp"

namespace velmora {

using CategorySlot::add;

// A directory's row adds its bytes and category bytes but does not count as a file.
void DirectoryTreeBuilder::Node::add(std::int64_t allocSize, bool isDirectory, long long categoryIndex) {
    ownBytes = CategorySlot::add(ownBytes, allocSize);
    if (!isDirectory) ownFiles += 1;
    const int slot = CategorySlot::clamp(categoryIndex);
    ownCategoryBytes[slot] = CategorySlot::add(ownCategoryBytes[slot], allocSize);
}

std::string DirectoryTreeBuilder::normalize(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    if (path.empty()) return "/";
    return std::string(path);
}

DirectoryTreeBuilder::DirectoryTreeBuilder(const std::string& rootPath, std::int64_t depth)
    : rootPath_(rootPath),
      depth_(std::max<std::int64_t>(depth, 0)),
      prefix_(rootPath == "/" ? "/" : rootPath + "/"),
      root_(std::make_unique<Node>()) {
    // '0' is the byte right after '/', so the range from "/a/" up to "/a0" holds exactly the paths
    // that start with "/a/"; "/a-b" sorts before it and "/ab" after it.
    prefixUpperBound_ = prefix_.substr(0, prefix_.size() - 1) + "0";
    if (rootPath == "/") {
        root_->name = "/";
    } else {
        // Expects a normalized root, since a trailing slash would leave the name empty.
        const auto slash = rootPath.rfind('/');
        root_->name = slash == std::string::npos ? rootPath : rootPath.substr(slash + 1);
    }
    // Capped so that a very large depth does not allocate a cache of that size up front.
    cacheKeys_.resize(static_cast<std::size_t>(std::min<std::int64_t>(depth_, 4096)));
    cacheNodes_.resize(cacheKeys_.size(), nullptr);
}

// Does not check that the path starts with the prefix; the caller must pass only rows from the
// prefix range. For root "/a" and depth 1, the row "/a/b/c" stops at node b, which takes the bytes
// of c and is marked a directory.
void DirectoryTreeBuilder::addRow(std::string_view b, std::int64_t allocSize, bool isDirectory,
                                  long long categoryIndex) {
    const std::size_t n = b.size();
    const std::size_t p = prefix_.size();
    if (n <= p) return;
    Node* q = root_.get();
    std::int64_t k = 0;
    std::size_t j = p;
    bool ownNode = false;
    while (k < depth_ && j < n) {
        std::size_t i = b.find('/', j);
        if (i == std::string_view::npos) i = n;
        // A doubled slash is stepped over without using up a level of depth.
        if (i == j) {
            ++j;
            if (j >= n) break;
            continue;
        }
        q->isDirectory = true;
        q = &child(*q, static_cast<std::size_t>(k), b.substr(j, i - j));
        ++k;
        j = i + 1;
        if (i == n) {
            q->isDirectory = q->isDirectory || isDirectory;
            ownNode = true;
            break;
        }
    }
    // Path text left over at the depth limit means the row lies deeper, so the node it is added to
    // must be a folder.
    if (!ownNode && j < n) q->isDirectory = true;
    q->add(allocSize, isDirectory, categoryIndex);
}

DirectoryTreeBuilder::Node& DirectoryTreeBuilder::child(Node& parent, std::size_t level,
                                                        std::string_view bytes) {
    // Deep levels beyond the cache (depths of thousands) are simply looked up.
    const bool cached = level < cacheKeys_.size();
    // Consecutive rows mostly share their folders, and comparing raw bytes with the last name at
    // this level saves composing the key and searching the map. The pointers stay valid because
    // the map owns nodes through unique_ptr, so a rehash does not move them.
    if (cached && cacheNodes_[level] != nullptr && cacheKeys_[level] == bytes) return *cacheNodes_[level];
    std::string key = UnicodeNames::key(bytes);
    auto found = parent.children.find(key);
    Node* node;
    if (found != parent.children.end()) {
        node = found->second.get();
    } else {
        auto created = std::make_unique<Node>();
        // The spelling seen first becomes the displayed name; later spellings with the same
        // composed key join this node.
        created->name.assign(bytes);
        node = created.get();
        parent.children.emplace(std::move(key), std::move(created));
    }
    if (cached) {
        cacheKeys_[level].assign(bytes);
        cacheNodes_[level] = node;
        // Deeper entries belong to the folder just left. After "x/f", the row "y/f" would
        // otherwise find the f of x. The filled entries form an unbroken run from level 0, so the
        // first null ends the clearing.
        for (std::size_t deeper = level + 1; deeper < cacheNodes_.size(); ++deeper) {
            if (cacheNodes_[deeper] == nullptr) break;
            cacheNodes_[deeper] = nullptr;
        }
    }
    return *node;
}

DirectoryNode DirectoryTreeBuilder::finish(std::int64_t maxChildren) {
    return finalize(*root_, rootPath_, std::max<std::int64_t>(maxChildren, 0)).first;
}

// Returns the totals beside the node because DirectoryNode carries only the dominant category,
// while the parent needs the bytes of every slot to work out its own.
std::pair<DirectoryNode, DirectoryTreeBuilder::Totals> DirectoryTreeBuilder::finalize(
    Node& node, const std::string& path, std::int64_t maxChildren) {
    Totals totals{node.ownBytes, node.ownFiles, node.ownCategoryBytes};
    const std::string base = path == "/" ? "/" : path + "/";
    std::vector<std::pair<DirectoryNode, Totals>> finished;
    finished.reserve(node.children.size());
    for (auto& [key, child] : node.children) {
        auto done = finalize(*child, base + child->name, maxChildren);
        totals.bytes = add(totals.bytes, done.second.bytes);
        totals.files += done.second.files;
        CategorySlot::addAll(totals.categoryBytes, done.second.categoryBytes);
        finished.push_back(std::move(done));
    }
    // The map yields children in no particular order, so equal sizes are ordered by name to keep
    // the output steady.
    std::stable_sort(finished.begin(), finished.end(), [](const auto& a, const auto& b) {
        if (a.first.allocSize != b.first.allocSize) return a.first.allocSize > b.first.allocSize;
        return UnicodeNames::less(a.first.name, b.first.name);
    });
    DirectoryNode result;
    result.path = path;
    result.name = node.name;
    result.allocSize = totals.bytes;
    result.fileCount = totals.files;
    result.isDirectory = node.isDirectory || !finished.empty();
    result.dominantCategory = CategorySlot::dominant(totals.categoryBytes);
    const auto keep = static_cast<std::size_t>(std::min<std::int64_t>(maxChildren, finished.size()));
    Totals rest;
    for (std::size_t i = 0; i < finished.size(); ++i) {
        if (i < keep) {
            result.children.push_back(std::move(finished[i].first));
        } else {
            rest.bytes = add(rest.bytes, finished[i].second.bytes);
            rest.files += finished[i].second.files;
            CategorySlot::addAll(rest.categoryBytes, finished[i].second.categoryBytes);
        }
    }
    // With 12 children and maxChildren 10, the remainder has remainderCount 2, while its fileCount
    // is the number of files within those two.
    if (finished.size() > keep) {
        DirectoryNode remainder;
        remainder.path = DirectoryNode::remainderPath(path);
        remainder.name = DirectoryNode::remainderName;
        remainder.allocSize = rest.bytes;
        remainder.fileCount = rest.files;
        remainder.dominantCategory = CategorySlot::dominant(rest.categoryBytes);
        remainder.isAggregateRemainder = true;
        remainder.remainderCount = static_cast<std::int64_t>(finished.size() - keep);
        result.children.push_back(std::move(remainder));
    }
    // Releases each subtree once it is summed, so the builder's nodes and the finished output are
    // not both held in full.
    node.children.clear();
    return {std::move(result), totals};
}

}  // namespace velmora
