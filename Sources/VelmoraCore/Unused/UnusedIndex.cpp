/*
 * Answers questions about the sizes, dates and children of a scan's paths from two sources: a
 * rollup tree that holds folder totals, and the scan's own records. Questions about folder sizes
 * go to the tree first, through one shared helper, and fall back to the records when the tree
 * gives no answer. Dates are read from the records even when the size comes from the tree. Folder
 * paths are normalized before use, since the range bounds and look-ups are built from them as
 * text. Calls that take the store themselves, such as a size look-up in the records, are made
 * after a read callback has ended, not inside it.
 */
#include "Unused/UnusedIndex.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "IndexStore/ScanRecordStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/ColumnBytes.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Platform/UnusedPathRules.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "StorageMap/DirectoryRollupNode.hpp"
#include "StorageMap/DirectoryRollupReader.hpp"
#include "StorageMap/DirectoryTreeBuilder.hpp"
#include "Unused/UnusedStore.hpp"

namespace velmora {

namespace {

// A path's own row: whether it is a folder and its dates.
struct RowDates {
    bool isDirectory = false;
    std::optional<UnusedDate> modifiedAt;
    std::optional<UnusedDate> addedAt;
};

// The rows strictly below a folder: path >= lower and path < upper ("0" is
// the character after "/").
struct Range {
    std::string lower;
    std::string upper;
};

// The folder must come without a trailing slash. "/a/b" gives the bounds "/a/b/" and "/a/b0",
// which take in "/a/b/c" and leave out "/a/b" itself, "/a/b-c" and "/a/bc". The root needs its own
// case: adding a slash to it would give "//" and "/0", and a path such as "/a" sorts after both.
Range rangeBelow(const std::string& folder) {
    if (folder == "/") return {"/", "0"};
    return {folder + "/", folder + "0"};
}

std::string normalized(const std::string& path) {
    return DirectoryTreeBuilder::normalize(path);
}

// The time point of unused detection holds the years 1678 to 2261; a date
// outside them (such as the "distant past" of a file without a date) is no
// date to these reads.
std::optional<UnusedDate> toUnusedDate(Date date) {
    using namespace std::chrono;
    // The range is checked before the cast, because a count too large for the target duration
    // would overflow in duration_cast. The upper bound is exclusive, so the last moment of 2261
    // still passes.
    constexpr auto earliest = sys_days{year{1678} / 1 / 1};
    constexpr auto latest = sys_days{year{2262} / 1 / 1};
    if (date < earliest || date >= latest) return std::nullopt;
    return UnusedDate(duration_cast<UnusedDate::duration>(date.time_since_epoch()));
}

// A NULL column gives no date, and so does a readable date outside the range of toUnusedDate. Text
// the codec cannot read throws instead, and rollupRead does not turn that error into a fallback to
// the records.
std::optional<UnusedDate> dateColumn(const SQLiteStatement& row, int column) {
    const auto text = columnBytes(row, column);
    if (!text) return std::nullopt;
    const auto date = StoredDateCodec::date(*text);
    if (!date) throw std::runtime_error("The index holds a date it cannot read.");
    return toUnusedDate(*date);
}

// INDEXED BY makes SQLite refuse the statement when the named index does not exist, rather than
// choose another plan, so a renamed index must be renamed in the queries here too. A path without
// a row gives nothing, which entryFor treats differently from a row without dates.
std::optional<RowDates> ownRow(SQLiteDatabase& db, const std::string& scanId, const std::string& path) {
    auto st = db.prepare(
        "SELECT isDirectory, modifiedAt, addedAt\n"
        "FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
        "WHERE path = ? AND scanId = ?\n"
        "LIMIT 1");
    // Values are bound in the order of the placeholders, so the path comes before the scan id.
    st.bindAll(path, scanId);
    if (!st.step()) return std::nullopt;
    return RowDates{st.columnInt64(0) != 0, dateColumn(st, 1), dateColumn(st, 2)};
}

// Whether a path lies inside a folder of one of the names: "/" + name + "/"
// occurs in it. Names without "/" are matched against the folders of the
// path from `from` on (a "/"), the path split once; any other name is
// searched for as text in the whole path.
class ExcludedFolders {
public:
    // A name such as "node_modules" is compared with whole folder names. A name such as
    // "Library/Caches" becomes the text "/Library/Caches/", whose outer slashes keep it from
    // matching inside "/MyLibrary/Caches/".
    explicit ExcludedFolders(const std::set<std::string>& names) {
        for (const auto& name : names) {
            if (name.find('/') == std::string::npos) {
                plain_.push_back(name);
            } else {
                texts_.push_back("/" + name + "/");
            }
        }
    }

    // `from` is the place of a slash, and the plain names are tested only against folders after
    // it. For "/a/b/c/d.txt" and `from` 4 the one folder tested is "c": "d.txt" has no slash
    // behind it, so the last part of a path never counts as a folder. Names with a slash are still
    // searched for from the start of the path.
    bool insideOne(std::string_view path, std::size_t from) const {
        for (const auto& text : texts_) {
            if (path.find(text) != std::string_view::npos) return true;
        }
        // Every folder of the path: a name between two slashes.
        std::size_t start = path.find('/', from);
        while (start != std::string_view::npos) {
            const auto end = path.find('/', start + 1);
            if (end == std::string_view::npos) break;
            const auto folder = path.substr(start + 1, end - start - 1);
            for (const auto& name : plain_) {
                if (folder == name) return true;
            }
            // The slash that closes one folder opens the next, so neighbouring folders are both
            // tested.
            start = end;
        }
        return false;
    }

private:
    std::vector<std::string> plain_;
    std::vector<std::string> texts_;
};

// A path without a row of its own is taken to be a folder without dates. Callers that know more
// about the path set isDirectory again afterwards.
UnusedIndexEntry entryFor(const std::string& path, std::int64_t size, const std::optional<RowDates>& own) {
    UnusedIndexEntry entry{path, size, true, std::nullopt, std::nullopt};
    if (own) {
        entry.isDirectory = own->isDirectory;
        entry.modifiedAt = own->modifiedAt;
        entry.addedAt = own->addedAt;
    }
    return entry;
}

// A node that cannot be decoded ends the whole tree read, so that rollupRead gives no answer and
// the caller turns to the records instead of returning a list with a child left out.
DirectoryRollupNode decodeOrUnanswerable(std::int64_t id, const SQLiteBlob& payload) {
    auto node = DirectoryRollupNode::decode(id, payload);
    if (!node) throw DirectoryRollupReader::Unanswerable();
    return std::move(*node);
}

// The sort is stable, so entries of equal size keep the order in which they were collected.
void sortLargestFirst(std::vector<UnusedIndexEntry>& entries, std::int64_t limit) {
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const UnusedIndexEntry& a, const UnusedIndexEntry& b) { return a.allocSize > b.allocSize; });
    // The limit is raised to at least 0 before the cast, since a negative one would become a huge
    // unsigned number and keep everything. A limit of 0 or less therefore empties the list.
    const auto keep = static_cast<std::size_t>(std::max<std::int64_t>(limit, 0));
    if (entries.size() > keep) entries.resize(keep);
}

// Runs `body` on the scan's current rollup tree: builds the tree in the
// store's writer when none is current, and gives no answer (so the caller
// falls back to the records) when the build fails or yields nothing, when
// another writer replaced the tree in between, or when the tree cannot
// answer. Other failures of the reads pass through.
template <class T, class Body>
std::optional<T> rollupRead(IndexStore& store, const std::string& scanId, Body&& body) {
    // T may itself be an optional, as in unusedEntry: an empty outer value then means that the
    // tree gave no answer, an empty inner one that the tree answered and does not hold the path.
    auto key = store.read([&](SQLiteDatabase& db) { return currentTreeKey(db, scanId); });
    if (!key) {
        try {
            // The refresh uses the store's writer, so it stands between the two reads and not
            // inside one. Only an IndexStoreError from it leads to the fallback; any other
            // exception leaves this function.
            key = refreshScanCaches(store, scanId);
        } catch (const IndexStoreError&) {
            return std::nullopt;  // a locked or failing writer: the records answer
        }
        if (!key) return std::nullopt;
    }
    return store.read([&](SQLiteDatabase& db) -> std::optional<T> {
        // The key is checked again inside the read that uses it. If the first read found key 7 and
        // another writer has since made 8 the current one, the body must not run on the rows of
        // tree 7.
        if (currentTreeKey(db, scanId) != key) return std::nullopt;
        try {
            return body(db, *key);
        } catch (const DirectoryRollupReader::Unanswerable&) {
            return std::nullopt;
        }
    });
}

// Lists the direct children in two parts: nodes whose parent is the folder, then files named in
// the folder's own node. Sizes come from the tree, and each child's dates from its own record.
std::vector<UnusedIndexEntry> rollupChildren(SQLiteDatabase& db, std::int64_t treeKey,
                                             const std::string& scanId, const std::string& folder) {
    const DirectoryRollupReader reader{db, treeKey};
    const auto node = reader.node(folder);
    // A folder the tree does not hold counts as answered with no children, so the records are not
    // asked.
    if (!node) return {};
    std::vector<UnusedIndexEntry> entries;
    std::vector<std::string> childNames;
    // The root already ends with the slash, so adding another would give paths like "//a" that
    // match no normalized row.
    const std::string prefix = folder == "/" ? "/" : folder + "/";
    {
        auto st = db.prepare("SELECT name, id, payload FROM dir_rollups WHERE treeKey = ? AND parentId = ?");
        st.bindAll(treeKey, node->id);
        while (st.step()) {
            std::string name = st.columnText(0);
            const auto child = decodeOrUnanswerable(st.columnInt64(1), st.columnBlob(2));
            const std::string path = prefix + name;
            auto entry = entryFor(path, child.totalBytes, ownRow(db, scanId, path));
            // Replaces the flag set by entryFor: a child is a folder when its own row said so or
            // when anything lies below it, so a child with descendants counts as one even if its
            // row says otherwise.
            entry.isDirectory = child.ownRowIsDirectory || child.hasDescendants;
            entries.push_back(std::move(entry));
            childNames.push_back(std::move(name));
        }
    }
    const auto files = node->files();
    // Without the file list the result would lack the folder's files, so the whole question goes
    // to the records.
    if (!files) throw DirectoryRollupReader::Unanswerable();
    std::sort(childNames.begin(), childNames.end());
    for (const auto& file : files->top) {
        // A name that already came as a node is left out here, so it is listed once, with the
        // node's total. The search relies on the names being sorted just before.
        if (std::binary_search(childNames.begin(), childNames.end(), file.name)) continue;
        const std::string path = prefix + file.name;
        auto entry = entryFor(path, file.bytes, ownRow(db, scanId, path));
        entry.isDirectory = false;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Builds the list from the records alone, in one pass: each row below the folder adds its bytes to
// the direct child it belongs to. For "/a", the rows "/a/b" with 0 bytes, "/a/b/c" with 10 and
// "/a/b/d/e" with 5 give one child "/a/b" of 15 bytes. A child that has rows below it but none of
// its own is still listed, without dates.
std::vector<UnusedIndexEntry> streamedChildren(SQLiteDatabase& db, const std::string& scanId,
                                               const std::string& folder) {
    struct Child {
        std::int64_t bytes = 0;
        bool hasRowsBelow = false;
        std::optional<RowDates> own;
    };
    const Range range = rangeBelow(folder);
    std::map<std::string, Child> children;
    // Rows come in path order, so the rows of one child follow each other:
    // the child of the previous row is looked up again only when the name changes.
    Child* current = nullptr;
    std::string currentName;
    auto st = db.prepare(
        "SELECT path, allocSize, isDirectory, modifiedAt, addedAt\n"
        "FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
        "WHERE path >= ? AND path < ? AND scanId = ?");
    st.bindAll(range.lower, range.upper, scanId);
    while (st.step()) {
        const auto path = columnBytes(st, 0);
        if (!path || path->size() < range.lower.size()) continue;
        std::string_view rest = path->substr(range.lower.size());
        while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        if (rest.empty()) continue;
        const auto slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        if (!current || name != currentName) {
            // The name is copied because the view points into the current row, which the next step
            // replaces.
            currentName.assign(name);
            // Creates the child at first sight and finds it again later. In byte order "/a/b-x"
            // sorts between "/a/b" and "/a/b/c", so "b" can come back after another child and must
            // add to its earlier sum. The pointer survives further insertions, since std::map does
            // not move its elements.
            current = &children[currentName];
        }
        Child& child = *current;
        child.bytes += st.columnInt64(1);
        std::string_view below = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        while (!below.empty() && below.front() == '/') below.remove_prefix(1);
        // What follows the name decides what the row is. Nothing, or only slashes, makes it the
        // child's own row and the source of its dates; anything else only proves that the child
        // has content.
        if (below.empty()) {
            child.own = RowDates{st.columnInt64(2) != 0, dateColumn(st, 3), dateColumn(st, 4)};
        } else {
            child.hasRowsBelow = true;
        }
    }
    std::vector<UnusedIndexEntry> entries;
    entries.reserve(children.size());
    for (const auto& [name, child] : children) {
        auto entry = entryFor(range.lower + name, child.bytes, child.own);
        entry.isDirectory = child.hasRowsBelow || (child.own && child.own->isDirectory);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Works in two steps so that payloads are decoded only where needed. The first loads the id,
// parent and name of every node of the tree and notes those with a wanted name; the second
// rebuilds each candidate's path, applies the path rules, and only then reads the payload for the
// size.
std::vector<UnusedIndexEntry> rollupFolders(SQLiteDatabase& db, std::int64_t treeKey,
                                            const std::string& scanId, const std::set<std::string>& names,
                                            const std::string& home, std::int64_t minBytes) {
    struct Record {
        std::int64_t parentId;
        std::string name;
    };
    std::unordered_map<std::int64_t, Record> records;
    std::vector<std::int64_t> candidates;
    {
        auto st = db.prepare("SELECT parentId, id, name FROM dir_rollups WHERE treeKey = ?");
        st.bind(1, treeKey);
        std::string name;
        while (st.step()) {
            const std::int64_t id = st.columnInt64(1);
            const auto text = columnBytes(st, 2);
            name.assign(text ? *text : std::string_view());
            if (names.contains(name)) candidates.push_back(id);
            records.emplace(id, Record{st.columnInt64(0), name});
        }
    }
    std::vector<UnusedIndexEntry> entries;
    // Points at names inside `records`, which must therefore stay unchanged once the first loop
    // has filled it.
    std::vector<const std::string*> pieces;
    for (const std::int64_t candidate : candidates) {
        // Climb to the root; a damaged table whose parent ids form a cycle
        // would climb forever, so the climb takes at most one step per record.
        pieces.clear();
        std::int64_t id = candidate;
        std::size_t steps = 0;
        // Id 1 is the root and adds no name. A candidate "build" below "app" below "Users"
        // collects "build", "app", "Users", and the reverse walk after the climb joins them to
        // "/Users/app/build".
        while (id != 1) {
            const auto found = records.find(id);
            if (found == records.end()) break;
            if (++steps > records.size()) throw DirectoryRollupReader::Unanswerable();
            pieces.push_back(&found->second.name);
            id = found->second.parentId;
        }
        std::string path;
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) path += "/" + **piece;
        // The climb collects no pieces when the candidate is the root itself.
        if (path.empty()) path = "/";
        if (UnusedPathRules::isExcludedBuildFolder(path, home, names)) continue;

        const Record& record = records.at(candidate);
        std::optional<DirectoryRollupNode> node;
        {
            auto st =
                db.prepare("SELECT payload FROM dir_rollups WHERE treeKey = ? AND parentId = ? AND name = ?");
            st.bindAll(treeKey, record.parentId, record.name);
            if (st.step()) node = DirectoryRollupNode::decode(candidate, st.columnBlob(0));
        }
        if (!node || node->totalBytes < minBytes) continue;
        auto entry = entryFor(path, node->totalBytes, ownRow(db, scanId, path));
        entry.isDirectory = true;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Goes through all folder rows of the scan and compares the last part of each path with the names.
// Sizes are left at 0 here: unusedFolders fills them in and then applies the minimum.
std::vector<UnusedIndexEntry> streamedFolders(SQLiteDatabase& db, const std::string& scanId,
                                              const std::set<std::string>& names, const std::string& home) {
    std::vector<UnusedIndexEntry> entries;
    auto st = db.prepare(
        "SELECT path, modifiedAt, addedAt FROM scan_records INDEXED BY idx_scan_records_scanId\n"
        "WHERE scanId = ? AND isDirectory = 1");
    st.bind(1, scanId);
    std::string name;
    while (st.step()) {
        const auto path = columnBytes(st, 0);
        if (!path) continue;
        const auto slash = path->rfind('/');
        if (slash == std::string_view::npos) continue;
        name.assign(path->substr(slash + 1));
        // The name test comes first because it drops a row before its full path is copied and the
        // path rules run.
        if (!names.contains(name)) continue;
        std::string full(*path);
        if (UnusedPathRules::isExcludedBuildFolder(full, home, names)) continue;
        entries.push_back(UnusedIndexEntry{std::move(full), 0, true, dateColumn(st, 1), dateColumn(st, 2)});
    }
    return entries;
}

}  // namespace

// The size decides whether there is an entry: it is taken from the tree, else from the records,
// and without either the result is nothing, even if the path has a row of its own. With a size but
// no row, the entry is a folder without dates.
std::optional<UnusedIndexEntry> UnusedIndex::unusedEntry(const std::string& scanId,
                                                         const std::string& rawPath) const {
    const std::string path = normalized(rawPath);
    const auto own = store_.read([&](SQLiteDatabase& db) { return ownRow(db, scanId, path); });
    auto size = rollupRead<std::optional<std::int64_t>>(
        store_, scanId, [&](SQLiteDatabase& db, std::int64_t treeKey) -> std::optional<std::int64_t> {
            const auto node = DirectoryRollupReader{db, treeKey}.node(path);
            if (!node) return std::nullopt;
            return node->totalBytes;
        });
    // Joins the two kinds of empty: no answer from the tree and a path the tree does not hold both
    // lead to the look-up in the records.
    std::optional<std::int64_t> bytes = size ? *size : std::nullopt;
    if (!bytes) bytes = ScanRecordStore::indexedSize(store_, scanId, path);
    if (!bytes) return std::nullopt;
    return entryFor(path, *bytes, own);
}

// Unlike unusedEntry, this never builds a tree: without a current one it returns false and
// nothing, and looks up neither row nor size. True with nothing means that a tree is current but
// no size was found for the path in it or in the records.
std::pair<bool, std::optional<UnusedIndexEntry>> UnusedIndex::unusedEntryIfRollupsCurrent(
    const std::string& scanId, const std::string& rawPath) const {
    const std::string path = normalized(rawPath);
    struct Found {
        bool current = false;
        std::optional<RowDates> own;
        std::optional<std::int64_t> bytes;
    };
    const Found found = store_.read([&](SQLiteDatabase& db) {
        Found result;
        const auto key = currentTreeKey(db, scanId);
        if (!key) return result;
        result.current = true;
        result.own = ownRow(db, scanId, path);
        // A tree that cannot answer still counts as current. The bytes then stay empty, and the
        // size is taken from the records after this read.
        try {
            if (const auto node = DirectoryRollupReader{db, *key}.node(path)) result.bytes = node->totalBytes;
        } catch (const DirectoryRollupReader::Unanswerable&) {
        }
        return result;
    });
    if (!found.current) return {false, std::nullopt};
    auto bytes = found.bytes;
    if (!bytes) bytes = ScanRecordStore::indexedSize(store_, scanId, path);
    if (!bytes) return {true, std::nullopt};
    return {true, entryFor(path, *bytes, found.own)};
}

std::vector<UnusedIndexEntry> UnusedIndex::unusedChildren(const std::string& scanId,
                                                          const std::string& of) const {
    const std::string folder = normalized(of);
    auto answer = rollupRead<std::vector<UnusedIndexEntry>>(
        store_, scanId, [&](SQLiteDatabase& db, std::int64_t treeKey) {
            return rollupChildren(db, treeKey, scanId, folder);
        });
    // An empty list from the tree is an answer and ends the call; only a missing answer leads to
    // the pass over the records.
    if (answer) return std::move(*answer);
    return store_.read([&](SQLiteDatabase& db) { return streamedChildren(db, scanId, folder); });
}

std::vector<UnusedIndexEntry> UnusedIndex::unusedFolders(const std::string& scanId,
                                                         const std::set<std::string>& named,
                                                         const std::string& under, std::int64_t minBytes,
                                                         std::int64_t limit) const {
    const std::string home = normalized(under);
    auto answer = rollupRead<std::vector<UnusedIndexEntry>>(
        store_, scanId, [&](SQLiteDatabase& db, std::int64_t treeKey) {
            return rollupFolders(db, treeKey, scanId, named, home, minBytes);
        });
    // The minimum size was already applied while reading the tree, so only the order and the limit
    // remain.
    if (answer) {
        sortLargestFirst(*answer, limit);
        return std::move(*answer);
    }
    auto folders = store_.read([&](SQLiteDatabase& db) { return streamedFolders(db, scanId, named, home); });
    std::vector<UnusedIndexEntry> kept;
    for (auto& folder : folders) {
        // Each size is looked up after the read has ended, since indexedSize takes the store
        // itself. An unknown size counts as 0, so such a folder is kept only when the minimum is 0
        // or less.
        folder.allocSize = ScanRecordStore::indexedSize(store_, scanId, folder.path).value_or(0);
        if (folder.allocSize >= minBytes) kept.push_back(std::move(folder));
    }
    // The cut comes after the size filter, so the limit counts only folders that are large enough.
    sortLargestFirst(kept, limit);
    return kept;
}

std::vector<UnusedIndexEntry> UnusedIndex::unusedLargestFiles(const std::string& scanId,
                                                              const std::vector<Category>& categories,
                                                              std::int64_t minBytes,
                                                              std::int64_t limit) const {
    // A limit that is not positive must end here, because SQLite reads a negative LIMIT as no
    // limit at all.
    if (categories.empty() || limit <= 0) return {};
    auto entries = store_.read([&](SQLiteDatabase& db) {
        std::vector<UnusedIndexEntry> rows;
        auto st = db.prepare(
            "SELECT path, allocSize, modifiedAt, addedAt\n"
            "FROM scan_records\n"
            "WHERE scanId = ? AND category = ? AND isDirectory = 0 AND allocSize >= ?\n"
            "ORDER BY allocSize DESC\n"
            "LIMIT ?");
        // Each category may give up to `limit` rows, which is enough because the final list cannot
        // hold more than that from one of them. With a limit of 10 and three categories, at most
        // 30 rows are collected and then cut to the 10 largest.
        for (const Category category : categories) {
            // SQLite does not accept new values on a statement that is still running, so it is
            // reset before each category's values are bound.
            st.reset();
            st.bindAll(scanId, Categories::rawValue(category), minBytes, limit);
            while (st.step()) {
                rows.push_back(UnusedIndexEntry{st.columnText(0), st.columnInt64(1), false, dateColumn(st, 2),
                                                dateColumn(st, 3)});
            }
        }
        return rows;
    });
    sortLargestFirst(entries, limit);
    return entries;
}

std::optional<UnusedDate> UnusedIndex::unusedNewestFileModification(
    const std::string& scanId, const std::string& under,
    const std::set<std::string>& excludingFolders) const {
    const Range range = rangeBelow(normalized(under));
    std::set<std::string> excluded = excludingFolders;
    // The folder ".git" is excluded whatever names the caller gives.
    excluded.insert(".git");
    // A name inside the bound itself excludes every row below it.
    for (const auto& name : excluded) {
        // For the folder "/p/build" and the excluded name "build" the answer is nothing, without a
        // read. This also lets the loop below test only the part of each path after the bound.
        if (range.lower.find("/" + name + "/") != std::string::npos) return std::nullopt;
    }
    // The rows stream out and the names are checked here, each path split
    // once: the same rows that instr() per name would leave, at a fraction of
    // its cost (it compares at every byte, once per name). Among the dates
    // kept, the largest text is the latest.
    const ExcludedFolders folders(excluded);
    return store_.read([&](SQLiteDatabase& db) -> std::optional<UnusedDate> {
        auto st = db.prepare(
            "SELECT path, modifiedAt FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
            "WHERE path >= ? AND path < ? AND scanId = ? AND isDirectory = 0 AND modifiedAt IS NOT NULL");
        st.bindAll(range.lower, range.upper, scanId);
        std::string newest;
        bool found = false;
        while (st.step()) {
            const auto path = columnBytes(st, 0);
            // insideOne never tests the last part of a path, so a file that is itself named ".git"
            // has to be dropped by its ending.
            if (!path || path->ends_with("/.git") || path->ends_with("/.DS_Store")) continue;
            // Below the bound, which ends with "/" and holds no such name.
            if (folders.insideOne(*path, range.lower.size() - 1)) continue;
            const auto date = columnBytes(st, 1);
            if (!date || (found && *date <= std::string_view(newest))) continue;
            newest.assign(*date);
            found = true;
        }
        if (!found) return std::nullopt;
        // Only the winning text is decoded, one date for the whole folder, so an unreadable date
        // is noticed only if it wins the comparison.
        const auto date = StoredDateCodec::date(newest);
        if (!date) throw std::runtime_error("The index holds a date it cannot read.");
        return toUnusedDate(*date);
    });
}

AppLaunchLog UnusedIndex::appLaunchLog() const {
    return UnusedStore::appLaunchLog(store_);
}

// Finds each path below the folder that ends in "/.git", whether file or folder. isDirectory is
// what tells them apart: git keeps a folder in a main checkout and a file in a linked worktree.
// The size is set to 0 and the added date left empty, since neither is read here.
std::vector<UnusedIndexEntry> UnusedIndex::unusedGitMarkers(const std::string& scanId,
                                                            const std::string& under) const {
    const Range range = rangeBelow(normalized(under));
    return store_.read([&](SQLiteDatabase& db) {
        std::vector<UnusedIndexEntry> markers;
        auto st = db.prepare(
            "SELECT path, isDirectory, modifiedAt FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
            "WHERE path >= ? AND path < ? AND scanId = ? AND substr(path, -5) = '/.git'");
        st.bindAll(range.lower, range.upper, scanId);
        while (st.step()) {
            markers.push_back(UnusedIndexEntry{st.columnText(0), 0, st.columnInt64(1) != 0, dateColumn(st, 2),
                                               std::nullopt});
        }
        return markers;
    });
}

// Keeps only the outermost folders with a wanted name. Inside "/p" with the name "build",
// "/p/x/build" is kept, while "/p/build/y/build" and "/p/.git/build" are dropped because of a
// folder above them. The parts of `inside` itself are not tested, so a start folder that is itself
// named "build" hides nothing.
std::vector<UnusedIndexEntry> UnusedIndex::unusedFolders(const std::string& scanId, const std::string& inside,
                                                         const std::set<std::string>& named) const {
    const Range range = rangeBelow(normalized(inside));
    struct Found {
        std::string path;
        std::optional<UnusedDate> modifiedAt;
    };
    const auto found = store_.read([&](SQLiteDatabase& db) {
        std::vector<Found> folders;
        auto st = db.prepare(
            "SELECT path, modifiedAt FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
            "WHERE path >= ? AND path < ? AND scanId = ? AND isDirectory = 1");
        st.bindAll(range.lower, range.upper, scanId);
        std::string piece;
        while (st.step()) {
            const auto path = columnBytes(st, 0);
            if (!path || path->size() < range.lower.size()) continue;
            std::string_view rest = path->substr(range.lower.size());
            bool keep = false;
            bool blocked = false;
            while (!rest.empty()) {
                const auto slash = rest.find('/');
                const std::string_view part = rest.substr(0, slash);
                rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
                if (part.empty()) continue;
                piece.assign(part);
                // Only slashes left means that this part is the last one, so a path stored with a
                // trailing slash is judged like one without.
                bool last = rest.find_first_not_of('/') == std::string_view::npos;
                if (last) {
                    keep = named.contains(piece);
                } else if (piece == ".git" || named.contains(piece)) {
                    blocked = true;
                    break;
                }
            }
            if (keep && !blocked) folders.push_back(Found{std::string(*path), dateColumn(st, 1)});
        }
        return folders;
    });
    std::vector<UnusedIndexEntry> entries;
    for (const auto& folder : found) {
        // unusedEntry starts reads of its own and may build the tree through the writer, so it
        // runs on the collected paths once the read above has ended. A folder for which it finds
        // no size is left out.
        auto entry = unusedEntry(scanId, folder.path);
        if (!entry) continue;
        entry->isDirectory = true;
        // The date from the folder's row in this query fills in only when the look-up brought
        // none.
        if (!entry->modifiedAt) entry->modifiedAt = folder.modifiedAt;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

}  // namespace velmora
