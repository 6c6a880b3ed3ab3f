// The application's one copy of the free-space ledger as the pages show it:
// the ledger entries of the runs a page lists and the regrowth report of the
// current scan. Pages never read the ledger themselves: LedgerRefresh reloads
// this model when the scan, the listed runs, the index or the stored ledger
// change, and every writer of the stored ledger adds one to `revision`.
//
// Main thread only. The two reads run on a worker pool and fail silently and
// independently (no entries, no regrowth); only the newest refresh's result
// is stored, and an equal result notifies nobody. A write of the stored
// ledger that failed is not silent: its sentence stays here for the rest of
// the session, and the pages that show the ledger's figures show it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QThreadPool>

#include "IndexStore/ScanSummary.hpp"
#include "Ledger/ReclaimLedgerEntry.hpp"
#include "Ledger/ReclaimLedgerRecorder.hpp"
#include "Ledger/RegrowthReport.hpp"

namespace velmora {

class IndexStore;

class LedgerModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(QString writeFailure READ writeFailureText NOTIFY writeFailureChanged)

public:
    // The newest ledger entries the regrowth report is built from.
    static constexpr std::size_t regrowthLedgerLimit = 500;

    // The two reads, called on a worker; each may throw (the system's throw
    // without a store).
    struct Reads {
        using Store = std::shared_ptr<IndexStore>;
        std::function<std::map<std::string, ReclaimLedgerEntry>(const Store&,
                                                                const std::vector<std::string>&)>
            entries;
        std::function<RegrowthReport(const Store&, const ScanSummary&, std::size_t ledgerLimit)> regrowth;
        static Reads system();
    };

    static LedgerModel& shared();
    explicit LedgerModel(Reads reads = Reads::system(), QObject* parent = nullptr);

    // By plan id (upper-case UUID text).
    const std::map<std::string, ReclaimLedgerEntry>& entries() const { return entries_; }
    const RegrowthReport& regrowth() const { return regrowth_; }
    int revision() const { return revision_; }
    // A writer of the stored ledger changed it.
    void advanceRevision();

    // Why the latest failed write of the stored ledger left its figures short
    // or long: what it was meant to store and the error's sentence, as one
    // sentence for people; empty while every write went through.
    const std::string& writeFailure() const { return writeFailure_; }
    QString writeFailureText() const;
    void reportWriteFailure(ReclaimLedgerRecorder::Write what, const std::string& description);

    // Reads the entries of the plan ids and the scan's regrowth on the pool
    // and stores both unless a newer refresh began meanwhile; `done` runs on
    // the main thread once this refresh has ended (stored or dropped).
    void refresh(std::shared_ptr<IndexStore> store, std::optional<ScanSummary> scan,
                 std::vector<std::string> planIds, QThreadPool* pool, std::function<void()> done = {});

Q_SIGNALS:
    void entriesChanged();
    void regrowthChanged();
    void revisionChanged();
    void writeFailureChanged();

private:
    Reads reads_;
    std::map<std::string, ReclaimLedgerEntry> entries_;
    RegrowthReport regrowth_ = RegrowthReport::empty();
    int revision_ = 0;
    std::string writeFailure_;
    std::uint64_t generation_ = 0;
};

}  // namespace velmora
