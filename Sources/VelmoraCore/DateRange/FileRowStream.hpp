// The streamed read of a scan's file rows (folders left out), optionally
// below one folder: one SELECT whose rows are handed to a handler as the
// positioned statement, so handlers read columns by position straight from
// it and build no row objects. Runs on a connection inside the caller's read
// transaction; database and handler errors pass through unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Platform/SQLiteDatabase.hpp"
#include "Platform/SQLiteRowSink.hpp"

namespace velmora {

struct SubtreeScope;

// SQL text fixed in the calling code: it can only be made from a constant
// expression (a string literal), never from text built at run time.
struct FixedSQL {
    consteval FixedSQL(const char* text) : text(text) {}  // NOLINT: implicit from literals on purpose
    const char* text;
};

class FileRowStream {
public:
    using Value = std::variant<std::string, std::int64_t>;

    // An extra condition with `?` placeholders and its bound values in order.
    struct Condition {
        FixedSQL sql;
        std::vector<Value> values;
    };

    using RowHandler = std::function<void(const SQLiteStatement& row)>;

    // "SELECT <columns> FROM scan_records INDEXED BY <index> WHERE scanId = ?
    // AND isDirectory = 0 [AND <extra>] [AND path >= ? AND path < ?]", the
    // index the subtree scope's (or the scan index without a root). No order.
    static void streamFiles(SQLiteDatabase& db, const std::string& scanId,
                            const std::optional<std::string>& rootPath, FixedSQL columns,
                            const std::optional<Condition>& extraWhere, const RowHandler& body);

    // The same below the folder of a scope the caller made (SubtreeScope::of).
    static void streamFiles(SQLiteDatabase& db, const std::string& scanId, const SubtreeScope& scope,
                            FixedSQL columns, const std::optional<Condition>& extraWhere,
                            const RowHandler& body);

    // The same rows below the scope's folder handed to a sink inside the
    // statement's step, `columns` its values in order ("SELECT row_sink(?,
    // <columns>) FROM ..."): for reads of many rows, which then pay no return
    // to the caller per row. False when the sink stopped it.
    static bool sinkFiles(SQLiteDatabase& db, const std::string& scanId, const SubtreeScope& scope,
                          FixedSQL columns, SQLiteRowSink& sink);

    // The statement text streamFiles prepares for these pieces.
    static std::string statementText(FixedSQL columns, const std::optional<Condition>& extraWhere,
                                     bool withRoot, const std::string& indexName);

private:
    static void stream(SQLiteDatabase& db, const std::string& scanId, const SubtreeScope* scope,
                       FixedSQL columns, const std::optional<Condition>& extraWhere, const RowHandler& body);
};

}  // namespace velmora
