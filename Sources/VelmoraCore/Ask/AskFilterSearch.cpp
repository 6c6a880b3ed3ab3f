/*
 * Runs a filter search in two stages. askFilterSearch turns the criteria into a statement, streams
 * its rows into a collector that keeps the top list, and sums the count and bytes in a
 * QueryOutcome; for a folder, addExtraNames then adds hard-linked names to the same collector and
 * totals. Without an opened rule the rows are cut to the limit and returned, with hints for empty
 * results. With one, the collected rows are only candidates, and desktop search decides which of
 * them stay. Conditions and values must be added in step, because values are bound by position.
 */
#include "Ask/AskFilterSearch.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>

#include "Ask/AskFilterCollector.hpp"
#include "Ask/AskFilterLimits.hpp"
#include "Ask/AskFilterSQL.hpp"
#include "Ask/AskOpenedMatch.hpp"
#include "DateRange/DateRangeQueries.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/StoredDateColumn.hpp"
#include "LargeFiles/LargeFilesRules.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/ColumnBytes.hpp"
#include "Query/IndexQuery.hpp"
#include "StorageMap/DirectoryTreeBuilder.hpp"

namespace velmora {

namespace {

// Paths that hold the disk-image names of container and virtual-machine
// tools: the large-file rule decides on them before they are counted.
constexpr const char* recheckExpression =
    "(instr(path, 'Docker.raw') > 0 OR instr(path, 'data.img') > 0 OR instr(path, '/.colima/') > 0)";

// Adds a half-open range: the start belongs to it, the end does not. Dates are compared as stored
// text, so the codec's text must sort in date order. The column name is spliced into the SQL and
// must be a fixed name, not input.
void addDateConditions(AskFilterSearch::Statement& out, const std::optional<AskDateBound>& bound,
                       const char* column) {
    if (!bound) return;
    const std::string name = column;
    if (bound->start) {
        out.conditions.push_back(name + " >= ?");
        out.values.emplace_back(StoredDateCodec::text(*bound->start));
    }
    if (bound->end) {
        out.conditions.push_back(name + " < ?");
        out.values.emplace_back(StoredDateCodec::text(*bound->end));
    }
}

// The rows are bounded by the collector's limit, while count and bytes also cover matches that did
// not fit in the list.
struct QueryOutcome {
    std::vector<AskFilterRow> rows;
    std::int64_t count = 0;
    std::int64_t bytes = 0;
};

// Anything finer than a microsecond is cut off, not rounded.
Date dateOf(const UnusedDate& moment) {
    return std::chrono::time_point_cast<std::chrono::microseconds>(moment);
}

// Does for a further name what the LIKE conditions do for a recorded one. The path is lowercased
// before the comparison, so the list must be in lower case. "/x/A.MP4" gives "mp4"; "/a.d/readme"
// has its last dot before the last slash and so has no extension.
bool hasAllowedExtension(std::string_view path, const std::vector<std::string>& extensions) {
    if (extensions.empty()) return true;
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return false;
    std::string extension(path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// The further names of hard-linked files inside the folder whose recorded
// name lies outside it: the walk keeps one record per file, under the name
// it met first, and the other names in scan_hardlinks. Each such name is
// found with its file's record, once per name, so that a folder's search
// finds its files under whichever of their names lies in it.
void addExtraNames(SQLiteDatabase& db, const std::string& scanId, const AskFilterCriteria& criteria,
                   const SubtreeScope& scope, const std::string& home, const PlatformPathRules& rules,
                   bool dropListOnly, std::stop_token stop, AskFilterCollector& collector,
                   QueryOutcome& run) {
    // Keyed by the file's identifier; one file can have several further names inside the folder,
    // hence the list.
    std::map<std::vector<std::uint8_t>, std::vector<std::string>> names;
    // INDEXED BY makes the prepare fail when the index is missing, instead of falling back to
    // another plan.
    auto links = db.prepare(
        "SELECT path, fileResourceIdentifier FROM scan_hardlinks INDEXED BY idx_scan_hardlinks_scanId_path"
        " WHERE scanId = ? AND path >= ? AND path < ?");
    links.bind(1, scanId);
    links.bind(2, scope.lowerBound);
    links.bind(3, scope.upperBound);
    while (links.step()) names[links.columnBlob(1)].push_back(links.columnText(0));
    // Without further names in the folder there is no need for the second walk over the whole
    // scan.
    if (names.empty()) return;

    // The same limits over the whole scan, but the folder and the
    // extensions, which the further name decides.
    AskFilterCriteria unscoped = criteria;
    // A file recorded as /data/blob may have the further name clip.mp4 in the folder, so testing
    // extensions on the recorded path would lose it. The allowed extensions are taken from the
    // untouched criteria and tested on the further name below.
    unscoped.folder.reset();
    unscoped.kinds.clear();
    unscoped.extensions.clear();
    const auto extensions = criteria.allowedExtensions();
    const auto sql = AskFilterSearch::statement(unscoped, scanId, home, std::nullopt, rules);
    // The identifier takes the place of the recheck column; the other columns keep the positions
    // they have in Statement::text().
    auto st = db.prepare(
        "    SELECT allocSize, fileResourceIdentifier, path, addedAt, modifiedAt\n"
        "    FROM scan_records INDEXED BY " +
        sql.indexName + "\n    WHERE " + sql.whereText());
    int index = 0;
    for (const auto& value : sql.values) std::visit([&](const auto& v) { st.bind(++index, v); }, value);
    std::int64_t read = 0;
    while (st.step()) {
        if (++read % AskFilterSearch::stopCheckRows == 0 && stop.stop_requested()) break;
        const auto found = names.find(st.columnBlob(1));
        if (found == names.end()) continue;
        const auto recorded = columnBytes(st, 2).value_or(std::string_view{});
        // A recorded name inside the folder was found by the search itself.
        if (recorded >= std::string_view(scope.lowerBound) && recorded < std::string_view(scope.upperBound))
            continue;
        const std::int64_t bytes = st.columnInt64(0);
        // The recorded path led here, but the further name is what gets listed, so extension,
        // exclusion and kind are judged by it. Sizes come from the shared record: two matching
        // names of a 5 GB file add 2 to the count and 10 GB to the bytes.
        for (const auto& path : found->second) {
            if (!hasAllowedExtension(path, extensions) || LargeFilesRules::exclusion(path, home, rules))
                continue;
            const auto listOnly = LargeFilesRules::listOnlyKind(path);
            if (listOnly && dropListOnly) continue;
            ++run.count;
            run.bytes += bytes;
            collector.offer({path, bytes, storedDateColumn(st, 3), storedDateColumn(st, 4), std::nullopt,
                             false, listOnly ? *listOnly : LargeFileKind::classify(path)});
        }
    }
}

}  // namespace

// AND binds tighter than OR, so a condition that holds an OR must bring its own parentheses.
std::string AskFilterSearch::Statement::whereText() const {
    std::string joined;
    for (const auto& condition : conditions) joined += (joined.empty() ? "" : " AND ") + condition;
    return joined;
}

// askFilterSearch reads these columns by position: 0 size, 1 recheck, 2 path, 3 added, 4 modified.
// A change of order here must be made there too.
std::string AskFilterSearch::Statement::text() const {
    return std::string("    SELECT allocSize, ") + recheckExpression +
           " AS recheck, path, addedAt, modifiedAt\n    FROM scan_records INDEXED BY " + indexName +
           "\n    WHERE " + whereText();
}

// The result serves twice in askFilterSearch: for the subtree scope and for the probe that tells
// whether the scan holds the folder.
std::optional<std::string> AskFilterSearch::folderPath(const AskFilterCriteria& criteria,
                                                       const std::string& home,
                                                       const PlatformPathRules& rules) {
    if (!criteria.folder) return std::nullopt;
    return IndexQuery::expand(*criteria.folder, DirectoryTreeBuilder::normalize(home), rules);
}

// Each block that adds a condition with a placeholder adds its value in the same place. Keep the
// two together when adding a rule, or later values are bound to the wrong condition.
AskFilterSearch::Statement AskFilterSearch::statement(const AskFilterCriteria& criteria,
                                                      const std::string& scanId, const std::string& home,
                                                      const std::optional<SubtreeScope>& scope,
                                                      const PlatformPathRules& rules) {
    Statement out;
    out.indexName = scope ? scope->indexName : std::string(SubtreeScope::scanIndex);
    out.conditions = {"scanId = ?", "isDirectory = 0"};
    out.values.emplace_back(scanId);
    if (scope) {
        out.conditions.emplace_back("path >= ? AND path < ?");
        out.values.emplace_back(scope->lowerBound);
        out.values.emplace_back(scope->upperBound);
    }
    // Both size limits are inclusive: a file of exactly minBytes or maxBytes matches.
    if (criteria.minBytes) {
        out.conditions.emplace_back("allocSize >= ?");
        out.values.emplace_back(*criteria.minBytes);
    }
    if (criteria.maxBytes) {
        out.conditions.emplace_back("allocSize <= ?");
        out.values.emplace_back(*criteria.maxBytes);
    }
    if (criteria.category) {
        out.conditions.emplace_back("category = ?");
        out.values.emplace_back(std::string(Categories::rawValue(*criteria.category)));
    }
    // Matters when the bound has neither start nor end: the rule then still asks for files with a
    // known date.
    if (criteria.added) out.conditions.emplace_back("addedAt IS NOT NULL");
    addDateConditions(out, criteria.added, "addedAt");
    // Rows stored with the distant-past date are left out. With only an end bound they would
    // otherwise pass as very old files.
    if (criteria.modified) {
        out.conditions.emplace_back("modifiedAt > ?");
        out.values.emplace_back(StoredDateCodec::distantPastText());
    }
    addDateConditions(out, criteria.modified, "modifiedAt");
    if (const auto extensions = criteria.allowedExtensions(); !extensions.empty()) {
        // Two extensions mp4 and mov give "(path LIKE ? OR path LIKE ?)" with "%.mp4" and "%.mov".
        // Without the parentheses the OR would let rows past the other conditions.
        std::string any = "(";
        for (std::size_t i = 0; i < extensions.size(); ++i) {
            any += i == 0 ? "path LIKE ?" : " OR path LIKE ?";
            out.values.emplace_back("%." + extensions[i]);
        }
        out.conditions.push_back(any + ")");
    }
    auto exclusions = AskFilterSQL::exclusions(home, rules);
    out.conditions.insert(out.conditions.end(), exclusions.conditions.begin(), exclusions.conditions.end());
    for (auto& argument : exclusions.arguments) out.values.emplace_back(std::move(argument));
    // These conditions have no placeholders, so they add no values.
    if (criteria.opened) {
        const auto& packages = AskFilterSQL::notInsidePackages();
        out.conditions.insert(out.conditions.end(), packages.begin(), packages.end());
    }
    return out;
}

AskFilterResult AskFilterSearch::askFilterSearch(IndexStore& store, const std::string& scanId,
                                                 const AskFilterCriteria& criteria, std::int64_t limit,
                                                 std::int64_t openedCheckLimit, const std::string& home,
                                                 const SpotlightReading* spotlight, std::stop_token stop,
                                                 const PlatformPathRules& rules) {
    const auto folder = folderPath(criteria, home, rules);
    // The collector gets room for at least one row even when the limit is 0; the surplus row is
    // cut off later. Under an opened rule the list holds candidates, so its size follows
    // openedCheckLimit and not the limit of the answer.
    const std::int64_t fetchLimit = std::max<std::int64_t>(1, criteria.opened ? openedCheckLimit : limit);
    // List-only kinds are shown in a plain search but are no candidates for an opened check.
    const bool dropListOnly = criteria.opened.has_value();

    auto outcome = store.read([&](SQLiteDatabase& db) {
        std::optional<SubtreeScope> scope;
        if (folder) scope = SubtreeScope::of(db, scanId, *folder);
        const auto sql = statement(criteria, scanId, home, scope, rules);
        auto st = db.prepare(sql.text());
        // Placeholders count from 1, so the index is raised before each bind. The visit picks the
        // text or integer overload by the value's type.
        int index = 0;
        for (const auto& value : sql.values) std::visit([&](const auto& v) { st.bind(++index, v); }, value);

        QueryOutcome run;
        AskFilterCollector collector(fetchLimit);
        std::int64_t read = 0;
        while (st.step()) {
            // The first check falls on row 256; if a stop was requested, that row is not counted
            // any more.
            if (++read % stopCheckRows == 0 && stop.stop_requested()) break;
            const std::int64_t bytes = st.columnInt64(0);
            // This must come before the size shortcut below, which counts a row without looking at
            // its path. Otherwise an excluded disk image too small for the list would still enter
            // the totals.
            if (st.columnInt64(1) != 0) {
                const auto path = columnBytes(st, 2).value_or(std::string_view{});
                if (LargeFilesRules::exclusion(path, home, rules)) continue;
            }
            // A row turned down by its size alone needs only the totals, so the path tests and the
            // copy of the path are skipped for it.
            if (collector.rejects(bytes)) {
                ++run.count;
                run.bytes += bytes;
                continue;
            }
            const auto path = columnBytes(st, 2).value_or(std::string_view{});
            // Rows that may enter the list get the full rule, whichever path they have; the
            // recheck above covers only the disk-image names.
            if (LargeFilesRules::exclusion(path, home, rules)) continue;
            const auto listOnly = LargeFilesRules::listOnlyKind(path);
            if (listOnly && dropListOnly) continue;
            ++run.count;
            run.bytes += bytes;
            collector.offer({std::string(path), bytes, storedDateColumn(st, 3), storedDateColumn(st, 4),
                             std::nullopt, false, listOnly ? *listOnly : LargeFileKind::classify(path)});
        }
        // Must run before the list is sorted, since it offers more rows to the collector. Without
        // a folder there is nothing to add: the statement already covers the recorded names of the
        // whole scan.
        if (scope)
            addExtraNames(db, scanId, criteria, *scope, home, rules, dropListOnly, stop, collector, run);
        run.rows = collector.sorted();
        return run;
    });

    AskFilterResult result;
    // An empty answer may come from a scan without any added dates, so the probe is made only when
    // nothing matched.
    if (criteria.added && outcome.count == 0) {
        try {
            result.missingAddedDates = !DateRangeQueries::hasAddedDates(store, scanId);
        } catch (...) {
            // The probe only adds a hint; without it the result stands.
            result.missingAddedDates = false;
        }
    }
    if (folder && outcome.count == 0) {
        try {
            result.folderNotInScan = !ScanRecordStore::indexedSize(store, scanId, *folder).has_value();
        } catch (...) {
            // As above: a hint only.
            result.folderNotInScan = false;
        }
    }

    // A negative limit becomes 0 here, before the conversion to an unsigned size could turn it
    // into a huge one.
    const auto keep = static_cast<std::size_t>(std::max<std::int64_t>(0, limit));
    if (!criteria.opened) {
        if (outcome.rows.size() > keep) outcome.rows.resize(keep);
        result.rows = std::move(outcome.rows);
        result.matchCount = outcome.count;
        result.matchBytes = outcome.bytes;
        // A floor the question did not ask for says what it hid.
        if (criteria.implicitFloor && criteria.minBytes == criteria.implicitFloor && !stop.stop_requested()) {
            // The same search is run for the files under the floor. The copy has no implicit
            // floor, so the call cannot nest again.
            AskFilterCriteria below = criteria;
            below.minBytes.reset();
            below.implicitFloor.reset();
            // One byte below the floor, so no file is counted on both sides. With a floor of 1000
            // and no maximum this gives 999; with a maximum of 500 it stays 500.
            below.maxBytes =
                std::min(below.maxBytes.value_or(*criteria.implicitFloor), *criteria.implicitFloor - 1);
            // A limit of 0 returns no rows but still counts every match, and only the count is
            // used.
            result.hiddenByFloor =
                askFilterSearch(store, scanId, below, 0, 0, home, spotlight, stop, rules).matchCount;
        }
        return result;
    }

    AskFilterResult::OpenedCheck check;
    // Counts all matches, not only those kept for checking: 900 matches with an openedCheckLimit
    // of 500 give 900 candidates and at most 500 checked.
    check.candidates = outcome.count;
    std::vector<AskFilterRow> kept;
    std::int64_t keptBytes = 0;
    const auto& candidates = outcome.rows;
    const auto batch = static_cast<std::size_t>(AskFilterLimits::openedBatch);
    // Ten candidates in batches of 4 are asked as 0 to 3, 4 to 7 and 8 to 9. The batch size must
    // be above zero or the loop would not advance. The list is sorted, so a stop leaves the
    // largest files checked.
    for (std::size_t first = 0; first < candidates.size(); first += batch) {
        if (stop.stop_requested()) break;
        const auto last = std::min(candidates.size(), first + batch);
        std::vector<std::string> paths;
        for (std::size_t i = first; i < last; ++i) paths.push_back(candidates[i].path);
        const auto answers =
            spotlight != nullptr ? spotlight->info(paths) : std::map<std::string, SpotlightInfo>{};
        for (std::size_t i = first; i < last; ++i) {
            ++check.checked;
            const auto found = answers.find(candidates[i].path);
            // A file without an answer, or one that is not indexed, cannot be judged: it is
            // counted as unknown and left out of the rows.
            if (found == answers.end() || !found->second.isIndexed()) {
                ++check.unknown;
                continue;
            }
            const auto& info = found->second;
            AskOpenedMatch match;
            if (info.lastUsed) match.lastOpened = dateOf(*info.lastUsed);
            match.never = info.neverOpened();
            // An indexed file can still lack a last-used date without counting as never opened;
            // the match is told so instead of taking the missing date for "never".
            match.unknown = !info.lastUsed && !match.never;
            if (!match.matches(*criteria.opened)) continue;
            auto row = candidates[i];
            row.lastOpened = match.lastOpened;
            row.neverOpened = match.never;
            keptBytes += row.bytes;
            kept.push_back(std::move(row));
        }
    }
    // Taken before the cut: 30 kept files with a limit of 20 give a count of 30 and 20 rows. The
    // bytes likewise cover all 30.
    result.matchCount = static_cast<std::int64_t>(kept.size());
    result.matchBytes = keptBytes;
    if (kept.size() > keep) kept.resize(keep);
    result.rows = std::move(kept);
    result.opened = check;
    return result;
}

}  // namespace velmora
