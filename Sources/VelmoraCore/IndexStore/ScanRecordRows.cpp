/*
 * Implements a read-only SQLite virtual table over a batch in memory. The bind method hands SQLite
 * a typed pointer to the batch; the planner callback demands that pointer, filter stores it in the
 * cursor, and next, eof and column then walk the records by index. The cursor borrows the batch
 * and owns only itself. The module must be registered on a connection before a statement naming
 * scan_record_rows is prepared there.
 */
#include "IndexStore/ScanRecordRows.hpp"

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "Platform/SQLiteError.hpp"

namespace velmora {

namespace {

// The pointer type that ties a bound list to this table; SQLite hands a
// pointer back only to a reader that names the same type.
constexpr const char* pointerType = "velmora.ScanRecordBatch";

// SQLite asks for a column by its position, so these values must follow the order of the table
// declaration in connect: id is 0, source is 15.
enum Column {
    id,
    path,
    fileResourceIdentifier,
    size,
    allocSize,
    linkCount,
    mayShareBlocks,
    modifiedAt,
    isDirectory,
    isRegularFile,
    scanId,
    category,
    bundleId,
    lensTags,
    addedAt,
    source,  // hidden: the bound list
};

struct Cursor {
    // Stays the first member: the callbacks get a pointer to base and cast it back to Cursor.
    sqlite3_vtab_cursor base{};
    const ScanRecordBatch* batch = nullptr;
    std::size_t index = 0;
};

int connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** table, char**) {
    const int rc = sqlite3_declare_vtab(
        db,
        "CREATE TABLE x(id, path, fileResourceIdentifier, size, allocSize, linkCount, mayShareBlocks, "
        "modifiedAt, isDirectory, isRegularFile, scanId, category, bundleId, lensTags, addedAt, source HIDDEN)");
    if (rc != SQLITE_OK) return rc;
    *table = new sqlite3_vtab{};
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* table) {
    delete table;
    return SQLITE_OK;
}

// Only a scan with the list bound is possible; rows come in list order, so an
// ORDER BY rowid needs no sort.
int bestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    int argument = -1;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.iColumn == source && c.op == SQLITE_INDEX_CONSTRAINT_EQ && c.usable) argument = i;
    }
    // SQLITE_CONSTRAINT rejects this plan only, so SQLite can still try another in which the list
    // is usable.
    if (argument < 0) return SQLITE_CONSTRAINT;
    // An argvIndex of 1 delivers the list as argv[0] of filter.
    info->aConstraintUsage[argument].argvIndex = 1;
    // Asks SQLite not to test the equality itself: column answers null for source, and a
    // comparison with null would drop the row.
    info->aConstraintUsage[argument].omit = 1;
    info->estimatedCost = 1;
    // A negative column means the rowid, which rises with the index; a descending order is left to
    // SQLite to sort.
    if (info->nOrderBy == 1 && info->aOrderBy[0].iColumn < 0 && !info->aOrderBy[0].desc) {
        info->orderByConsumed = 1;
    }
    return SQLITE_OK;
}

int openCursor(sqlite3_vtab*, sqlite3_vtab_cursor** cursor) {
    *cursor = &(new Cursor)->base;
    return SQLITE_OK;
}

int closeCursor(sqlite3_vtab_cursor* cursor) {
    delete reinterpret_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* base, int, const char*, int argc, sqlite3_value** argv) {
    auto* cursor = reinterpret_cast<Cursor*>(base);
    // sqlite3_value_pointer gives null for a value bound under another type name or not as a
    // pointer; eof then ends the scan before the first row.
    cursor->batch =
        argc == 1 ? static_cast<const ScanRecordBatch*>(sqlite3_value_pointer(argv[0], pointerType)) : nullptr;
    cursor->index = 0;
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* base) {
    ++reinterpret_cast<Cursor*>(base)->index;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* base) {
    const auto* cursor = reinterpret_cast<Cursor*>(base);
    return cursor->batch == nullptr || cursor->index >= cursor->batch->size();
}

// Texts and bytes of the batch stay alive and unchanged for the whole
// statement, so SQLite may read them in place.
void resultText(sqlite3_context* context, std::string_view text) {
    sqlite3_result_text64(context, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

template <class Text>
void resultText(sqlite3_context* context, const std::optional<Text>& text) {
    if (text) {
        resultText(context, std::string_view(*text));
    } else {
        sqlite3_result_null(context);
    }
}

int column(sqlite3_vtab_cursor* base, sqlite3_context* context, int n) {
    const auto* cursor = reinterpret_cast<Cursor*>(base);
    const ScanRecordBatch& batch = *cursor->batch;
    const ScanRecord& r = batch.records()[cursor->index];
    switch (n) {
        case id:
            if (r.id) {
                sqlite3_result_int64(context, *r.id);
            } else {
                sqlite3_result_null(context);
            }
            break;
        case path: resultText(context, r.path); break;
        case fileResourceIdentifier: {
            static const std::uint8_t empty = 0;
            const auto& bytes = r.fileResourceIdentifier;
            // A null pointer would yield NULL instead of a zero-length blob, and the data pointer
            // of an empty vector may be null.
            sqlite3_result_blob64(context, bytes.empty() ? &empty : bytes.data(), bytes.size(), SQLITE_STATIC);
            break;
        }
        case size: sqlite3_result_int64(context, r.size); break;
        case allocSize: sqlite3_result_int64(context, r.allocSize); break;
        case linkCount: sqlite3_result_int64(context, r.linkCount); break;
        case mayShareBlocks: sqlite3_result_int(context, r.mayShareBlocks ? 1 : 0); break;
        case modifiedAt: resultText(context, batch.modifiedAtText(cursor->index)); break;
        case isDirectory: sqlite3_result_int(context, r.isDirectory ? 1 : 0); break;
        case isRegularFile: sqlite3_result_int(context, r.isRegularFile ? 1 : 0); break;
        case scanId: resultText(context, r.scanId); break;
        case category: resultText(context, r.category); break;
        case bundleId: resultText(context, r.bundleId); break;
        case lensTags: resultText(context, r.lensTags); break;
        case addedAt: resultText(context, batch.addedAtText(cursor->index)); break;
        default: sqlite3_result_null(context); break;
    }
    return SQLITE_OK;
}

// The row id is the list position, counted from 0, not the record's own id; the list insert orders
// by it.
int rowid(sqlite3_vtab_cursor* base, sqlite3_int64* row) {
    *row = static_cast<sqlite3_int64>(reinterpret_cast<Cursor*>(base)->index);
    return SQLITE_OK;
}

// No xCreate: the table exists only as the table-valued function
// scan_record_rows(?) and never in a schema.
sqlite3_module makeModule() {
    sqlite3_module m{};
    m.iVersion = 0;
    m.xConnect = connect;
    m.xBestIndex = bestIndex;
    m.xDisconnect = disconnect;
    m.xOpen = openCursor;
    m.xClose = closeCursor;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    return m;
}

// SQLite keeps the pointer to the module, so the module must outlive the connections that
// registered it.
const sqlite3_module module = makeModule();

}  // namespace

void ScanRecordRows::registerWith(SQLiteDatabase& db) {
    const int rc = sqlite3_create_module_v2(db.handle(), "scan_record_rows", &module, nullptr, nullptr);
    if (rc != SQLITE_OK) throw SQLiteError::fromConnection(db.handle(), rc);
}

void ScanRecordRows::bind(SQLiteStatement& statement, int index, const ScanRecordBatch& batch) {
    // The cast only fits the parameter type; filter reads the batch back as const.
    statement.bindPointer(index, const_cast<ScanRecordBatch*>(&batch), pointerType);
}

}  // namespace velmora
