// The read-only query facade over one scan of the index: the file search,
// folder listings, application cost, the developer-cache summary, the
// summary of a date range and the context of one path. Its reads are separate transactions (each search is
// one), so a writer that commits between two reads of one call can make its
// parts come from different states of the index; the only write a call can
// cause is the folder tree storing a scan's folder totals on first use. Keeps
// no state beyond its fields; copies share the store.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "DateRange/FileDateField.hpp"
#include "DateRange/SubtreeScope.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/AppRollup.hpp"
#include "Model/Date.hpp"
#include "Platform/FileExistence.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Query/AppCost.hpp"
#include "Query/AppCostLookup.hpp"
#include "Query/DevCacheSummary.hpp"
#include "Query/FileSearchResult.hpp"
#include "Query/FolderListing.hpp"
#include "Query/PathContext.hpp"
#include "Query/QueryFilter.hpp"
#include "Query/RangeSummary.hpp"

namespace velmora {

class IndexQuery {
public:
    // The date span of a folder's files is worked out only up to this many files.
    static constexpr std::int64_t dateExtentFileLimit = 200'000;

    IndexQuery(std::shared_ptr<IndexStore> store, std::string scanId, std::string homeDirectory,
               const PlatformPathRules& rules = PlatformPathRules::system(),
               const FileExistence& files = FileExistence::system());

    IndexStore& store() const { return *store_; }
    const std::string& scanId() const { return scanId_; }
    const std::string& homeDirectory() const { return homeDirectory_; }

    // A path typed by a user or a model as an index path: trimmed, "~" and
    // relative names taken from the home folder, folders the system keeps
    // under /private given that prefix (per `rules`), then in normal form.
    static std::string expand(std::string_view path, std::string_view home,
                              const PlatformPathRules& rules = PlatformPathRules::system());
    std::string expand(std::string_view path) const { return expand(path, homeDirectory_, *rules_); }
    // `expand` of a path given exactly (one the index or a tool reported),
    // not trimmed: a name may begin or end with a space.
    static std::string indexPath(std::string_view path, std::string_view home,
                                 const PlatformPathRules& rules = PlatformPathRules::system());

    // The files of the scan that pass the filter, in its order, at most its
    // (clamped) limit, with the count and bytes of every match, all read in
    // one transaction. Throws IndexStoreError::readFailed.
    FileSearchResult searchFiles(const QueryFilter& filter) const;

    // The two statements of a search (the count, then the rows, which take
    // the limit as one more parameter) and their bound values, for a filter
    // as the search applies it; `scope` is the subtree scope of its prefix.
    struct SearchStatements {
        using Value = std::variant<std::string, std::int64_t>;
        std::string count;
        std::string rows;
        std::vector<Value> values;
    };
    static SearchStatements searchStatements(const QueryFilter& filter, const std::string& scanId,
                                             const std::optional<SubtreeScope>& scope);

    // The largest entries directly in a folder (`under` expanded; without it
    // the scan's natural top folder) with the folder's totals. Throws
    // IndexStoreError.
    FolderListing topFolders(const std::optional<std::string>& under,
                             std::optional<std::int64_t> limit) const;

    // The applications with the most bytes, each split by source.
    std::vector<AppCost> topApps(std::optional<std::int64_t> limit) const;
    // One application named by bundle id or display name, its largest items
    // and the other applications the name could mean.
    AppCostLookup appCost(std::string_view bundleIdOrName) const;
    // The developer-cache totals of the scan and its largest locations.
    DevCacheSummary devCacheSummary(std::optional<std::int64_t> limit) const;

    // The cost of one rollup; a breakdown that is not a JSON object gives none.
    static AppCost appCost(const AppRollup& rollup);

    // What landed on the disk (or was changed) between two dates, in either
    // order, below `rootPath` (expanded) or in the whole scan: bytes inside,
    // outside and without the date, by category, the top folders two levels
    // down (at most 10) and the largest files (the clamped limit). Throws
    // IndexStoreError.
    RangeSummary rangeSummary(Date start, Date end, FileDateField field,
                              const std::optional<std::string>& rootPath = std::nullopt,
                              std::optional<std::int64_t> limit = std::nullopt) const;

    // Everything the index knows about one path (expanded first): totals,
    // dominant category, dates, owning application, the developer cache that
    // holds it and its path signature. Throws IndexStoreError.
    PathContext pathContext(std::string_view path) const;

    // The bundle id that names an entry of one of the home Library's
    // per-application folders ("Containers", "Caches", "Preferences", ...).
    static std::optional<std::string> bundleIdFromPath(std::string_view path, std::string_view home);

    // The marker test of signature matching for one scan: a marker counts as
    // present when the scan has a record of exactly that path; when it has
    // none (or the read fails), when the file system has an entry there now.
    static bool markerExists(IndexStore& store, const std::string& scanId, const std::string& path,
                             const FileExistence& files = FileExistence::system());

private:
    // The marker probe handed to the signature matcher: the scan's record
    // first, the disk when there is none (or the read fails).
    bool markerExists(const std::string& path) const;

    std::vector<AppRollup> appRollups() const;

    std::shared_ptr<IndexStore> store_;
    std::string scanId_;
    std::string homeDirectory_;
    const PlatformPathRules* rules_;
    const FileExistence* files_;
};

}  // namespace velmora
