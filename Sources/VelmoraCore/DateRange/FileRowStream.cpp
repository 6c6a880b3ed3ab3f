#include "DateRange/FileRowStream.hpp"

#include "DateRange/SubtreeScope.hpp"

namespace velmora {

std::string FileRowStream::statementText(FixedSQL columns, const std::optional<Condition>& extraWhere,
                                         bool withRoot, const std::string& indexName) {
    std::string sql = "    SELECT ";
    sql += columns.text;
    sql += " FROM scan_records INDEXED BY " + indexName + "\n    WHERE scanId = ? AND isDirectory = 0";
    if (extraWhere) {
        sql += " AND ";
        sql += extraWhere->sql.text;
    }
    if (withRoot) sql += " AND path >= ? AND path < ?";
    return sql;
}

void FileRowStream::streamFiles(SQLiteDatabase& db, const std::string& scanId,
                                const std::optional<std::string>& rootPath, FixedSQL columns,
                                const std::optional<Condition>& extraWhere, const RowHandler& body) {
    std::optional<SubtreeScope> scope;
    if (rootPath) scope = SubtreeScope::of(db, scanId, *rootPath);
    stream(db, scanId, scope ? &*scope : nullptr, columns, extraWhere, body);
}

void FileRowStream::streamFiles(SQLiteDatabase& db, const std::string& scanId, const SubtreeScope& scope,
                                FixedSQL columns, const std::optional<Condition>& extraWhere,
                                const RowHandler& body) {
    stream(db, scanId, &scope, columns, extraWhere, body);
}

void FileRowStream::stream(SQLiteDatabase& db, const std::string& scanId, const SubtreeScope* scope,
                           FixedSQL columns, const std::optional<Condition>& extraWhere, const RowHandler& body) {
    auto st = db.prepare(statementText(columns, extraWhere, scope != nullptr,
                                       scope ? scope->indexName : std::string(SubtreeScope::scanIndex)));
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
