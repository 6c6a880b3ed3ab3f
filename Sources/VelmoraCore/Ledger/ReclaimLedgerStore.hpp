// The ledger's table `reclaim_ledger` in the index: one row per reclaim run,
// keyed by plan id, with its items and put-back paths as JSON text, each path
// as WirePath writes it (a path that is not UTF-8 as its file URL, which
// keeps every byte; the plain paths of earlier rows read as they are). Reads
// and writes go through the index store (reads on its readers, writes on its
// one writer), so a restore marking never interleaves with another write.
// Write failures throw IndexStoreError writeFailed, read failures readFailed.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Ledger/ReclaimLedgerEntry.hpp"
#include "Model/Date.hpp"

namespace velmora {

class SQLiteStatement;

class ReclaimLedgerStore {
public:
    // Stores the entry, replacing a row of the same plan id (which then comes
    // back first among rows of equal time).
    static void recordLedger(IndexStore& store, const ReclaimLedgerEntry& entry);

    // The newest entries, at most `limit`: recordedAt descending, then the
    // later-written row first. Rows that make no entry are left out.
    static std::vector<ReclaimLedgerEntry> ledgerEntries(IndexStore& store, std::size_t limit);

    // The entries of the given plan ids that have one, by plan id (upper case).
    static std::map<std::string, ReclaimLedgerEntry> ledgerEntries(IndexStore& store,
                                                                   const std::vector<std::string>& planIds);

    // Adds the put-back paths to the entries of the runs that moved them (the
    // plan ids, any case) recorded at or before `at`, each path once, in item
    // order; entries that gain nothing are not written. Another run over the
    // same paths keeps its own: its items went to the Trash apart from these.
    // All or nothing: a failure leaves every row as it was.
    static void markLedgerRestored(IndexStore& store, const std::vector<std::string>& planIds,
                                   const std::vector<std::string>& paths, Date at);

    // The entry of a row selected with every column in table order; absent
    // when its plan id is missing or no UUID, or its date is unreadable.
    // Malformed JSON costs only that list.
    static std::optional<ReclaimLedgerEntry> entryFromRow(const SQLiteStatement& row);

    // Bound parameters per plan-id lookup, below SQLite's limit.
    static constexpr std::size_t planIdChunk = 500;
};

}  // namespace velmora
