// A batch of scan records read by SQL as the table-valued function
// scan_record_rows(?): one row per record, in list order, with the columns of
// scan_records, every value already in its stored form. A batch then goes into scan_records with one
// INSERT ... SELECT, which opens the table's B-trees once per batch instead
// of once per row and needs no copy of the values into bound parameters.
#pragma once

#include "IndexStore/ScanRecordBatch.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Platform/SQLiteStatement.hpp"

namespace velmora {

class ScanRecordRows {
public:
    // Makes scan_record_rows known to the connection (once per connection).
    static void registerWith(SQLiteDatabase& db);
    // Binds the batch to a parameter of scan_record_rows(?). The batch and its
    // records must stay alive and unchanged until the statement is done.
    static void bind(SQLiteStatement& statement, int index, const ScanRecordBatch& batch);
};

}  // namespace velmora
