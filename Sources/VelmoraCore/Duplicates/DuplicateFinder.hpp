// Turns the index's duplicate candidates into groups of files with identical
// content, in stages from cheap to costly: every candidate re-checked on disk
// (rules, facts), files that share storage joined into one copy, then the
// first and last 64 KiB of each copy, then the whole file's SHA-256 for the
// copies still alike. Each copy is read through its first file only. The
// files of a stage are read on `threads` threads, the calling thread among
// them, each file on one; every result is taken in the order a single thread
// would take it, so the groups do not depend on the threads. Progress is
// reported on the calling thread only, also while it waits for the other
// threads. A cancelled search returns nothing, never a partial result. No
// failure of a file ends a search: a file that cannot be examined or read is
// left out. An exception from the cancellation question or the progress
// callback ends the search and reaches the caller once every thread stopped;
// while a report is made the other threads take no next file, so one that
// throws stops every thread before its next read.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Clones/DuplicateHasher.hpp"
#include "Duplicates/DuplicateCandidate.hpp"
#include "Duplicates/DuplicateRules.hpp"
#include "Duplicates/DuplicateSearchProgress.hpp"
#include "Duplicates/DuplicateSearchResult.hpp"
#include "ScanEngine/FileCloneFacts.hpp"
#include "ScanEngine/VolumeFacts.hpp"

namespace velmora {

struct DuplicateFinder {
    using Digest = DuplicateHasher::Digest;
    using ReadFacts = std::function<std::optional<FileCloneFacts>(const std::string&)>;
    using ReadVolume = std::function<std::optional<VolumeFacts>(const std::string&)>;
    using PartialHash = std::function<Digest(const std::string&, std::int64_t)>;
    using FullHash = std::function<std::optional<Digest>(const std::string&, const std::function<bool()>&,
                                                         const std::function<void(std::int64_t)>&)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using IsRotational = std::function<bool(std::uint64_t)>;

    // Reports within a stage come at least this far apart.
    static constexpr std::chrono::milliseconds reportInterval{100};
    static constexpr std::size_t liveThreads = 8;

    std::int64_t minimumBytes = DuplicateRules::defaultMinimumBytes;
    // With more than one, readFacts, partialHash, fullHash and the
    // cancellation question are called from that many threads at once.
    std::size_t threads = 1;
    std::string home;  // for the action refusal of stage 1
    ReadFacts readFacts;
    ReadVolume readVolume;
    // Up to twice DuplicateHasher::edgeBytes the edge hash is the whole
    // file's digest, and stage 3 takes it as such instead of reading again.
    PartialHash partialHash;
    FullHash fullHash;
    // Whether a device (FileCloneFacts::device) is known to be a spinning
    // disk: stages 2 and 3 read on one thread when one of their files is on
    // one. Asked once per device a search; empty: none is.
    IsRotational isRotational;
    // Outside the file system: the home folder the clone refusal is asked
    // with, the symbolic-link resolver of the action refusal, the path table
    // and the clock of the progress throttle. The resolver is asked once per
    // folder of the candidates (ResolvedFolders' own lstat when empty), and
    // a candidate's path resolves to its folder's answer and its name: a
    // candidate whose own name is a link is left out by its facts anyway.
    std::string cloneHome;
    DuplicateRules::Resolve resolve;
    const PlatformPathRules* rules = nullptr;
    Clock now = [] { return std::chrono::steady_clock::now(); };

    // The live finder: the clone detector's facts and volumes, the hasher,
    // the current user's home folder for both refusals, a thread for each
    // core up to liveThreads, and sysfs's word on spinning disks (a device
    // it has no word on counts as not spinning).
    static DuplicateFinder live(std::int64_t minimumBytes);

    std::optional<DuplicateSearchResult> search(
        const std::string& scanId, const std::vector<DuplicateCandidate>& candidates,
        const std::function<bool()>& isCancelled,
        const std::function<void(const DuplicateSearchProgress&)>& progress) const;
};

}  // namespace velmora
