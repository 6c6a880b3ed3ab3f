// What the Duplicates page model reaches outside itself: the worker pool its
// searches run on and the quit that stops them, the candidate query and the
// finder, the file facts of a re-check, whether a cleanup is busy, and what
// the planner asks (open files, volumes, the clock and fresh ids). `system`
// gives the live ones; tests replace any of them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <QThreadPool>

#include "Duplicates/DuplicateCandidate.hpp"
#include "Duplicates/DuplicateCandidates.hpp"
#include "Duplicates/DuplicatePlanner.hpp"
#include "Duplicates/DuplicateSearchProgress.hpp"
#include "Duplicates/DuplicateSearchResult.hpp"
#include "Platform/OpenFileReading.hpp"

namespace velmora {

class IndexStore;

struct DuplicatesEnvironment {
    // Files below this never reach a comparison: the query and the finder both take it.
    static constexpr std::int64_t minimumBytes = 1'000'000;

    using Candidates = std::function<std::vector<DuplicateCandidate>(
        const std::shared_ptr<IndexStore>&, const std::string& scanId, const DuplicateCandidates::Options&)>;
    using Find = std::function<std::optional<DuplicateSearchResult>(
        const std::string& scanId, const std::vector<DuplicateCandidate>&, const std::function<bool()>& isCancelled,
        const std::function<void(const DuplicateSearchProgress&)>& progress)>;

    QThreadPool* pool = nullptr;  // the global pool when null
    std::stop_token quit;
    std::string home;
    Candidates candidates;
    Find find;
    DuplicateSearchResult::ReadFacts readFacts;  // the re-check's (the clone detector's when empty)
    DuplicateSearchResult::InspectLeftover inspectLeftover;
    std::function<bool()> cleanupBusy;
    std::shared_ptr<const OpenFileReading> openFiles;
    std::int32_t ownPid = 0;
    DuplicatePlanner::ReadVolume readVolume;  // the clone detector's when empty
    std::function<std::chrono::system_clock::time_point()> now;
    std::function<std::string()> newID;

    // The live services: the index query, the live finder, the shared reclaim
    // activity's busy state, the system's open files and this process's id.
    static DuplicatesEnvironment system(QThreadPool* pool, std::stop_token quit, std::string home);
};

}  // namespace velmora
