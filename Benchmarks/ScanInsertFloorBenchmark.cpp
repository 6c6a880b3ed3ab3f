// What SQLite alone needs to store a scan's rows in the index's schema, in
// the order that costs it least: the rows of one scanned index put aside in a
// file of their own (untimed), then copied into a copy of an empty index by
// the bare SQLite library, on the index writer's connection settings (WAL,
// synchronous NORMAL, its journal size limit, page cache and checkpoint
// setting), BATCH rows per transaction, each batch one INSERT ... SELECT
// (so that SQLite keeps its place in every B-tree from one row to the next).
// The order the rows go in is chosen:
//   path  by scan and path, the order of the index on (scanId, path): every
//         B-tree of scan_records (the table and its four indexes) then only
//         grows at its end, the cheapest order there is;
//   id    as the scan wrote them (by row id).
// Timed from the opening of the target to its closing (the last connection's
// checkpoint included), so the reading of the rows put aside is in the time
// and the program's start is not. Prints the seconds and the rows written.
//
//   ScanInsertFloorBenchmark <source index> <target index> [path|id] [BATCH]
//                                      (defaults path, 1000; BATCH 0: one transaction)
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kColumns =
    "path, fileResourceIdentifier, size, allocSize, linkCount, mayShareBlocks, modifiedAt, isDirectory, "
    "isRegularFile, scanId, category, bundleId, lensTags, addedAt";

class Database {
public:
    Database(const std::string& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path + ": " + sqlite3_errmsg(db_));
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql.substr(0, 60) + ": " + sqlite3_errmsg(db_));
    }
    long long count(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        long long n = -1;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            n = sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
        if (n < 0) throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
        return n;
    }
    // Closes now: the last connection's checkpoint runs here.
    void close() {
        if (sqlite3_close(db_) != SQLITE_OK) {
            throw std::runtime_error(std::string("close: ") + sqlite3_errmsg(db_));
        }
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// The source's rows in a file of their own, their row ids in the chosen order.
long long putAside(const std::string& source, const std::string& aside, bool byPath) {
    std::filesystem::remove(aside);
    Database db(aside, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.exec("ATTACH " + quoted(source) + " AS source");
    db.exec(std::string("CREATE TABLE r AS SELECT ") + kColumns + " FROM source.scan_records ORDER BY " +
            (byPath ? "scanId, path, id" : "id"));
    return db.count("SELECT COUNT(*) FROM r");
}

// Not inlined: instruction counts of the copy alone toggle on it.
[[gnu::noinline]] double copyRows(const std::string& aside, const std::string& target, long long rows,
                                  long long batch) {
    const auto started = std::chrono::steady_clock::now();
    Database db(target, SQLITE_OPEN_READWRITE);
    // The index store's connection settings and its writer's.
    db.exec(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 67108864; "
        "PRAGMA cache_size = -32768; PRAGMA wal_autocheckpoint = 8192;");
    db.exec("ATTACH " + quoted(aside) + " AS aside");
    if (batch <= 0) batch = rows;
    for (long long first = 1; first <= rows; first += batch) {
        db.exec("BEGIN IMMEDIATE");
        db.exec(std::string("INSERT INTO main.scan_records (") + kColumns + ") SELECT " + kColumns +
                " FROM aside.r WHERE rowid BETWEEN " + std::to_string(first) + " AND " +
                std::to_string(first + batch - 1) + " ORDER BY rowid");
        db.exec("COMMIT");
    }
    db.exec("DETACH aside");
    db.close();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: %s <source index> <target index> [path|id] [BATCH]\n", argv[0]);
        return 2;
    }
    const std::string order = argc > 3 ? argv[3] : "path";
    if (order != "path" && order != "id") {
        std::fprintf(stderr, "%s: the order is path or id, not %s\n", argv[0], order.c_str());
        return 2;
    }
    const long long batch = argc > 4 ? std::atoll(argv[4]) : 1000;
    const std::string target = argv[2];
    const std::string aside = target + ".rows";
    try {
        const long long rows = putAside(argv[1], aside, order == "path");
        const double seconds = copyRows(aside, target, rows, batch);
        std::filesystem::remove(aside);
        std::printf("%.4f %lld\n", seconds, rows);
    } catch (const std::exception& e) {
        std::filesystem::remove(aside);
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
