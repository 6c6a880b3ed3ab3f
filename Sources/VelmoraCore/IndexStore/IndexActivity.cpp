/*
 * Counts running scans and reclaims per database path and notes which paths are being compacted,
 * all in one registry behind one mutex. Each begin operation tests for conflicts and registers
 * under the same lock, so a compaction and a scan or reclaim cannot both pass the test. Scans and
 * reclaims get a token whose end() takes the count back; compactions are paired by path through
 * beginCompacting and endCompacting. Paths are compared as plain text, so the same database must
 * be named by the same string.
 */
#include "IndexStore/IndexActivity.hpp"

#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/IndexStoreError.hpp"

namespace velmora {

namespace {

// All of the registry's state, under one plain lock. Entries are created at 0
// when first needed and never removed.
struct Registry {
    std::mutex lock;
    std::map<std::string, std::map<IndexActivity::Kind, long long>> counts;
    std::set<std::string> compacting;
    // A multiset, because the same scan id can be registered by more than one token at a time.
    std::map<std::string, std::multiset<std::string>> scanning;  // scan ids by path

    // Looks up without operator[], so asking about an unknown path adds no entry. The caller holds
    // the lock.
    long long count(const std::string& path, IndexActivity::Kind kind) {
        auto found = counts.find(path);
        if (found == counts.end()) return 0;
        auto entry = found->second.find(kind);
        return entry == found->second.end() ? 0 : entry->second;
    }

    // The first of the three tests that applies; the caller holds the lock.
    std::optional<IndexCompactError::Kind> blockerLocked(const std::string& path) {
        if (compacting.contains(path)) return IndexCompactError::Kind::alreadyCompacting;
        if (count(path, IndexActivity::Kind::scan) > 0) return IndexCompactError::Kind::scanRunning;
        if (count(path, IndexActivity::Kind::reclaim) > 0) return IndexCompactError::Kind::reclaimRunning;
        return std::nullopt;
    }
};

// The error for a blocker, built outside the lock (its text goes through L10n).
IndexCompactError errorFor(IndexCompactError::Kind kind) {
    switch (kind) {
        case IndexCompactError::Kind::alreadyCompacting:
            return IndexCompactError::alreadyCompacting();
        case IndexCompactError::Kind::scanRunning:
            return IndexCompactError::scanRunning();
        // Stands for reclaimRunning, the one remaining kind that blockerLocked can return.
        default:
            return IndexCompactError::reclaimRunning();
    }
}

Registry& registry() {
    // Created on first use, which the language makes safe across threads, and shared by the whole
    // process.
    static Registry instance;
    return instance;
}

}  // namespace

bool IndexActivity::Token::ended() const {
    // The flag is written by end() under this lock, possibly on another thread.
    std::lock_guard guard(registry().lock);
    return ended_;
}

void IndexActivity::Token::end() {
    auto& r = registry();
    std::lock_guard guard(r.lock);
    // Without this test a second call would take away the count of another activity that is still
    // running.
    if (ended_) return;
    ended_ = true;
    auto& count = r.counts[path_][kind_];
    // Stops at 0, so the count cannot become negative: 2 becomes 1, and both 1 and 0 give 0.
    count = count > 1 ? count - 1 : 0;
    if (scanId_.empty()) return;
    auto& ids = r.scanning[path_];
    // Erases one entry through its iterator. Erasing by value would drop every copy, and
    // isScanning would answer false while a second token for the same scan is still open.
    if (const auto found = ids.find(scanId_); found != ids.end()) ids.erase(found);
}

std::shared_ptr<IndexActivity::Token> IndexActivity::beginScan(const std::string& databasePath,
                                                               const std::string& scanId) {
    auto& r = registry();
    std::lock_guard guard(r.lock);
    // Throws before anything is counted, so a refused scan leaves nothing to end.
    if (r.compacting.contains(databasePath)) throw IndexStoreError::compacting();
    ++r.counts[databasePath][Kind::scan];
    // A scan without an id still blocks compaction through the count, but isScanning cannot find
    // it.
    if (!scanId.empty()) r.scanning[databasePath].insert(scanId);
    return std::make_shared<Token>(databasePath, Kind::scan, scanId);
}

std::shared_ptr<IndexActivity::Token> IndexActivity::beginScan(IndexStore& store) {
    return beginScan(store.databasePath());
}

std::shared_ptr<IndexActivity::Token> IndexActivity::beginScan(IndexStore& store, const std::string& scanId) {
    return beginScan(store.databasePath(), scanId);
}

bool IndexActivity::isScanning(const std::string& databasePath, const std::string& scanId) {
    auto& r = registry();
    std::lock_guard guard(r.lock);
    const auto found = r.scanning.find(databasePath);
    return found != r.scanning.end() && found->second.contains(scanId);
}

std::shared_ptr<IndexActivity::Token> IndexActivity::tryBeginReclaim(const std::string& databasePath) {
    auto& r = registry();
    std::lock_guard guard(r.lock);
    if (r.compacting.contains(databasePath)) return nullptr;
    ++r.counts[databasePath][Kind::reclaim];
    return std::make_shared<Token>(databasePath, Kind::reclaim);
}

// Tries again after each pause and has no limit on attempts. A pause that throws ends the wait
// with nothing registered, since a token exists only once an attempt has succeeded.
std::shared_ptr<IndexActivity::Token> IndexActivity::beginReclaim(const std::string& databasePath,
                                                                  const Pause& pause) {
    while (true) {
        if (auto token = tryBeginReclaim(databasePath)) return token;
        // The lock is not held while waiting.
        if (pause) {
            pause(reclaimRetryInterval);
        } else {
            std::this_thread::sleep_for(reclaimRetryInterval);
        }
    }
}

std::shared_ptr<IndexActivity::Token> IndexActivity::beginReclaim(IndexStore& store, const Pause& pause) {
    return beginReclaim(store.databasePath(), pause);
}

std::shared_ptr<IndexActivity::Token> IndexActivity::beginWriteIfNotCompacting(IndexStore& store) {
    // Registered as a reclaim, so a compaction attempted meanwhile is refused with reclaimRunning.
    return tryBeginReclaim(store.databasePath());
}

void IndexActivity::beginCompacting(const std::string& databasePath) {
    auto& r = registry();
    std::optional<IndexCompactError::Kind> blocked;
    {
        std::lock_guard guard(r.lock);
        blocked = r.blockerLocked(databasePath);
        // Inserted under the lock that covered the test, so no scan or reclaim can register in
        // between.
        if (!blocked) r.compacting.insert(databasePath);
    }
    // Thrown once the lock is released, because building the error looks up translated text.
    if (blocked) throw errorFor(*blocked);
}

void IndexActivity::endCompacting(const std::string& databasePath) {
    auto& r = registry();
    std::lock_guard guard(r.lock);
    // Does nothing when the path is not registered. It does not check who registered it, so only
    // the caller whose beginCompacting succeeded may call this.
    r.compacting.erase(databasePath);
}

bool IndexActivity::isCompacting(const std::string& databasePath) {
    auto& r = registry();
    std::lock_guard guard(r.lock);
    return r.compacting.contains(databasePath);
}

bool IndexActivity::isCompacting(IndexStore& store) {
    return isCompacting(store.databasePath());
}

// The answer may be outdated once the lock is released. It suits display or an early check;
// beginCompacting repeats the test when it registers.
std::optional<IndexCompactError> IndexActivity::blocker(const std::string& databasePath) {
    auto& r = registry();
    std::optional<IndexCompactError::Kind> blocked;
    {
        std::lock_guard guard(r.lock);
        blocked = r.blockerLocked(databasePath);
    }
    if (!blocked) return std::nullopt;
    return errorFor(*blocked);
}

bool IndexActivity::isBusy(IndexStore& store) {
    return blocker(store.databasePath()).has_value();
}

}  // namespace velmora
