// The path context of the query facade, its marker probe and the bundle id
// read from a path under the home Library.
#include <algorithm>
#include <array>

#include "DateRange/DateRangeQueries.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "PathSignatures/Glob.hpp"
#include "PathSignatures/PathSignatures.hpp"
#include "Platform/SplitNonEmpty.hpp"
#include "Query/IndexQuery.hpp"
#include "StorageMap/DirectoryTree.hpp"

namespace velmora {

namespace {

// Folders of ~/Library whose direct entries are named after a bundle id.
constexpr std::array<std::string_view, 7> bundleNamedFolders{
    "Containers", "Caches", "HTTPStorages", "WebKit", "Saved Application State", "Preferences", "Logs"};
// Endings taken off such an entry, in this order, each at most once.
constexpr std::array<std::string_view, 3> bundleNameEndings{".savedState", ".plist", ".binarycookies"};

// The fields mirror nullable columns: an empty field means the record exists without that value,
// while a missing record is an empty optional around the whole struct.
struct OwnRecord {
    std::optional<bool> isDirectory;
    std::optional<std::string> addedAt;
    std::optional<std::string> modifiedAt;
    std::optional<std::string> bundleId;
};

std::optional<OwnRecord> readOwnRecord(IndexStore& store, const std::string& scanId, const std::string& path) {
    return store.read([&](SQLiteDatabase& db) -> std::optional<OwnRecord> {
        // INDEXED BY makes SQLite refuse the statement when that index cannot be used, so renaming
        // or dropping the index breaks this read. The values are bound in placeholder order, path
        // before scan id.
        auto st = db.prepare(
            "    SELECT isDirectory, addedAt, modifiedAt, bundleId\n"
            "    FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
            "    WHERE path = ? AND scanId = ?");
        st.bindAll(path, scanId);
        if (!st.step()) return std::nullopt;
        return OwnRecord{st.columnOptionalBool(0), st.columnOptionalText(1), st.columnOptionalText(2),
                         st.columnOptionalText(3)};
    });
}

ReclaimSafety safetyFromText(const std::string& text) {
    return reclaimSafetyFromRaw(text).value_or(ReclaimSafety::confirm);
}

// The innermost cache location that holds the path; the earlier row among
// equally long ones.
std::optional<DevCacheMatch> devCacheHolding(const std::vector<DevCacheRecord>& rows, const std::string& path) {
    const DevCacheRecord* best = nullptr;
    size_t bestLength = 0;
    for (const DevCacheRecord& row : rows) {
        const bool endsInSlash = !row.path.empty() && row.path.back() == '/';
        // The closing slash keeps the match on whole components: a row for /a/Cache holds
        // /a/Cache/x but not /a/CacheOld. A row already ending in a slash gets no second one,
        // which no normal path would match.
        const std::string folder = endsInSlash ? row.path : row.path + "/";
        if (path != row.path && !path.starts_with(folder)) continue;
        const size_t length = Glob::characters(row.path).size();
        // Strictly longer is required, so a later row of equal length does not replace the earlier
        // one.
        if (best == nullptr || length > bestLength) {
            best = &row;
            bestLength = length;
        }
    }
    if (best == nullptr) return std::nullopt;
    return DevCacheMatch{best->detectorName, best->path, safetyFromText(best->safety)};
}

}  // namespace

PathContext IndexQuery::pathContext(std::string_view asked) const {
    PathContext context;
    context.path = expand(asked);
    const std::string& path = context.path;

    // Depth and child limit are zero because only the folder's own totals are used here.
    const DirectoryNode totals = directoryTree(*store_, scanId_, path, 0, 0);
    context.bytes = totals.allocSize;
    context.fileCount = totals.fileCount;
    context.dominantCategory = totals.dominantCategory;

    const std::optional<OwnRecord> record = readOwnRecord(*store_, scanId_, path);
    if (record) {
        context.isIndexed = true;
        // The record's own directory flag takes precedence; the tree's answer fills in when the
        // column is null.
        context.isDirectory = record->isDirectory.value_or(totals.isDirectory);
    } else {
        // A path without its own record still counts as indexed when the tree finds files or bytes
        // for it.
        context.isIndexed = totals.fileCount > 0 || totals.allocSize > 0;
        context.isDirectory = totals.isDirectory;
    }

    // The date span is read only for an indexed folder with 1 to dateExtentFileLimit files, which
    // bounds the cost of the query. Outside that range the oldest and newest dates stay unset.
    if (context.isIndexed && context.isDirectory && context.fileCount >= 1 &&
        context.fileCount <= dateExtentFileLimit) {
        if (const auto span = DateRangeQueries::dateExtent(*store_, scanId_, FileDateField::modified, path)) {
            context.oldestFileModified = span->start;
            context.newestFileModified = span->end;
        }
    }

    // A bundle id stored with the record goes before one read from the path. The application name
    // is then looked up by exact id and stays unset when no rollup has it.
    context.bundleId = record && record->bundleId ? record->bundleId : bundleIdFromPath(path, homeDirectory_);
    if (context.bundleId) {
        for (const AppRollup& rollup : appRollups()) {
            if (rollup.bundleId == *context.bundleId) {
                context.appName = rollup.displayName;
                break;
            }
        }
    }

    context.devCache = devCacheHolding(DevCacheStore::devCaches(*store_, scanId_), path);

    if (record) {
        if (record->addedAt) context.addedAt = StoredDateCodec::date(*record->addedAt);
        if (record->modifiedAt) {
            const auto modified = StoredDateCodec::date(*record->modifiedAt);
            // A modified date at or before the distant past is treated as no date, as the file
            // search does too.
            if (modified && *modified > distantPast()) context.modifiedAt = modified;
        }
    }

    context.signature = PathSignatures::match(
        path, homeDirectory_, [this](const std::string& marker) { return markerExists(marker); }, *rules_);
    return context;
}

bool IndexQuery::markerExists(const std::string& path) const { return markerExists(*store_, scanId_, path, *files_); }

// Read errors are swallowed, so a failing index never makes the marker test throw by itself; the
// file system then decides.
bool IndexQuery::markerExists(IndexStore& store, const std::string& scanId, const std::string& path,
                              const FileExistence& files) {
    try {
        const bool indexed = store.read([&](SQLiteDatabase& db) {
            auto st = db.prepare(
                "    SELECT 1 FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
                "    WHERE path = ? AND scanId = ? LIMIT 1");
            st.bindAll(path, scanId);
            return st.step();
        });
        if (indexed) return true;
    } catch (...) {
        // A failed read only sends the question to the disk.
    }
    return files.exists(path);
}

// With home /Users/me, the path /Users/me/Library/Preferences/com.example.app.plist gives
// com.example.app. The home folder must come without a trailing slash, or the prefix would hold
// two.
std::optional<std::string> IndexQuery::bundleIdFromPath(std::string_view path, std::string_view home) {
    const std::string library = std::string(home) + "/Library/";
    if (!path.starts_with(library)) return std::nullopt;
    const auto pieces = splitNonEmpty(path.substr(library.size()), '/');
    // Both the Library folder and an entry in it are needed. Deeper pieces are ignored, so
    // Containers/com.example.app/Data still gives com.example.app.
    if (pieces.size() < 2) return std::nullopt;
    if (std::find(bundleNamedFolders.begin(), bundleNamedFolders.end(), pieces[0]) == bundleNamedFolders.end()) {
        return std::nullopt;
    }
    std::string_view candidate = pieces[1];
    for (std::string_view ending : bundleNameEndings) {
        if (candidate.ends_with(ending)) candidate.remove_suffix(ending.size());
    }
    const auto parts = splitNonEmpty(candidate, '.');
    // At least three dot-separated parts are required: com.example.app passes, while com.example
    // and a plain folder name do not.
    if (parts.size() < 3) return std::nullopt;
    for (std::string_view part : parts) {
        // A space in one of the parts marks the entry as an ordinary name, not an id.
        if (part.find(' ') != std::string_view::npos) return std::nullopt;
    }
    return std::string(candidate);
}

}  // namespace velmora
