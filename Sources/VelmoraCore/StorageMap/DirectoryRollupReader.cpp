/*
 * Answers folder questions from the dir_rollups table, whose rows are found by treeKey, parentId
 * and name. A path is walked to its row one component at a time, and the decoded node then goes to
 * build(), which reads the child folders, mixes them with the files listed in the payload and
 * recurses until the depth is reached. Unanswerable is thrown wherever a payload cannot settle the
 * result. Both methods run several statements, so they rely on the caller's single read to see one
 * state of the tree.
 */
#include "StorageMap/DirectoryRollupReader.hpp"

#include <algorithm>

#include "Model/UnicodeNames.hpp"
#include "Platform/SQLiteDatabase.hpp"

namespace velmora {
namespace {

using CategorySlot::add;

// One entry competing for a place among a folder's children, either a child folder or a listed
// file. dir is set only while the folder's own node still accounts for all of the entry's totals.
struct Candidate {
    std::string name;
    std::int64_t bytes = 0;
    std::int64_t files = 0;
    CategorySlots category{};
    bool isDirectory = false;
    std::optional<DirectoryRollupNode> dir;
};

DirectoryRollupNode decodeOrThrow(std::int64_t id, const SQLiteBlob& payload) {
    auto node = DirectoryRollupNode::decode(id, payload);
    if (!node) throw DirectoryRollupReader::Unanswerable();
    return std::move(*node);
}

}  // namespace

std::optional<DirectoryRollupNode> DirectoryRollupReader::node(const std::string& path) const {
    std::optional<SQLiteBlob> payload;
    {
        auto st =
            db.prepare("SELECT payload FROM dir_rollups WHERE treeKey = ? AND parentId = 0 AND name = ''");
        st.bind(1, treeKey);
        if (st.step()) payload = st.columnBlob(0);
    }
    // The walk takes the root row's id to be 1, the parentId under which the first path component
    // is looked up.
    std::int64_t id = 1;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Empty components are skipped, so "/" yields the root itself and "/a//b" finds the same
        // node as "/a/b".
        if (end > start) {
            if (!payload) return std::nullopt;
            auto st = db.prepare(
                "SELECT id, payload FROM dir_rollups WHERE treeKey = ? AND parentId = ? AND name = ?");
            st.bindAll(treeKey, id, path.substr(start, end - start));
            if (!st.step()) return std::nullopt;
            id = st.columnInt64(0);
            // Payloads met on the way down are replaced undecoded, so a damaged ancestor does not
            // stop the lookup; only the last one is decoded.
            payload = st.columnBlob(1);
        }
        start = end + 1;
    }
    if (!payload) return std::nullopt;
    return decodeOrThrow(id, *payload);
}

DirectoryNode DirectoryRollupReader::build(const DirectoryRollupNode& n, const std::string& path,
                                           const std::string& name, std::int64_t level, std::int64_t depth,
                                           std::int64_t maxChildren) const {
    DirectoryNode result;
    result.path = path;
    result.name = name;
    result.allocSize = n.totalBytes;
    result.fileCount = n.totalFiles;
    result.isDirectory = n.ownRowIsDirectory || n.hasDescendants;
    result.dominantCategory = CategorySlot::dominant(n.totalCategory);
    if (level >= depth || !n.hasDescendants) return result;

    std::vector<Candidate> candidates;
    {
        // The child nodes are collected first and this statement goes out of scope before the
        // recursion below runs the same query for deeper folders.
        auto st = db.prepare("SELECT name, id, payload FROM dir_rollups WHERE treeKey = ? AND parentId = ?");
        st.bindAll(treeKey, n.id);
        while (st.step()) {
            auto child = decodeOrThrow(st.columnInt64(1), st.columnBlob(2));
            Candidate c{st.columnText(0),
                        child.totalBytes,
                        child.totalFiles,
                        child.totalCategory,
                        child.ownRowIsDirectory || child.hasDescendants,
                        std::nullopt};
            // Moved in last, after the totals above have been copied out of child.
            c.dir = std::move(child);
            candidates.push_back(std::move(c));
        }
    }
    const auto files = n.files();
    if (!files) throw Unanswerable();
    // An unlisted file could belong among the children when the list is shorter than maxChildren.
    // With 8 listed files, 5 unlisted and maxChildren 10, places 9 and 10 cannot be filled with
    // certainty. With 10 or more listed, the unlisted ones can only fall into the remainder.
    if (files->restCount > 0 && static_cast<std::int64_t>(files->top.size()) < maxChildren)
        throw Unanswerable();
    const std::size_t folderCount = candidates.size();
    for (const auto& file : files->top) {
        // Only the folders at the front are searched, so a file merges with a folder of an equal
        // name but not with another file.
        auto same =
            std::find_if(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(folderCount),
                         [&](const Candidate& c) { return UnicodeNames::equal(c.name, file.name); });
        if (same != candidates.begin() + static_cast<std::ptrdiff_t>(folderCount)) {
            same->bytes = add(same->bytes, file.bytes);
            same->category[file.category] = add(same->category[file.category], file.bytes);
            same->files = add(same->files, 1);
            // Without dir the entry takes the flat path below, which keeps the summed figures;
            // build() would take its totals from the folder's node alone and lose the file just
            // added.
            same->dir.reset();
            continue;
        }
        Candidate c{file.name, file.bytes, 1, {}, false, std::nullopt};
        c.category[file.category] = file.bytes;
        candidates.push_back(std::move(c));
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.bytes != b.bytes) return a.bytes > b.bytes;
        return UnicodeNames::less(a.name, b.name);
    });
    const std::string prefix = path == "/" ? "/" : path + "/";
    // maxChildren must not be negative here, as the cast would make it a huge count; directoryTree
    // clamps it to 0 beforehand.
    const auto keep = static_cast<std::size_t>(std::min<std::int64_t>(maxChildren, candidates.size()));
    for (std::size_t i = 0; i < keep; ++i) {
        const Candidate& c = candidates[i];
        // At the last level build() would return these same fields without children, so the flat
        // copy below serves instead.
        if (c.dir && level + 1 < depth) {
            result.children.push_back(build(*c.dir, prefix + c.name, c.name, level + 1, depth, maxChildren));
            continue;
        }
        DirectoryNode child;
        child.path = prefix + c.name;
        child.name = c.name;
        child.allocSize = c.bytes;
        child.fileCount = c.files;
        child.isDirectory = c.isDirectory;
        child.dominantCategory = CategorySlot::dominant(c.category);
        result.children.push_back(std::move(child));
    }
    // Entries include the unlisted files. With 4 folders, 12 listed files, 30 unlisted and
    // maxChildren 10, there are 16 candidates and 46 entries, so the remainder stands for 36: 6
    // candidates and the 30 unlisted.
    const auto entryCount = add(static_cast<std::int64_t>(candidates.size()), files->restCount);
    if (maxChildren < entryCount) {
        DirectoryNode remainder;
        remainder.path = DirectoryNode::remainderPath(path);
        remainder.name = DirectoryNode::remainderName;
        remainder.allocSize = files->restBytes;
        remainder.fileCount = files->restCount;
        CategorySlots category = files->restCategory;
        for (std::size_t i = keep; i < candidates.size(); ++i) {
            remainder.allocSize = add(remainder.allocSize, candidates[i].bytes);
            remainder.fileCount = add(remainder.fileCount, candidates[i].files);
            CategorySlot::addAll(category, candidates[i].category);
        }
        remainder.dominantCategory = CategorySlot::dominant(category);
        remainder.isAggregateRemainder = true;
        remainder.remainderCount = entryCount - maxChildren;
        result.children.push_back(std::move(remainder));
    }
    return result;
}

}  // namespace velmora
