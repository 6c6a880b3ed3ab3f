/*
 * Reports how the stored rows of two scans differ, as readable lines. Each table is queried in
 * both directions, because EXCEPT finds just the rows its left side has and the right side lacks.
 * Row counts are compared afterwards, so an empty result needs both the sets and the counts to
 * agree.
 */
#include "ScanRowsDiff.hpp"

namespace velmora::test {

namespace {

// scanId is left out because it differs between the scans and would make every row look unique.
// hex() turns the identifier's bytes into printable text for the report.
constexpr const char* kRecordColumns =
    "path, size, allocSize, linkCount, isDirectory, modifiedAt, addedAt, category, bundleId, "
    "hex(fileResourceIdentifier)";
constexpr const char* kLinkColumns = "path, hex(fileResourceIdentifier)";

void collect(IndexStore& store, const char* table, const char* columns, const std::string& only,
             const std::string& other, std::vector<std::string>& lines) {
    // EXCEPT treats two NULLs as equal, so a column unset in both scans is no difference. Ordering
    // by the first column, the path, keeps the report stable.
    const std::string sql = std::string("SELECT ") + columns + " FROM " + table + " WHERE scanId = ? EXCEPT SELECT " +
                            columns + " FROM " + table + " WHERE scanId = ? ORDER BY 1";
    store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(sql);
        st.bind(1, only);
        st.bind(2, other);
        while (st.step()) {
            std::string line = "only in " + only + " (" + table + "):";
            for (int c = 0; c < st.columnCount(); ++c) {
                line += " ";
                // NULL is spelled out so that it can be told from an empty text.
                line += st.columnIsNull(c) ? std::string("NULL") : st.columnText(c);
            }
            lines.push_back(line);
        }
        return 0;
    });
}

long long rowCount(IndexStore& store, const char* table, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(std::string("SELECT COUNT(*) FROM ") + table + " WHERE scanId = ?");
        st.bind(1, scanId);
        st.step();
        return static_cast<long long>(st.columnInt64(0));
    });
}

}  // namespace

std::vector<std::string> scanRowsDifference(IndexStore& store, const std::string& a, const std::string& b) {
    std::vector<std::string> lines;
    collect(store, "scan_records", kRecordColumns, a, b, lines);
    collect(store, "scan_records", kRecordColumns, b, a, lines);
    collect(store, "scan_hardlinks", kLinkColumns, a, b, lines);
    collect(store, "scan_hardlinks", kLinkColumns, b, a, lines);
    // EXCEPT compares sets: a row held twice shows only in the counts.
    for (const char* table : {"scan_records", "scan_hardlinks"}) {
        const auto countA = rowCount(store, table, a);
        const auto countB = rowCount(store, table, b);
        if (countA != countB) {
            lines.push_back(std::string(table) + ": " + std::to_string(countA) + " rows in " + a + ", " +
                            std::to_string(countB) + " in " + b);
        }
    }
    return lines;
}

}  // namespace velmora::test
