// The filter search of an Ask question: one streaming statement over the file
// rows of one scan (an index hint, no ORDER BY, no LIMIT), a bounded top list
// in memory, and the count and bytes of every match. Files in the Trash,
// backups, system folders, the index's own folder and the keychains are
// neither listed nor counted. Scans record no last-opened dates, so an opened
// rule is decided afterwards by desktop search for the largest candidates,
// in batches; on Linux the reader knows no path and every candidate checked
// stays unknown.
//
// Synchronous, on the caller's thread; callers that must not block run it in
// a worker. The statement runs in one read of the store (one snapshot); the
// Date Added probe is a second read; desktop search is asked after the read
// has ended. A stop request ends the row loop at its next 256-row check and
// the opened check before its next batch, and the partial result is returned.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <variant>
#include <vector>

#include "Ask/AskFilterCriteria.hpp"
#include "Ask/AskFilterResult.hpp"
#include "DateRange/SubtreeScope.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Platform/SpotlightReading.hpp"

namespace velmora {

class AskFilterSearch {
public:
    // The stop request is read before every this-many-th row.
    static constexpr std::int64_t stopCheckRows = 256;

    // The statement of a search and its bound values, in placeholder order.
    struct Statement {
        using Value = std::variant<std::string, std::int64_t>;
        std::string indexName;
        std::vector<std::string> conditions;
        std::vector<Value> values;

        // "    SELECT allocSize, <recheck> AS recheck, path, addedAt, modifiedAt"
        // over the named index with the conditions joined by " AND ".
        std::string text() const;
        // The conditions joined by " AND ".
        std::string whereText() const;
    };

    // At most `limit` rows, largest first. `openedCheckLimit` bounds the
    // candidates of an opened rule; `home` is the user's home folder; without
    // a reader every opened check ends unknown. Throws
    // IndexStoreError::readFailed when the index read fails.
    static AskFilterResult askFilterSearch(IndexStore& store, const std::string& scanId,
                                           const AskFilterCriteria& criteria, std::int64_t limit,
                                           std::int64_t openedCheckLimit, const std::string& home,
                                           const SpotlightReading* spotlight, std::stop_token stop = {},
                                           const PlatformPathRules& rules = PlatformPathRules::system());

    // The folder of the criteria as an index path: "~", "~/…" and relative
    // names under the home folder, normalised. None without a folder.
    static std::optional<std::string> folderPath(
        const AskFilterCriteria& criteria, const std::string& home,
        const PlatformPathRules& rules = PlatformPathRules::system());

    // The statement for the criteria; `scope` is the subtree scope of the
    // folder when the criteria name one.
    static Statement statement(const AskFilterCriteria& criteria, const std::string& scanId,
                               const std::string& home, const std::optional<SubtreeScope>& scope,
                               const PlatformPathRules& rules = PlatformPathRules::system());
};

}  // namespace velmora
