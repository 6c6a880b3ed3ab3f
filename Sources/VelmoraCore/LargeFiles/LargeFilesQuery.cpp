/*
 * Reads a scan's rows once and builds the list of largest files from them. statementText narrows
 * the rows in SQL, and LargeFilesRun judges each one: a single file goes to the bounded collector,
 * while a row inside a package only adds to the total of its root. Because such a total is known
 * only when the read ends, packages join the files in a copy of the collector each time a list is
 * asked for. largeFiles drives the loop and must bind the parameters in the order statementText
 * writes them.
 */
#include "LargeFiles/LargeFilesQuery.hpp"

#include <optional>
#include <unordered_map>

#include "DateRange/SubtreeScope.hpp"
#include "IndexStore/StoredDateColumn.hpp"
#include "LargeFiles/LargeFileCollector.hpp"
#include "LargeFiles/LargeFilesRules.hpp"
#include "Platform/ColumnBytes.hpp"

namespace velmora {

namespace {

bool wantsPackages(const LargeFilesFilter& filter) {
    return !filter.kind || *filter.kind == LargeFileKind::app || *filter.kind == LargeFileKind::library;
}

bool wantsSingleFiles(const LargeFilesFilter& filter) {
    return !filter.kind || (*filter.kind != LargeFileKind::app && *filter.kind != LargeFileKind::library);
}

// The running total of one package root.
struct Package {
    LargeFileKind kind;
    std::int64_t bytes = 0;
    std::optional<Date> added{};
    std::optional<Date> modified{};
};

// One call's working state.
class LargeFilesRun {
public:
    // The filter, home and rules are held by reference, so they must outlive the run; the minimum
    // and the cutoff are worked out once, not per row.
    LargeFilesRun(const LargeFilesFilter& filter, std::int64_t limit, const std::string& home, Date now,
                  const Calendar& calendar, const PlatformPathRules& rules)
        : filter_(filter),
          home_(home),
          rules_(rules),
          minBytes_(filter.minSize.bytes()),
          cutoff_(filter.age.cutoff(now, calendar)),
          packages_(wantsPackages(filter)),
          singles_(wantsSingleFiles(filter)),
          collector_(limit) {}

    bool packagesWanted() const { return packages_; }

    void row(const SQLiteStatement& st) {
        const std::int64_t size = st.columnInt64(0);
        const bool isDirectory = st.columnInt64(1) != 0;
        if (packages_) {
            const auto path = columnBytes(st, 2).value_or(std::string_view{});
            // Package membership comes before the size test, since a small file still counts
            // towards its package: 200 files of 3 MB make 600 MB and pass a 500 MB minimum.
            if (const auto package = LargeFilesRules::package(path, isDirectory)) {
                fold(st, path, *package, size, isDirectory);
            } else if (singles_ && !isDirectory && size >= minBytes_ && collector_.accepts(size)) {
                offer(st, path, size);
            }
            return;
        }
        // The numbers are tested first, so the path is read and matched only for a row that could
        // still enter the list.
        if (isDirectory || size < minBytes_ || !collector_.accepts(size)) return;
        const auto path = columnBytes(st, 2).value_or(std::string_view{});
        // A file inside a package is never listed by itself.
        if (LargeFilesRules::package(path, false)) return;
        offer(st, path, size);
    }

    // The list of the moment: the kept single files with the packages that
    // qualify, offered in the order their roots were met.
    std::vector<LargeFileRow> current() const {
        // Working on a copy keeps unfinished totals out of the collector; offered there, a package
        // could enter again with each report.
        auto copy = collector_;
        // Walking the roots in arrival order, not in the map's order, settles ties at the limit by
        // which root was met first.
        for (const auto& root : order_) {
            const auto& package = packageTotals_.at(root);
            if (filter_.kind && *filter_.kind != package.kind) continue;
            if (package.bytes < minBytes_ || !copy.accepts(package.bytes)) continue;
            if (LargeFilesRules::exclusion(root, home_, rules_)) continue;
            if (!oldEnough(package.added, package.modified)) continue;
            copy.offer({root, package.bytes, package.added, package.modified, package.kind});
        }
        return copy.sorted();
    }

private:
    void offer(const SQLiteStatement& st, std::string_view path, std::int64_t size) {
        if (LargeFilesRules::exclusion(path, home_, rules_)) return;
        const auto kind = LargeFileKind::classify(path);
        if (filter_.kind && *filter_.kind != kind) return;
        auto added = storedDateColumn(st, 3);
        auto modified = storedDateColumn(st, 4);
        if (!oldEnough(added, modified)) return;
        collector_.offer({std::string(path), size, added, modified, kind});
    }

    void fold(const SQLiteStatement& st, std::string_view path, const LargeFilesRules::Package& found,
              std::int64_t size, bool isDirectory) {
        auto it = packageTotals_.find(found.root);
        if (it == packageTotals_.end()) {
            it = packageTotals_.emplace(found.root, Package{found.kind}).first;
            order_.push_back(found.root);
        }
        it->second.bytes += size;
        // Only the root folder's own row gives the package its dates; until it is read both stay
        // empty, and an age cutoff leaves the package out.
        if (isDirectory && path == found.root) {
            it->second.added = storedDateColumn(st, 3);
            it->second.modified = storedDateColumn(st, 4);
        }
    }

    // No fallback to the other date field: a row without the date is not old enough.
    bool oldEnough(const std::optional<Date>& added, const std::optional<Date>& modified) const {
        if (!cutoff_) return true;
        std::optional<Date> date;
        if (filter_.dateField == FileDateField::modified) {
            // The distant past would pass as very old, so it is treated as no date.
            if (modified && *modified > distantPast()) date = modified;
        } else {
            date = added;
        }
        return date && *date < *cutoff_;
    }

    const LargeFilesFilter& filter_;
    const std::string& home_;
    const PlatformPathRules& rules_;
    std::int64_t minBytes_;
    std::optional<Date> cutoff_;
    bool packages_;
    bool singles_;
    LargeFileCollector collector_;
    std::unordered_map<std::string, Package> packageTotals_;
    std::vector<std::string> order_;
};

}  // namespace

std::string LargeFilesQuery::statementText(const LargeFilesFilter& filter, const std::string& indexName,
                                           bool withScope) {
    std::string conditions = "scanId = ?";
    if (withScope) conditions += " AND path >= ? AND path < ?";
    if (wantsPackages(filter)) {
        std::vector<std::string> alternatives;
        // The size test joins the statement only when files and packages are both wanted. For a
        // filter on videos no size condition is written, and the run drops small rows itself.
        if (wantsSingleFiles(filter)) alternatives.emplace_back("(isDirectory = 0 AND allocSize >= ?)");
        if (!filter.kind || *filter.kind != LargeFileKind::library) {
            // The patterns only preselect and let small rows through; row() decides by
            // LargeFilesRules::package and tests the size of single files again.
            alternatives.emplace_back("path GLOB '*.app' OR path GLOB '*.app/*'");
        }
        if (!filter.kind || *filter.kind != LargeFileKind::app) {
            for (const auto ext : LargeFilesRules::libraryExtensions) {
                // The extension goes into the SQL as it stands, with no dot added, so it must hold
                // no quote or GLOB wildcard.
                alternatives.push_back("path GLOB '*" + std::string(ext) + "' OR path GLOB '*" +
                                       std::string(ext) + "/*'");
            }
        }
        std::string joined;
        for (const auto& alternative : alternatives) joined += (joined.empty() ? "" : " OR ") + alternative;
        // The brackets are needed because AND binds tighter than OR; without them a pattern would
        // match rows of other scans.
        conditions += " AND (" + joined + ")";
    }
    // row() reads these columns by position, 0 to 4. SQLite refuses a statement whose INDEXED BY
    // index it cannot use, so a wrong name fails at prepare instead of falling back to another
    // index.
    return "    SELECT allocSize, isDirectory, path, addedAt, modifiedAt\n    FROM scan_records INDEXED BY " +
           indexName + "\n    WHERE " + conditions;
}

std::vector<LargeFileRow> LargeFilesQuery::largeFiles(IndexStore& store, const std::string& scanId,
                                                      const LargeFilesFilter& filter, std::int64_t limit,
                                                      const std::string& home, Date now,
                                                      const Calendar& calendar, const Options& options,
                                                      const PlatformPathRules& rules) {
    LargeFilesRun run(filter, limit, home, now, calendar, rules);
    const std::optional<std::int64_t> expected = run.packagesWanted() ? std::nullopt : options.expected;
    return store.read([&](SQLiteDatabase& db) {
        const auto started = options.now();
        std::optional<SubtreeScope> scope;
        if (const auto& folder = filter.scope.folderPath()) scope = SubtreeScope::of(db, scanId, *folder);
        auto st = db.prepare(statementText(
            filter, scope ? scope->indexName : std::string(SubtreeScope::scanIndex), scope.has_value()));
        int index = 0;
        st.bind(++index, scanId);
        if (scope) {
            st.bind(++index, scope->lowerBound);
            st.bind(++index, scope->upperBound);
        }
        // This condition must match the one under which statementText writes the size placeholder.
        if (run.packagesWanted() && wantsSingleFiles(filter)) st.bind(++index, filter.minSize.bytes());

        auto lastReport = started;
        std::int64_t read = 0;
        while (st.step()) {
            ++read;
            run.row(st);
            // The stop token and the clock are looked at on rows 64, 128 and so on; a shorter read
            // ends without a partial report.
            if (read % checkEvery != 0) continue;
            if (options.stop.stop_requested()) break;
            if (options.onUpdate) {
                const auto moment = options.now();
                if (moment - lastReport >= StreamRules::reportInterval) {
                    lastReport = moment;
                    options.onUpdate({run.current(), read, expected, false});
                }
            }
        }
        // A stopped read arrives here too, so its last report also carries true.
        auto list = run.current();
        if (options.onUpdate) options.onUpdate({list, read, expected, true});
        return list;
    });
}

}  // namespace velmora
