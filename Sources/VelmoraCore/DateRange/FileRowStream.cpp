/*
 * Builds one SELECT over a scan's file rows and runs it, handing rows either to a handler after
 * each step or to a sink from inside the step. Both routes share selectText, so the order of its
 * placeholders is the contract for the binding code: scan id, extra values, then the two path
 * bounds.
 */
#include "DateRange/FileRowStream.hpp"

#include "DateRange/SubtreeScope.hpp"

namespace velmora {

namespace {

// The text of statementText, its columns already fixed by the caller.
std::string selectText(std::string_view columns, const std::optional<FileRowStream::Condition>& extraWhere,
                       bool withRoot, const std::string& indexName) {
    std::string sql = "    SELECT ";
    sql += columns;
    // An index name cannot be a bound parameter, so it is joined into the text. SQLite fails to
    // prepare the statement if that index does not exist or cannot be used.
    sql += " FROM scan_records INDEXED BY " + indexName + "\n    WHERE scanId = ? AND isDirectory = 0";
    if (extraWhere) {
        sql += " AND ";
        // Joined without parentheses, so a condition with OR at its top level must bring its own.
        sql += extraWhere->sql.text;
    }
    // A half-open range on the path: the lower bound is included, the upper one is not.
    if (withRoot) sql += " AND path >= ? AND path < ?";
    return sql;
}

}  // namespace

std::string FileRowStream::statementText(FixedSQL columns, const std::optional<Condition>& extraWhere,
                                         bool withRoot, const std::string& indexName) {
    return selectText(columns.text, extraWhere, withRoot, indexName);
}

void FileRowStream::streamFiles(SQLiteDatabase& db, const std::string& scanId,
                                const std::optional<std::string>& rootPath, FixedSQL columns,
                                const std::optional<Condition>& extraWhere, const RowHandler& body) {
    // Lives until stream returns, which holds just a pointer to it; null means the whole scan.
    std::optional<SubtreeScope> scope;
    if (rootPath) scope = SubtreeScope::of(db, scanId, *rootPath);
    stream(db, scanId, scope ? &*scope : nullptr, columns, extraWhere, body);
}

void FileRowStream::streamFiles(SQLiteDatabase& db, const std::string& scanId, const SubtreeScope& scope,
                                FixedSQL columns, const std::optional<Condition>& extraWhere,
                                const RowHandler& body) {
    stream(db, scanId, &scope, columns, extraWhere, body);
}

bool FileRowStream::sinkFiles(SQLiteDatabase& db, const std::string& scanId, const SubtreeScope& scope,
                              FixedSQL columns, SQLiteRowSink& sink) {
    // The sink's parameter comes first in the text, so it is ?1.
    const std::string sinkColumns = std::string("row_sink(?, ") + columns.text + ")";
    auto st = db.prepare(selectText(sinkColumns, std::nullopt, true, scope.indexName));
    st.bind(2, scanId);
    st.bind(3, scope.lowerBound);
    st.bind(4, scope.upperBound);
    return sink.run(st, 1);
}

void FileRowStream::stream(SQLiteDatabase& db, const std::string& scanId, const SubtreeScope* scope,
                           FixedSQL columns, const std::optional<Condition>& extraWhere,
                           const RowHandler& body) {
    auto st = db.prepare(statementText(columns, extraWhere, scope != nullptr,
                                       scope ? scope->indexName : std::string(SubtreeScope::scanIndex)));
    // Counts the placeholders in text order. With two extra values the scan id is 1, the values 2
    // and 3, the bounds 4 and 5; a condition whose `?` count differs from its values would shift
    // the bounds.
    int index = 0;
    st.bind(++index, scanId);
    if (extraWhere) {
        for (const auto& value : extraWhere->values)
            std::visit([&](const auto& v) { st.bind(++index, v); }, value);
    }
    if (scope) {
        st.bind(++index, scope->lowerBound);
        st.bind(++index, scope->upperBound);
    }
    while (st.step()) body(st);
}

}  // namespace velmora
