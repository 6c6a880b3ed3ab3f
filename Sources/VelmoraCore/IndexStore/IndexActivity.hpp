// The process-wide registry of long-running work on each index database:
// scans, reclaims (and other writes that must not overlap a compaction) and
// compactions. Scans and reclaims run side by side; a compaction excludes
// both. Only this process's work is seen here: other processes' compactions
// show through the compaction marker, their writes through SQLite's locks.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "IndexStore/IndexCompactError.hpp"

namespace velmora {

class IndexStore;

class IndexActivity {
public:
    enum class Kind { scan, reclaim };

    // One registered activity. It stays registered until end() is called,
    // also when the last reference goes: owners end it on every way out.
    class Token {
    public:
        Token(std::string path, Kind kind, std::string scanId = {})
            : path_(std::move(path)), kind_(kind), scanId_(std::move(scanId)) {}
        const std::string& path() const { return path_; }
        Kind kind() const { return kind_; }
        bool ended() const;
        // Unregisters the activity; a second call does nothing.
        void end();

    private:
        std::string path_;
        Kind kind_;
        std::string scanId_;  // the scan being written, when one is named
        bool ended_ = false;  // guarded by the registry's lock
    };

    // Waits between reclaim attempts; tests pass their own.
    using Pause = std::function<void(std::chrono::milliseconds)>;
    static constexpr std::chrono::milliseconds reclaimRetryInterval{250};

    // A scan token; throws IndexStoreError::compacting while the store's
    // database is being compacted.
    static std::shared_ptr<Token> beginScan(IndexStore& store);
    // The same for the scan whose rows this process writes while the token
    // lives (isScanning answers for it).
    static std::shared_ptr<Token> beginScan(IndexStore& store, const std::string& scanId);
    // Whether this process is writing the scan's rows now.
    static bool isScanning(const std::string& databasePath, const std::string& scanId);
    // A reclaim token, waiting (in steps of 250 ms) until no compaction of the
    // database runs. The wait ends only when the compaction does.
    static std::shared_ptr<Token> beginReclaim(IndexStore& store, const Pause& pause = {});
    // A reclaim token, or none while the database is being compacted.
    static std::shared_ptr<Token> beginWriteIfNotCompacting(IndexStore& store);

    // Registers a compaction; throws IndexCompactError (alreadyCompacting,
    // scanRunning, reclaimRunning: tested in this order) and then changes nothing.
    static void beginCompacting(const std::string& databasePath);
    // Removes the compaction registered for the path.
    static void endCompacting(const std::string& databasePath);

    static bool isCompacting(IndexStore& store);
    static bool isCompacting(const std::string& databasePath);
    // What would keep a compaction of the path from starting now, if anything.
    static std::optional<IndexCompactError> blocker(const std::string& databasePath);
    static bool isBusy(IndexStore& store);

    // The path-based forms of the begin operations.
    static std::shared_ptr<Token> beginScan(const std::string& databasePath, const std::string& scanId = {});
    static std::shared_ptr<Token> tryBeginReclaim(const std::string& databasePath);
    static std::shared_ptr<Token> beginReclaim(const std::string& databasePath, const Pause& pause = {});
};

}  // namespace velmora
