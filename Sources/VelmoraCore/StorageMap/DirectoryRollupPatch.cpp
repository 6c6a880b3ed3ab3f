/*
 * Brings a stored rollup tree in line with rows removed from and inserted into its scan, without
 * rebuilding it. apply() loads the folders concerned into nodes_ through find and ensure, changes
 * their payloads in memory, lets settle() drop emptied folders and repair file lists, and only
 * then lets write() touch dir_rollups. A false result therefore leaves the table as it was.
 * failed_ marks cases the patch cannot represent, such as an unreadable payload or a name not in
 * composed form. scan_records must already hold the changed rows, because refill() reads them from
 * there.
 */
#include "StorageMap/DirectoryRollupPatch.hpp"

#include <algorithm>
#include <set>

#include "Model/UnicodeNames.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/CategorySlots.hpp"
#include "StorageMap/DirectoryTree.hpp"

namespace velmora {
namespace {

std::string parentOf(const std::string& path) {
    const auto cut = path.rfind('/');
    return cut == 0 || cut == std::string::npos ? std::string("/") : path.substr(0, cut);
}

std::string leafOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

std::size_t depthOf(const std::string& path) {
    return path == "/" ? 0 : static_cast<std::size_t>(std::count(path.begin(), path.end(), '/'));
}

// A row path the tree's builder files under a folder: absolute, not "/",
// without empty components.
bool usable(const std::string& path) {
    return path.size() > 1 && path.front() == '/' && path.back() != '/' &&
           path.find("//") == std::string::npos;
}

void addTotals(RollupPayload& p, std::int64_t bytes, std::int64_t files, int slot, bool subtracting) {
    using CategorySlot::add;
    using CategorySlot::subtract;
    p.totalBytes = subtracting ? subtract(p.totalBytes, bytes) : add(p.totalBytes, bytes);
    p.totalFiles = subtracting ? subtract(p.totalFiles, files) : add(p.totalFiles, files);
    p.totalCategory[slot] =
        subtracting ? subtract(p.totalCategory[slot], bytes) : add(p.totalCategory[slot], bytes);
}

bool listsAll(const RollupPayload& p) {
    return static_cast<std::int64_t>(p.top.size()) == p.fileCount;
}

}  // namespace

// One folder of the tree, owned by nodes_ through a unique_ptr, so parent pointers stay good.
// stored and removed together pick the statement write() runs.
struct DirectoryRollupPatch::Node {
    std::string path;
    Node* parent = nullptr;
    std::int64_t id = 0;
    std::int64_t parentId = 0;
    std::string name;
    RollupPayload payload;
    bool stored = false;  // the tree held the node before the patch
    bool changed = false;
    bool removed = false;
    bool inexact = false;                     // its largest files must be read again
    long long childDelta = 0;                 // children made minus children removed
    std::optional<long long> storedChildren;  // children the tree held, once asked
    // The composed forms of the stored children's names not in that form, once asked.
    std::optional<std::set<std::string>> uncomposedChildren;
};

DirectoryRollupPatch::DirectoryRollupPatch(SQLiteDatabase& db, std::string scanId, std::int64_t treeKey)
    : db_(db), scanId_(std::move(scanId)), treeKey_(treeKey) {}

DirectoryRollupPatch::~DirectoryRollupPatch() = default;

std::optional<std::string> DirectoryRollupPatch::nameOf(const std::string& component) {
    // Names are kept as their bytes are. A name in another form than the
    // composed one could meet a canonically equivalent spelling in one node;
    // such trees are built afresh instead.
    std::string name(component);
    if (UnicodeNames::key(name) != name) return std::nullopt;
    return name;
}

// Loads the parent first, since a row is addressed by its parent's id and its name; the root is
// looked up under parent id 0. An absent folder is remembered as null and not queried again. Null
// can also mean failure, which only failed_ tells apart.
DirectoryRollupPatch::Node* DirectoryRollupPatch::find(const std::string& folder) {
    if (const auto known = nodes_.find(folder); known != nodes_.end()) return known->second.get();
    std::unique_ptr<Node> node;
    Node* parent = nullptr;
    std::optional<std::string> name = std::string();
    if (folder != "/") {
        parent = find(parentOf(folder));
        name = nameOf(leafOf(folder));
        if (!name) failed_ = true;
    }
    if ((folder == "/" || parent != nullptr) && name) {
        auto st = db_.prepare(
            "SELECT id, payload FROM dir_rollups WHERE treeKey = ? AND parentId = ? AND name = ?");
        st.bindAll(static_cast<long long>(treeKey_), static_cast<long long>(parent ? parent->id : 0), *name);
        if (st.step()) {
            auto payload = RollupPayload::decode(st.columnOptionalBlob(1));
            if (!payload) {
                failed_ = true;
            } else {
                node = std::make_unique<Node>();
                node->path = folder;
                node->parent = parent;
                node->id = st.columnInt64(0);
                node->parentId = parent ? parent->id : 0;
                node->name = *name;
                node->payload = std::move(*payload);
                node->stored = true;
            }
        }
    }
    Node* found = node.get();
    nodes_[folder] = std::move(node);
    return found;
}

DirectoryRollupPatch::Node* DirectoryRollupPatch::ensure(const std::string& folder) {
    if (Node* node = find(folder)) return node;
    // failed_ is checked first, because a folder whose row exists but could not be read must not
    // be made a second time. A missing root is a failure, not something to create.
    if (failed_ || folder == "/") {
        failed_ = true;
        return nullptr;
    }
    Node* parent = ensure(parentOf(folder));
    const auto name = nameOf(leafOf(folder));
    if (parent == nullptr || !name) {
        failed_ = true;
        return nullptr;
    }
    // Folders made by this patch have no stored children, and the names it adds are already
    // composed, so only stored parents need the check.
    if (parent->stored && !parent->uncomposedChildren) {
        // A sibling whose name only composes to this one would take the rows:
        // the composed forms of the children not named in that form, once.
        parent->uncomposedChildren.emplace();
        auto st = db_.prepare("SELECT name FROM dir_rollups WHERE treeKey = ? AND parentId = ?");
        st.bindAll(static_cast<long long>(treeKey_), static_cast<long long>(parent->id));
        while (st.step()) {
            const auto sibling = st.columnText(0);
            if (auto composed = UnicodeNames::key(sibling); composed != sibling) {
                parent->uncomposedChildren->insert(std::move(composed));
            }
        }
    }
    if (parent->uncomposedChildren && parent->uncomposedChildren->contains(*name)) {
        failed_ = true;
        return nullptr;
    }
    // New nodes are not in the table until write(), so the maximum is read once and then counted
    // on in memory: with 5 as the highest id, they get 6, 7 and so on.
    if (!nextId_) {
        auto st = db_.prepare("SELECT MAX(id) FROM dir_rollups WHERE treeKey = ?");
        st.bind(1, static_cast<long long>(treeKey_));
        st.step();
        nextId_ = (st.columnIsNull(0) ? 0 : st.columnInt64(0)) + 1;
    }
    auto node = std::make_unique<Node>();
    node->path = folder;
    node->parent = parent;
    node->id = (*nextId_)++;
    node->parentId = parent->id;
    node->name = *name;
    node->changed = true;
    parent->childDelta += 1;
    parent->payload.hasDescendants = true;
    parent->changed = true;
    Node* made = node.get();
    nodes_[folder] = std::move(node);
    return made;
}

// Takes the row out of its folder's node, or puts it in, then carries its
// bytes, file and category bytes up to the root.
bool DirectoryRollupPatch::changeRow(const Row& row, bool inserting) {
    if (!usable(row.path)) return false;
    const int slot = CategorySlot::clamp(row.slot);
    // A folder's own row belongs to its own node, a file to its parent's. Removal must find the
    // node already there; insertion may create it.
    const std::string folder = row.isDirectory ? row.path : parentOf(row.path);
    Node* at = inserting ? ensure(folder) : find(folder);
    if (at == nullptr) return false;
    RollupPayload& p = at->payload;
    if (row.isDirectory) {
        // A folder's own row: one per path, so the flag tells whether it is there.
        if (p.ownRowIsDirectory == inserting) return false;
        p.ownRowIsDirectory = inserting;
    } else {
        const auto name = nameOf(leafOf(row.path));
        if (!name) return false;
        if (inserting) {
            p.addFile(*name, row.allocSize, slot);
            p.hasDescendants = true;
        } else {
            const bool listed =
                std::any_of(p.top.begin(), p.top.end(), [&](const FileEntry& e) { return e.name == *name; });
            // Taking out a listed file may let an unlisted one move up, and the payload keeps no
            // names for the rest. With 70 files and 64 listed, the largest of the other 6 is
            // unknown until refill() reads it.
            if (listed && !listsAll(p)) at->inexact = true;
            CategorySlots category{};
            category[slot] = row.allocSize;
            if (!p.removeFile(*name, row.allocSize, category)) return false;
        }
        if (listsAll(p)) at->inexact = false;
    }
    const std::int64_t files = row.isDirectory ? 0 : 1;
    // Each ancestor's totals include this row, so removing a 100-byte "/a/b/f" takes 100 bytes and
    // one file from "/a/b", "/a" and "/". The changed mark makes settle() visit them all.
    for (; at != nullptr; at = at->parent) {
        addTotals(at->payload, row.allocSize, files, slot, !inserting);
        at->changed = true;
    }
    return true;
}

// The stored count can be cached since the table does not change before write(). Two stored
// children with childDelta at -1 leave one.
bool DirectoryRollupPatch::hasChildren(Node& node) {
    long long stored = 0;
    if (node.stored) {
        if (!node.storedChildren) {
            auto st = db_.prepare("SELECT COUNT(*) FROM dir_rollups WHERE treeKey = ? AND parentId = ?");
            st.bindAll(static_cast<long long>(treeKey_), static_cast<long long>(node.id));
            st.step();
            node.storedChildren = st.columnInt64(0);
        }
        stored = *node.storedChildren;
    }
    return stored + node.childDelta > 0;
}

// Reads the folder's own files again, in place of what its payload lists.
bool DirectoryRollupPatch::refill(Node& node) {
    RollupPayload& p = node.payload;
    // This is the count after the patch's changes; a different number of files read means tree and
    // records disagree, and the patch is given up.
    const std::int64_t expected = p.fileCount;
    p.fileCount = 0;
    p.top.clear();
    p.restBytes = 0;
    p.restCategory = {};
    const std::string base = node.path == "/" ? std::string() : node.path;
    auto st = db_.prepare("SELECT path, allocSize, " + categoryIndexSQL() +
                          " FROM scan_records INDEXED BY idx_scan_records_scanId_path"
                          " WHERE scanId = ? AND path > ? AND path < ? AND isDirectory = 0");
    // '0' follows '/' in ASCII, so for "/a" the range from "/a/" to "/a0" spans the whole subtree,
    // without siblings such as "/ab".
    st.bindAll(scanId_, base + "/", base + "0");
    while (st.step()) {
        const std::string path = st.columnText(0);
        // Files in deeper folders have another slash after the base: "/a/b/c" is skipped for "/a",
        // while "/a/b" is kept.
        if (path.find('/', base.size() + 1) != std::string::npos) continue;
        const auto name = nameOf(leafOf(path));
        if (!name) return false;
        p.addFile(*name, st.columnInt64(1), CategorySlot::clamp(st.columnInt64(2)));
    }
    return p.fileCount == expected;
}

// Removes the nodes left without rows, deepest first, and settles the
// remaining ones' flags and lists.
bool DirectoryRollupPatch::settle() {
    std::vector<Node*> changed;
    for (auto& [path, node] : nodes_) {
        if (node && node->changed) changed.push_back(node.get());
    }
    // Children come before parents, because removing a child lowers its parent's childDelta. If
    // "/a/b" loses its last row and "/a" has nothing else, "/a" is found empty in the same pass.
    std::stable_sort(changed.begin(), changed.end(),
                     [](const Node* a, const Node* b) { return depthOf(a->path) > depthOf(b->path); });
    for (Node* node : changed) {
        RollupPayload& p = node->payload;
        if (p.totalBytes < 0 || p.totalFiles < 0 || p.fileCount < 0) return false;
        const bool children = hasChildren(*node);
        if (!p.ownRowIsDirectory && p.fileCount == 0 && !children) {
            // A folder with no rows in or below it has to have come down to zero everywhere; a
            // leftover shows that the tree disagreed with the rows.
            const bool empty = p.totalBytes == 0 && p.totalFiles == 0 &&
                               std::all_of(p.totalCategory.begin(), p.totalCategory.end(),
                                           [](std::int64_t v) { return v == 0; });
            // The tree's root stays while the scan holds rows anywhere.
            if (!empty || node->parent == nullptr) return false;
            node->removed = true;
            node->parent->childDelta -= 1;
            node->parent->changed = true;
            continue;
        }
        p.hasDescendants = p.fileCount > 0 || children;
        if (node->inexact && !refill(*node)) return false;
    }
    return true;
}

// Each node's row is addressed by its own parent id and name, so the order of statements does not
// matter. An update keeps the id, which the children's rows refer to.
void DirectoryRollupPatch::write() {
    for (const auto& [path, node] : nodes_) {
        if (!node || !node->changed) continue;
        const auto key = static_cast<long long>(treeKey_);
        const auto parentId = static_cast<long long>(node->parentId);
        if (node->removed) {
            if (node->stored) {
                db_.run("DELETE FROM dir_rollups WHERE treeKey = ? AND parentId = ? AND name = ?", key,
                        parentId, node->name);
            }
        } else if (node->stored) {
            db_.run("UPDATE dir_rollups SET payload = ? WHERE treeKey = ? AND parentId = ? AND name = ?",
                    node->payload.encoded(), key, parentId, node->name);
        } else {
            db_.run("INSERT INTO dir_rollups (treeKey, parentId, name, id, payload) VALUES (?, ?, ?, ?, ?)",
                    key, parentId, node->name, static_cast<long long>(node->id), node->payload.encoded());
        }
    }
}

bool DirectoryRollupPatch::apply() {
    if (find("/") == nullptr) return false;
    // Removals go first so that a replaced row meets the state it expects: a directory row
    // inserted while the old one's flag is still set would be refused. Emptied folders stay until
    // settle(), so an insertion can reuse their nodes.
    for (const auto& row : removed_) {
        if (!changeRow(row, false) || failed_) return false;
    }
    for (const auto& row : inserted_) {
        if (!changeRow(row, true) || failed_) return false;
    }
    if (!settle() || failed_) return false;
    write();
    return true;
}

}  // namespace velmora
