/*
 * Keeps the journal in one SQLite file: events under growing ids, a small key table with the id
 * bounds, and lists of roots, unwatched folders and per-volume history ids. Opening for writing
 * reuses a file of the current format or replaces it, while opening for reading refuses a file of
 * another format. The bounds lastEventId and historyStart change in the same transaction as the
 * event rows they describe, so a commit leaves them in step. Methods that write several rows begin
 * an immediate transaction, commit at the end, and on failure roll back and rethrow.
 */
#include "ChangeJournal/ChangeJournalStore.hpp"

#include <sys/stat.h>

#include <chrono>
#include <system_error>

#include <fmt/format.h>

#include "Platform/RandomUUID.hpp"
#include "Platform/SQLiteError.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "Platform/VolumeIdentity.hpp"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kBusyTimeout{5000};

// An INTEGER PRIMARY KEY is SQLite's own row id, so reading after an id and deleting up to one
// need no further index.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS journal_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS journal_events (id INTEGER PRIMARY KEY, path TEXT NOT NULL, flags INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS journal_volumes (volume TEXT PRIMARY KEY, historyId TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS journal_roots (path TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS journal_unwatched (path TEXT PRIMARY KEY);
)SQL";

std::uint64_t nowMicroseconds() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    // A clock at or before the epoch gives 1, not 0, so that createFile can subtract one without
    // wrapping around.
    return us > 0 ? static_cast<std::uint64_t>(us) : 1;
}

std::uint64_t parseId(const std::optional<std::string>& text) {
    if (!text) return 0;
    // stoull throws on text that is not a number and on values too large for the type; both read
    // as 0, like a missing value.
    try {
        return std::stoull(*text);
    } catch (const std::exception&) {
        return 0;
    }
}

// The newest id of a file about to be replaced, when it can still be read.
std::uint64_t lastIdOfOldFile(const fs::path& file) {
    // A failure here counts as id 0, so a damaged old file does not prevent its own replacement;
    // the new ids then rest on the clock alone.
    try {
        SQLiteDatabase db(file.string(), SQLiteDatabase::Mode::readOnly, kBusyTimeout);
        auto st = db.prepare("SELECT value FROM journal_meta WHERE key = 'lastEventId'");
        if (st.step()) return parseId(st.columnOptionalText(0));
    } catch (const std::exception&) {
    }
    return 0;
}

void removeFiles(const fs::path& file) {
    std::error_code ignored;
    // The empty suffix is the database itself. The side files must go with it, because SQLite
    // could otherwise apply a leftover log to the new database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix, ignored);
}

void configure(SQLiteDatabase& db) {
    // In WAL mode, NORMAL does not sync on each commit: a power loss can undo the latest commits
    // but does not corrupt the file.
    db.execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
}

bool hasCurrentFormat(SQLiteDatabase& db) {
    // The tables are looked up first because preparing a query on a missing table is an error in
    // SQLite, whereas here it just means "not this format".
    if (!db.tableExists("journal_meta") || !db.tableExists("journal_events")) return false;
    auto st = db.prepare("SELECT value FROM journal_meta WHERE key = 'format'");
    return st.step() && st.columnOptionalText(0) == std::to_string(ChangeJournalStore::formatVersion);
}

std::unique_ptr<SQLiteDatabase> createFile(const fs::path& file) {
    // Must run before removeFiles, which deletes the file this id is read from.
    const std::uint64_t oldLast = fs::exists(file) ? lastIdOfOldFile(file) : 0;
    removeFiles(file);
    VelmoraPaths::createPrivateFileIfMissing(file);
    auto db =
        std::make_unique<SQLiteDatabase>(file.string(), SQLiteDatabase::Mode::readWriteCreate, kBusyTimeout);
    configure(*db);
    // The id before the first one to hand out. With the clock at 2000 and an old last id of 1500
    // it is 1999, so the first event gets 2000; with the clock set back to 1000 it is 1500, and
    // the first event gets 1501.
    const std::uint64_t last = std::max(nowMicroseconds(), oldLast + 1) - 1;
    db->execute("BEGIN IMMEDIATE");
    try {
        db->execute(kSchema);
        const std::string id = std::to_string(last);
        db->run("INSERT OR REPLACE INTO journal_meta (key, value) VALUES ('format', ?)",
                std::to_string(ChangeJournalStore::formatVersion));
        db->run("INSERT OR REPLACE INTO journal_meta (key, value) VALUES ('journalId', ?)", randomUUIDText());
        db->run("INSERT OR REPLACE INTO journal_meta (key, value) VALUES ('lastEventId', ?)", id);
        // Equal to lastEventId, which marks the recorded range as empty: whatever happened up to
        // this id is unknown to the file.
        db->run("INSERT OR REPLACE INTO journal_meta (key, value) VALUES ('historyStart', ?)", id);
        db->execute("COMMIT");
    } catch (...) {
        // SQLite ends the transaction by itself after some errors, such as a full disk. A ROLLBACK
        // would then fail and hide the first error, so it runs only while a transaction is open.
        if (!db->isAutocommit()) db->execute("ROLLBACK");
        throw;
    }
    VelmoraPaths::restrictIndexFiles(file);
    return db;
}

}  // namespace

fs::path ChangeJournalStore::fileIn(const fs::path& folder) {
    return folder / "changes.sqlite";
}

ChangeJournalStore::ChangeJournalStore(std::unique_ptr<SQLiteDatabase> db, fs::path file, bool created)
    : db_(std::move(db)), file_(std::move(file)), created_(created) {
    struct stat st {};
    // Remembers which file was opened, for isStillAtPath. If stat fails, both numbers stay 0.
    if (::stat(file_.c_str(), &st) == 0) {
        inode_ = st.st_ino;
        device_ = st.st_dev;
    }
}

std::unique_ptr<ChangeJournalStore> ChangeJournalStore::openForWriting(const fs::path& file) {
    VelmoraPaths::preparePrivateDirectory(file.parent_path());
    if (fs::exists(file)) {
        try {
            auto db = std::make_unique<SQLiteDatabase>(file.string(), SQLiteDatabase::Mode::readWrite,
                                                       kBusyTimeout);
            configure(*db);
            if (hasCurrentFormat(*db)) {
                VelmoraPaths::restrictIndexFiles(file);
                return std::unique_ptr<ChangeJournalStore>(
                    new ChangeJournalStore(std::move(db), file, false));
            }
        } catch (const SQLiteError&) {
            // Unreadable or damaged: replaced below.
        }
    }
    // Reached when the file is missing, has another format or raised an SQLiteError. A connection
    // opened above is closed by now, as it lived inside the try block, so the old file is not held
    // open by this store while it is replaced.
    auto db = createFile(file);
    return std::unique_ptr<ChangeJournalStore>(new ChangeJournalStore(std::move(db), file, true));
}

std::unique_ptr<ChangeJournalStore> ChangeJournalStore::openForReading(const fs::path& file) {
    auto db = std::make_unique<SQLiteDatabase>(file.string(), SQLiteDatabase::Mode::readOnly, kBusyTimeout);
    if (!hasCurrentFormat(*db)) throw SQLiteError(26 /* SQLITE_NOTADB */, "not a change journal");
    return std::unique_ptr<ChangeJournalStore>(new ChangeJournalStore(std::move(db), file, false));
}

std::optional<std::string> ChangeJournalStore::meta(const char* key) {
    auto st = db_->prepare("SELECT value FROM journal_meta WHERE key = ?");
    st.bind(1, key);
    if (!st.step()) return std::nullopt;
    return st.columnOptionalText(0);
}

void ChangeJournalStore::setMeta(const char* key, const std::string& value) {
    db_->run("INSERT OR REPLACE INTO journal_meta (key, value) VALUES (?, ?)", key, value);
}

std::string ChangeJournalStore::journalId() {
    return meta("journalId").value_or("");
}

std::uint64_t ChangeJournalStore::lastEventId() {
    return parseId(meta("lastEventId"));
}

std::uint64_t ChangeJournalStore::historyStart() {
    return parseId(meta("historyStart"));
}

std::uint64_t ChangeJournalStore::append(const std::vector<Change>& changes) {
    db_->execute("BEGIN IMMEDIATE");
    try {
        // Read after BEGIN IMMEDIATE has taken the write lock, so no other connection can use up
        // ids in between. With a last id of 41, two changes become 42 and 43, and 43 is stored and
        // returned.
        std::uint64_t id = lastEventId();
        auto insert = db_->prepare("INSERT INTO journal_events (id, path, flags) VALUES (?, ?, ?)");
        for (const Change& change : changes) {
            ++id;
            insert.bindAll(static_cast<long long>(id), change.path, static_cast<long long>(change.flags));
            insert.run();
            // SQLite refuses new bindings on a statement that has been stepped until it is reset.
            insert.reset();
        }
        setMeta("lastEventId", std::to_string(id));
        db_->execute("COMMIT");
        return id;
    } catch (...) {
        if (!db_->isAutocommit()) db_->execute("ROLLBACK");
        throw;
    }
}

void ChangeJournalStore::trim(std::uint64_t keep) {
    const std::uint64_t last = lastEventId();
    if (last <= keep) return;
    // With a last id of 1000 and 300 to keep, the cut is 700 and ids 701 to 1000 stay. The early
    // return above also keeps this subtraction from wrapping.
    const std::uint64_t cut = last - keep;
    // Nothing recorded lies at or below the cut, as in a young file: start 5000, last id 5100 and
    // 300 to keep give 4800. Going on would move historyStart backwards and claim a span that was
    // never recorded.
    if (cut <= historyStart()) return;
    db_->execute("BEGIN IMMEDIATE");
    try {
        db_->run("DELETE FROM journal_events WHERE id <= ?", static_cast<long long>(cut));
        setMeta("historyStart", std::to_string(cut));
        db_->execute("COMMIT");
    } catch (...) {
        if (!db_->isAutocommit()) db_->execute("ROLLBACK");
        throw;
    }
}

std::string ChangeJournalStore::ensureHistoryId(const std::string& volume) {
    if (auto known = historyIdOf(volume)) return *known;
    const std::string id = randomUUIDText();
    // If another connection added the volume since the lookup, its row stays, and reading it back
    // makes both callers return the same id.
    db_->run("INSERT OR IGNORE INTO journal_volumes (volume, historyId) VALUES (?, ?)", volume, id);
    return historyIdOf(volume).value_or(id);
}

std::optional<std::string> ChangeJournalStore::historyIdOf(const std::string& volume) {
    auto st = db_->prepare("SELECT historyId FROM journal_volumes WHERE volume = ?");
    st.bind(1, volume);
    if (!st.step()) return std::nullopt;
    return st.columnText(0);
}

namespace {

void replaceList(SQLiteDatabase& db, const char* table, const std::vector<std::string>& paths) {
    // Clearing and refilling in one transaction means a reader sees the old list or the new one,
    // never a half-filled table.
    db.execute("BEGIN IMMEDIATE");
    try {
        db.execute(fmt::format("DELETE FROM {}", table));
        // A table name cannot be a bound parameter, so it is formatted in; the callers pass fixed
        // names. OR IGNORE lets a path listed twice through, which the primary key would otherwise
        // reject.
        auto insert = db.prepare(fmt::format("INSERT OR IGNORE INTO {} (path) VALUES (?)", table));
        for (const auto& path : paths) {
            insert.bind(1, path);
            insert.run();
            insert.reset();
        }
        db.execute("COMMIT");
    } catch (...) {
        if (!db.isAutocommit()) db.execute("ROLLBACK");
        throw;
    }
}

std::vector<std::string> readList(SQLiteDatabase& db, const char* sql) {
    std::vector<std::string> paths;
    auto st = db.prepare(sql);
    while (st.step()) paths.push_back(st.columnText(0));
    return paths;
}

}  // namespace

void ChangeJournalStore::setWatchedRoots(const std::vector<std::string>& roots) {
    replaceList(*db_, "journal_roots", roots);
}

std::vector<std::string> ChangeJournalStore::watchedRoots() {
    return readList(*db_, "SELECT path FROM journal_roots ORDER BY path");
}

void ChangeJournalStore::setUnwatched(const std::vector<std::string>& folders) {
    replaceList(*db_, "journal_unwatched", folders);
}

std::vector<std::string> ChangeJournalStore::unwatched() {
    return readList(*db_, "SELECT path FROM journal_unwatched ORDER BY path");
}

std::vector<FileEventRecord> ChangeJournalStore::eventsAfter(std::uint64_t after, int limit) {
    std::vector<FileEventRecord> events;
    // A reader pages through by passing the last id it received as the next `after`. SQLite takes
    // a negative limit as no limit.
    auto st = db_->prepare("SELECT id, path, flags FROM journal_events WHERE id > ? ORDER BY id LIMIT ?");
    st.bindAll(static_cast<long long>(after), limit);
    while (st.step()) {
        events.push_back(FileEventRecord{st.columnText(1), static_cast<std::uint32_t>(st.columnInt64(2)),
                                         static_cast<std::uint64_t>(st.columnInt64(0))});
    }
    return events;
}

std::uint64_t ChangeJournalStore::eventCount() {
    auto st = db_->prepare("SELECT count(*) FROM journal_events");
    return st.step() ? static_cast<std::uint64_t>(st.columnInt64(0)) : 0;
}

bool ChangeJournalStore::isStillAtPath() const {
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0) return false;
    // Inode numbers are unique only within one device, so both must match.
    return st.st_ino == inode_ && st.st_dev == device_;
}

std::optional<std::string> ChangeJournalStore::volumeKey(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    const VolumeIdentity volume = VolumeIdentity::ofPath(path, false, st.st_dev);
    if (!volume.identifier) return std::nullopt;
    std::string key;
    // Two digits per byte keep different identifiers apart: bytes 01 23 and 12 03 give "0123" and
    // "1203", but would both be "123" without padding.
    for (std::uint8_t byte : *volume.identifier) key += fmt::format("{:02x}", byte);
    return key;
}

}  // namespace velmora
