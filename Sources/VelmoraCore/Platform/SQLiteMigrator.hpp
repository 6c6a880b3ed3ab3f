// Named schema migrations applied in registration order, one write
// transaction each, with one row per applied migration in a bookkeeping table
// (`velmora_migrations`, single column `identifier`).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/SQLiteDatabase.hpp"
#include "Platform/SQLitePool.hpp"

namespace velmora {

class SQLiteMigrator {
public:
    using Migration = std::function<void(SQLiteDatabase&)>;

    static constexpr const char* bookkeepingTable = "velmora_migrations";

    void registerMigration(std::string identifier, Migration migrate);

    // Registered ids in registration order.
    std::vector<std::string> registeredIdentifiers() const;
    // Applied ids as recorded in the database; empty when the bookkeeping
    // table does not exist yet. Runs inside the caller's transaction.
    std::set<std::string> appliedIdentifiers(SQLiteDatabase& db) const;
    // Registered ids not applied yet, in registration order.
    std::vector<std::string> pendingIdentifiers(SQLiteDatabase& db) const;

    // Applies every pending migration through the pool's writer, each in its
    // own write transaction. A failing migration is rolled back and stays
    // pending; its error propagates and later migrations do not run. Writes
    // nothing when nothing is pending. With `upTo`, stops after the migration
    // of that id (for building databases of an older schema).
    void migrate(SQLitePool& pool, std::string_view upTo = {}) const;

private:
    struct Entry {
        std::string identifier;
        Migration migrate;
    };
    std::vector<Entry> migrations_;
};

}  // namespace velmora
