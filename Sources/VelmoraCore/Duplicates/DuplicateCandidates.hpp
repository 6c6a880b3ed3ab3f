// The index query that starts a duplicate search: every regular file of one
// scan at or above a size floor whose size another listed file shares,
// largest size first and by path within a size. The same pass hands the
// hidden files of interrupted clone swaps to a callback instead of listing
// them. One read transaction of the store (a snapshot; writers go on), rows
// streamed; callbacks run on the calling thread inside the read.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "Duplicates/DuplicateCandidate.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora::DuplicateCandidates {

// The statement, four lines joined by line feeds.
extern const char* const statement;

// Cancellation and progress are looked at every this many rows; progress is
// reported at most once in this interval.
inline constexpr std::int64_t checkEvery = 256;
inline constexpr std::chrono::milliseconds reportInterval{120};

struct Options {
    // Receives the number of rows read so far.
    std::function<void(std::int64_t)> progress;
    // Receives the stored path of each hidden temp file found.
    std::function<void(const std::string&)> leftover;
    // Stops the read at the next check; the candidates so far come back.
    std::stop_token stop;
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
    const PlatformPathRules* rules = nullptr;  // the system's when null
};

// Throws IndexStoreError::readFailed (and nothing is returned) when the read
// fails.
std::vector<DuplicateCandidate> duplicateCandidates(IndexStore& store, const std::string& scanId,
                                                    std::int64_t minimumBytes, const std::string& home,
                                                    const Options& options = {});

}  // namespace velmora::DuplicateCandidates
