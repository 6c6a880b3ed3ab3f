// The shared ledger model.
#include "State/LedgerModel.hpp"

#include <stdexcept>
#include <utility>

#include "Design/Formatting/QtText.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Ledger/RegrowthStore.hpp"
#include "Model/L10n.hpp"
#include "State/Detached.hpp"

namespace velmora {

namespace {

// Throws instead of handing back a null store; refresh() catches it around each read, so a missing
// index ends as empty figures.
IndexStore& indexOf(const std::shared_ptr<IndexStore>& store) {
    if (!store) throw std::runtime_error("No index is open.");
    return *store;
}

}  // namespace

LedgerModel::Reads LedgerModel::Reads::system() {
    Reads reads;
    reads.entries = [](const Store& store, const std::vector<std::string>& planIds) {
        return ReclaimLedgerStore::ledgerEntries(indexOf(store), planIds);
    };
    reads.regrowth = [](const Store& store, const ScanSummary& scan, std::size_t limit) {
        return RegrowthStore::regrowthReport(indexOf(store), scan, limit);
    };
    return reads;
}

LedgerModel& LedgerModel::shared() {
    static LedgerModel model;
    return model;
}

LedgerModel::LedgerModel(Reads reads, QObject* parent) : QObject(parent), reads_(std::move(reads)) {}

void LedgerModel::advanceRevision() {
    ++revision_;
    Q_EMIT revisionChanged();
}

QString LedgerModel::writeFailureText() const {
    return qtText(writeFailure_);
}

// The sentence depends on which write failed, because a lost entry leaves the figures too low and
// a lost put-back leaves them too high. A later failure with another sentence replaces the earlier
// one.
void LedgerModel::reportWriteFailure(ReclaimLedgerRecorder::Write what, const std::string& description) {
    std::string sentence =
        what == ReclaimLedgerRecorder::Write::entry
            ? L10n::tr("A reclaim was not recorded, so these figures leave it out ({}).", description)
            : L10n::tr("A put-back was not recorded, so these figures still count it as reclaimed ({}).",
                       description);
    if (sentence == writeFailure_) return;
    writeFailure_ = std::move(sentence);
    Q_EMIT writeFailureChanged();
}

void LedgerModel::refresh(std::shared_ptr<IndexStore> store, std::optional<ScanSummary> scan,
                          std::vector<std::string> planIds, QThreadPool* pool, std::function<void()> done) {
    // Numbers this refresh so that a late result can be recognised. If refresh 1 ends after
    // refresh 2 has begun, its 1 no longer equals generation_ 2 and its figures are dropped.
    const std::uint64_t generation = ++generation_;
    struct Read {
        std::map<std::string, ReclaimLedgerEntry> entries;
        RegrowthReport regrowth = RegrowthReport::empty();
    };
    // The work lambda captures a copy of reads_ and owns its other inputs, so it touches no member
    // of the model from the worker. Its store pointer also shares ownership of the index while the
    // lambda exists.
    runDetached(
        pool, this,
        [reads = reads_, store = std::move(store), scan = std::move(scan), planIds = std::move(planIds)] {
            Read read;
            // An empty list reads nothing.
            if (!planIds.empty()) {
                // Each read has its own try, so a failure here leaves the entries empty and still
                // lets the regrowth read run.
                try {
                    read.entries = reads.entries(store, planIds);
                } catch (...) {
                }
            }
            if (scan) {
                try {
                    read.regrowth = reads.regrowth(store, *scan, regrowthLedgerLimit);
                } catch (...) {
                    read.regrowth = RegrowthReport::empty();
                }
            }
            return read;
        },
        [this, generation, done = std::move(done)](DetachedResult<Read> result) {
            if (generation == generation_) {
                // A result without a value counts as two empty reads, so older figures are
                // replaced by empty ones, not kept.
                Read read = std::move(result).valueOr(Read{});
                if (read.entries != entries_) {
                    entries_ = std::move(read.entries);
                    Q_EMIT entriesChanged();
                }
                if (!(read.regrowth == regrowth_)) {
                    regrowth_ = std::move(read.regrowth);
                    Q_EMIT regrowthChanged();
                }
            }
            // Outside the generation check, so a dropped refresh still tells its caller that it
            // ended. The test is needed because done is empty by default and calling an empty
            // std::function throws.
            if (done) done();
        });
}

}  // namespace velmora
