// The file search of the query facade: fixed condition texts in a fixed
// order, every value bound, the count and the rows read in one transaction
// through the index the subtree scope names.
#include <variant>

#include "DateRange/SubtreeScope.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Query/IndexQuery.hpp"
#include "Query/QueryLimits.hpp"

namespace velmora {

namespace {

using Value = IndexQuery::SearchStatements::Value;

// Collects the WHERE text together with its bound values. The order of the values must match the
// order of the placeholders, since binding goes by position.
struct Conditions {
    std::string text;
    std::vector<Value> values;

    void add(const char* condition) {
        if (!text.empty()) text += " AND ";
        text += condition;
    }
    // Takes one value, so a condition with a second placeholder needs its other value appended
    // right afterwards by the caller.
    void add(const char* condition, Value value) {
        add(condition);
        values.push_back(std::move(value));
    }
};

// The path breaks ties in each ordering, so rows with equal sizes or dates come back in a fixed
// order and the limit cuts at a repeatable place.
const char* orderingText(FileSort sort) {
    switch (sort) {
        case FileSort::largest:
            return "allocSize DESC, path ASC";
        case FileSort::newestAdded:
            return "addedAt DESC, path ASC";
        case FileSort::oldestModified:
            break;
    }
    return "modifiedAt ASC, path ASC";
}

// Values enter only as placeholders; the condition texts are constants. Filters that are unset add
// nothing, so the smallest search has the scan id as its one value.
Conditions conditionsFor(const QueryFilter& filter, const std::string& scanId) {
    Conditions c;
    c.add("scanId = ?", scanId);
    c.add("isDirectory = 0");
    if (filter.category) c.add("category = ?", std::string(Categories::rawValue(*filter.category)));
    if (filter.minBytes) c.add("allocSize >= ?", *filter.minBytes);
    if (filter.maxBytes) c.add("allocSize <= ?", *filter.maxBytes);
    // Sorting by added date also demands one, even without bounds, so undated files are left out
    // of the count as well as the rows.
    if (filter.addedAfter || filter.addedBefore || filter.sort == FileSort::newestAdded)
        c.add("addedAt IS NOT NULL");
    // Dates are compared as stored text, which requires the codec's text to sort in date order.
    // The lower bound is inclusive and the upper exclusive, so adjoining ranges share no file.
    if (filter.addedAfter) c.add("addedAt >= ?", StoredDateCodec::text(*filter.addedAfter));
    if (filter.addedBefore) c.add("addedAt < ?", StoredDateCodec::text(*filter.addedBefore));
    // This drops rows holding the distant past and also null ones, because a comparison with NULL
    // is not true in SQL.
    if (filter.modifiedAfter || filter.modifiedBefore || filter.sort == FileSort::oldestModified)
        c.add("modifiedAt > ?", StoredDateCodec::distantPastText());
    if (filter.modifiedAfter) c.add("modifiedAt >= ?", StoredDateCodec::text(*filter.modifiedAfter));
    if (filter.modifiedBefore) c.add("modifiedAt < ?", StoredDateCodec::text(*filter.modifiedBefore));
    return c;
}

std::optional<Date> storedDate(const SQLiteStatement& st, int column) {
    if (st.columnIsNull(column)) return std::nullopt;
    return StoredDateCodec::date(st.columnText(column));
}

QueryFileRow fileRow(const SQLiteStatement& st) {
    QueryFileRow row;
    row.path = st.columnText(0);
    row.bytes = st.columnInt64(1);
    row.addedAt = storedDate(st, 2);
    // The column numbers follow the SELECT list of the rows statement and must change with it. A
    // distant-past modified date is left unset.
    if (!st.columnIsNull(3) && st.columnText(3) > StoredDateCodec::distantPastText())
        row.modifiedAt = storedDate(st, 3);
    if (!st.columnIsNull(4)) row.category = Categories::fromRaw(st.columnText(4));
    return row;
}

}  // namespace

IndexQuery::SearchStatements IndexQuery::searchStatements(const QueryFilter& filter,
                                                          const std::string& scanId,
                                                          const std::optional<SubtreeScope>& scope) {
    Conditions conditions = conditionsFor(filter, scanId);
    std::string index = SubtreeScope::scanIndex;
    if (scope) {
        // The half-open path range carries two placeholders: add stores the lower bound, and the
        // upper must follow at once to keep the positions right.
        conditions.add("path >= ? AND path < ?", scope->lowerBound);
        conditions.values.emplace_back(scope->upperBound);
        // An index name cannot be a bound parameter, so it is joined into the text. Without a
        // scope the scan-wide index is used.
        index = scope->indexName;
    }
    SearchStatements statements;
    statements.count =
        "    SELECT COUNT(*) AS n, COALESCE(SUM(allocSize), 0) AS bytes\n"
        "    FROM scan_records INDEXED BY " +
        index + "\n    WHERE " + conditions.text;
    // LIMIT comes last so that both statements share the same leading values and only this one
    // needs an extra parameter.
    statements.rows =
        "    SELECT path, allocSize, addedAt, modifiedAt, category\n"
        "    FROM scan_records INDEXED BY " +
        index + "\n    WHERE " + conditions.text + "\n    ORDER BY " + orderingText(filter.sort) +
        "\n    LIMIT ?";
    statements.values = std::move(conditions.values);
    return statements;
}

FileSearchResult IndexQuery::searchFiles(const QueryFilter& given) const {
    FileSearchResult result;
    result.filter = given;
    // The result carries the filter as applied, not as given. Setting the limit here is also what
    // allows it to be dereferenced when the rows are bound.
    result.filter.limit = QueryLimits::clamp(given.limit);
    if (given.pathPrefix) result.filter.pathPrefix = expand(*given.pathPrefix);
    // No condition is built for this filter; it is reported as unsupported, and the other filters
    // still apply.
    if (given.neverOpened == true) result.unsupportedFilters = {"neverOpened"};
    const QueryFilter& filter = result.filter;

    store_->read([&](SQLiteDatabase& db) {
        std::optional<SubtreeScope> scope;
        if (filter.pathPrefix) scope = SubtreeScope::of(db, scanId_, *filter.pathPrefix);
        const auto statements = searchStatements(filter, scanId_, scope);
        // Returns how many values were bound, so the limit can take the next position. A search
        // with only a path prefix binds the scan id and two bounds, giving 3, and the limit
        // becomes parameter 4.
        const auto bind = [&](SQLiteStatement& st) {
            int index = 0;
            for (const auto& value : statements.values)
                std::visit([&](const auto& v) { st.bind(++index, v); }, value);
            return index;
        };
        // The count runs without the limit, so matchCount and matchBytes can exceed what the
        // returned files add up to.
        auto count = db.prepare(statements.count);
        bind(count);
        if (count.step()) {
            result.matchCount = count.columnIsNull(0) ? 0 : count.columnInt64(0);
            result.matchBytes = count.columnIsNull(1) ? 0 : count.columnInt64(1);
        }
        auto rows = db.prepare(statements.rows);
        rows.bind(bind(rows) + 1, static_cast<long long>(*filter.limit));
        while (rows.step()) result.files.push_back(fileRow(rows));
    });
    return result;
}

}  // namespace velmora
