/*
 * Sorts scan rows into an in-memory folder tree and then writes that tree to the database. addRow
 * counts a row and books it on its own folder or, for a file, on the parent folder. Subtree totals
 * exist only after finalize(root()), which has to run after the last addRow and before write(),
 * because payload() encodes the totals as they stand. write() takes the folders apart as it goes.
 */
#include "StorageMap/DirectoryRollupBuilder.hpp"

#include <deque>

#include "Model/UnicodeNames.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/PayloadWriter.hpp"

namespace velmora {
namespace {

using CategorySlot::add;

// Null stands for all zeros, which finalize and payload also rely on, so a folder without such
// bytes allocates no slot array.
void addToSlots(std::unique_ptr<CategorySlots>& slots, int slot, std::int64_t amount) {
    if (amount == 0) return;
    if (!slots) slots = std::make_unique<CategorySlots>();
    (*slots)[slot] = add((*slots)[slot], amount);
}

}  // namespace

DirectoryRollupBuilder::DirectoryRollupBuilder() : root_(std::make_unique<Dir>()) {}

// A row whose path is missing, empty or relative still enters the scan-wide counts but joins no
// folder, so those sums can differ from the root's. DirectoryRollupFeed::store checks the row
// count and the first and last ids against the scan.
void DirectoryRollupBuilder::addRow(std::int64_t rowId, std::optional<std::string_view> pathBytes,
                                    std::int64_t allocSize, bool isDirectory, long long categoryIndex) {
    ++rowCount_;
    firstRowId_ = std::min(firstRowId_, rowId);
    lastRowId_ = std::max(lastRowId_, rowId);
    const int slot = CategorySlot::clamp(categoryIndex);
    categoryBytes_[slot] = add(categoryBytes_[slot], allocSize);
    categoryRows_[slot] += 1;
    totalBytes_ = add(totalBytes_, allocSize);

    if (!pathBytes || pathBytes->empty() || pathBytes->front() != '/') return;
    std::string_view path = *pathBytes;
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    if (path.size() == 1) {
        Dir& root = *root_;
        root.ownRowIsDirectory = root.ownRowIsDirectory || isDirectory;
        root.ownBytes = add(root.ownBytes, allocSize);
        if (!isDirectory) root.ownFiles += 1;
        addToSlots(root.ownCategory, slot, allocSize);
        return;
    }
    // The last character is no slash by now. "/a/b" gives cut 2, folder "/a" and leaf "b"; "/a"
    // gives cut 0 and an empty folder path, which folder() resolves to the root.
    const std::size_t cut = path.rfind('/', path.size() - 2);
    Dir& parent = folder(path.substr(0, cut));
    const std::string_view leaf = path.substr(cut + 1);
    if (isDirectory) {
        Dir& dir = childNamed(parent, leaf);
        dir.ownRowIsDirectory = true;
        dir.ownBytes = add(dir.ownBytes, allocSize);
        addToSlots(dir.ownCategory, slot, allocSize);
    } else {
        addFile(parent, leaf, allocSize, slot);
    }
}

// The first spelling met becomes the stored name; later ones with the same key join that folder.
// Children are held by pointer, so the returned reference survives a rehash of the map.
DirectoryRollupBuilder::Dir& DirectoryRollupBuilder::childNamed(Dir& parent, std::string_view leafBytes) {
    std::string key = UnicodeNames::key(leafBytes);
    auto found = parent.children.find(key);
    if (found != parent.children.end()) return *found->second;
    auto dir = std::make_unique<Dir>();
    dir->name.assign(leafBytes);
    Dir& result = *dir;
    parent.children.emplace(std::move(key), std::move(dir));
    return result;
}

// Skips lookups for a repeated parent and for leading components shared with the cached chain:
// after "/a/b/c", the path "/a/b/d" looks up only "d".
DirectoryRollupBuilder::Dir& DirectoryRollupBuilder::folder(std::string_view base) {
    if (lastParentDir_ != nullptr && base == lastParent_) return *lastParentDir_;
    Dir* current = root_.get();
    if (base.size() >= 2) {
        std::size_t level = 0;
        std::size_t start = 1;
        while (start <= base.size()) {
            std::size_t end = base.find('/', start);
            if (end == std::string_view::npos) end = base.size();
            const std::string_view component = base.substr(start, end - start);
            start = end + 1;
            if (component.empty()) continue;
            if (level < levelKeys_.size() && levelKeys_[level] == component) {
                current = levelDirs_[level];
            } else {
                current = &childNamed(*current, component);
                // Deeper cached levels belong to the branch just left. If they stayed, "/x/b"
                // after "/a/b" would return the folder under "/a".
                levelKeys_.resize(level);
                levelDirs_.resize(level);
                levelKeys_.emplace_back(component);
                levelDirs_.push_back(current);
            }
            ++level;
        }
    }
    lastParent_.assign(base);
    lastParentDir_ = current;
    return *current;
}

// The count and sums cover unlisted files too, so payload() can derive the rest. top is unsorted;
// once it is full, worst indexes its lowest-ranked entry and is found again after each
// replacement.
void DirectoryRollupBuilder::addFile(Dir& dir, std::string_view leaf, std::int64_t allocSize, int slot) {
    dir.fileCount += 1;
    dir.fileBytes = add(dir.fileBytes, allocSize);
    addToSlots(dir.fileCategory, slot, allocSize);
    if (dir.top.size() < maximumTopFiles) {
        dir.top.push_back(FileEntry{std::string(leaf), allocSize, slot});
        if (dir.top.size() == maximumTopFiles) dir.worst = lowestRanked(dir.top);
        return;
    }
    FileEntry& worst = dir.top[dir.worst];
    if (allocSize < worst.bytes) return;  // checked before the name is copied
    FileEntry entry{std::string(leaf), allocSize, slot};
    if (!ranksAbove(entry, worst)) return;
    worst = std::move(entry);
    dir.worst = lowestRanked(dir.top);
}

void DirectoryRollupBuilder::finalize(Dir& dir) {
    dir.totalCategory = dir.ownCategory ? *dir.ownCategory : CategorySlots{};
    if (dir.fileCategory) CategorySlot::addAll(dir.totalCategory, *dir.fileCategory);
    dir.totalBytes = add(dir.ownBytes, dir.fileBytes);
    dir.totalFiles = dir.ownFiles + dir.fileCount;
    for (auto& [key, child] : dir.children) {
        finalize(*child);
        dir.totalBytes = add(dir.totalBytes, child->totalBytes);
        dir.totalFiles += child->totalFiles;
        CategorySlot::addAll(dir.totalCategory, child->totalCategory);
    }
}

std::vector<std::uint8_t> DirectoryRollupBuilder::payload(const Dir& dir) {
    PayloadWriter writer;
    writer.byte(0x01);
    writer.unsigned_(7);
    std::uint8_t flags = dir.ownRowIsDirectory ? 1 : 0;
    if (!dir.children.empty() || dir.fileCount > 0) flags |= 2;
    writer.byte(flags);
    writer.signed_(dir.totalBytes);
    writer.unsigned_(static_cast<std::uint64_t>(dir.totalFiles));
    for (const auto value : dir.totalCategory) writer.signed_(value);
    writer.unsigned_(static_cast<std::uint64_t>(dir.fileCount));
    writer.unsigned_(dir.top.size());
    for (const auto& entry : dir.top) {
        writer.string(entry.name);
        writer.signed_(entry.bytes);
        writer.unsigned_(static_cast<std::uint64_t>(entry.category));
    }
    if (static_cast<std::int64_t>(dir.top.size()) < dir.fileCount) {
        // With 70 files and 64 listed, the rest covers 6. DirectoryRollupNode::files compares the
        // same two counts to decide whether to read this block, so both sides must keep the
        // condition alike.
        std::int64_t restBytes = dir.fileBytes;
        CategorySlots restCategory = dir.fileCategory ? *dir.fileCategory : CategorySlots{};
        for (const auto& entry : dir.top) {
            restBytes = CategorySlot::subtract(restBytes, entry.bytes);
            restCategory[entry.category] = CategorySlot::subtract(restCategory[entry.category], entry.bytes);
        }
        writer.signed_(restBytes);
        for (const auto value : restCategory) writer.signed_(value);
    }
    return std::move(writer.bytes);
}

void DirectoryRollupBuilder::write(SQLiteDatabase& db, std::int64_t treeKey) {
    struct Pending {
        std::unique_ptr<Dir> owned;  // every folder but the root
        Dir* dir;
        std::int64_t id;
        std::int64_t parentId;
    };
    auto insert = db.prepare(
        "    INSERT INTO dir_rollups (treeKey, parentId, name, id, payload) VALUES (?, ?, ?, ?, ?)");
    std::deque<Pending> queue;
    queue.push_back(Pending{nullptr, root_.get(), 1, 0});
    std::int64_t nextId = 2;
    while (!queue.empty()) {
        Pending& entry = queue.front();
        Dir& dir = *entry.dir;
        // Encoded while the children are still there, since a flag depends on them.
        const auto bytes = payload(dir);
        for (auto& [key, child] : dir.children) {
            Dir* raw = child.get();
            // Adding at the back of a deque keeps references to its elements valid, so entry and
            // dir stay usable below.
            queue.push_back(Pending{std::move(child), raw, nextId++, entry.id});
        }
        insert.reset();
        insert.bindAll(treeKey, entry.parentId, dir.name, entry.id, bytes);
        insert.run();
        dir.children.clear();
        dir.top.clear();
        dir.top.shrink_to_fit();
        // Done with this folder: the queue releases it.
        queue.pop_front();
    }
    // These can point to folders that were freed with the queue entries.
    lastParentDir_ = nullptr;
    levelKeys_.clear();
    levelDirs_.clear();
}

}  // namespace velmora
