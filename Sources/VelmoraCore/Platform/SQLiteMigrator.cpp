/*
 * Brings a schema forward by running registered functions whose identifiers the database has not
 * recorded. A read lists what is pending; each listed entry then gets a write transaction that
 * looks again, runs the function and records its identifier.
 */
#include "Platform/SQLiteMigrator.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace velmora {

void SQLiteMigrator::registerMigration(std::string identifier, Migration migrate) {
    // Identifiers must be unique: a second entry of the same name finds the first one's row and
    // never runs.
    migrations_.push_back({std::move(identifier), std::move(migrate)});
}

std::vector<std::string> SQLiteMigrator::registeredIdentifiers() const {
    std::vector<std::string> ids;
    ids.reserve(migrations_.size());
    for (const auto& entry : migrations_) ids.push_back(entry.identifier);
    return ids;
}

std::set<std::string> SQLiteMigrator::appliedIdentifiers(SQLiteDatabase& db) const {
    std::set<std::string> applied;
    if (!db.tableExists(bookkeepingTable)) return applied;
    auto st = db.prepare(fmt::format("SELECT identifier FROM {}", bookkeepingTable));
    while (st.step()) applied.insert(st.columnText(0));
    return applied;
}

std::vector<std::string> SQLiteMigrator::pendingIdentifiers(SQLiteDatabase& db) const {
    const auto applied = appliedIdentifiers(db);
    std::vector<std::string> pending;
    for (const auto& entry : migrations_) {
        if (!applied.contains(entry.identifier)) pending.push_back(entry.identifier);
    }
    return pending;
}

void SQLiteMigrator::migrate(SQLitePool& pool, std::string_view upTo) const {
    // When nothing is pending this read is the only access, so no write lock is taken.
    const auto pending = pool.read([&](SQLiteDatabase& db) { return pendingIdentifiers(db); });
    for (const auto& entry : migrations_) {
        if (std::find(pending.begin(), pending.end(), entry.identifier) == pending.end()) {
            // An applied `upTo` still ends the walk: with A and B applied and `upTo` B, C stays
            // pending.
            if (entry.identifier == upTo) return;
            continue;
        }
        pool.write([&](SQLiteDatabase& db) {
            db.execute(fmt::format("CREATE TABLE IF NOT EXISTS {} (identifier TEXT NOT NULL PRIMARY KEY)",
                                   bookkeepingTable));
            // Another process may have applied it since the first look.
            if (appliedIdentifiers(db).contains(entry.identifier)) return;
            entry.migrate(db);
            // Same transaction as the change itself, so the schema and its record commit together
            // or not at all.
            db.run(fmt::format("INSERT INTO {} (identifier) VALUES (?)", bookkeepingTable), entry.identifier);
        });
        if (entry.identifier == upTo) return;
    }
}

}  // namespace velmora
