// Compaction of the index: measure the files, decide whether compacting is
// worth it and safe, rebuild the database with VACUUM and truncate the
// write-ahead log, with a marker file beside the database while it runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string_view>

#include "IndexStore/IndexCompactError.hpp"
#include "IndexStore/IndexCompactResult.hpp"
#include "IndexStore/IndexCompactThresholds.hpp"
#include "IndexStore/IndexFileStats.hpp"

namespace velmora {

class IndexStore;

class IndexMaintenance {
public:
    // Free bytes on the volume of a file, or none when unknown.
    using FreeSpace = std::function<std::optional<std::int64_t>(const std::filesystem::path&)>;
    // The clock a compaction's duration is measured with.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr double secondsPerGB = 22.0;
    static constexpr std::string_view compactingMessage =
        "Velmora is compacting its index, try again in a minute";

    // `store` must outlive this value and every compaction it starts.
    explicit IndexMaintenance(IndexStore& store,
                              IndexCompactThresholds thresholds = IndexCompactThresholds::standard(),
                              double lockTimeout = 10.0, FreeSpace freeSpace = {}, Clock clock = {});

    std::filesystem::path databaseURL() const;
    const IndexCompactThresholds& thresholds() const { return thresholds_; }

    // Throws IndexStoreError when the pragmas cannot be read.
    IndexFileStats stats() const;

    static std::int64_t requiredFreeBytes(const IndexFileStats& stats);
    static double estimatedSeconds(const IndexFileStats& stats);

    // Why compaction cannot start now, or none.
    std::optional<IndexCompactError> preflight(const IndexFileStats& stats) const;

    // The compaction on the calling thread (it blocks for the whole VACUUM).
    // Throws IndexCompactError.
    IndexCompactResult compactBlocking() const;
    // The same on a thread of its own; the future holds the result or the error.
    std::future<IndexCompactResult> compact() const;

private:
    IndexStore* store_;
    IndexCompactThresholds thresholds_;
    double lockTimeout_;
    FreeSpace freeSpace_;
    Clock clock_;
};

}  // namespace velmora
