// The tuning values of unused detection: ages in days, minimum sizes in bytes
// (decimal), caps on candidates, the git time limit and the Screen Time
// switch. The environment carries one record, so every collector, the
// projects scanner and the worktree checks read the same values.
#pragma once

#include <cstdint>

namespace velmora {

struct UnusedThresholds {
    std::int64_t downloadAgeDays = 60;
    std::int64_t documentNotOpenedDays = 180;
    std::int64_t documentNotModifiedDays = 365;
    std::int64_t repoInactiveDays = 90;
    std::int64_t buildOutputIdleDays = 90;
    std::int64_t simulatorRuntimeUnusedDays = 120;
    std::int64_t simulatorDeviceUnusedDays = 120;
    std::int64_t dockerImageAgeDays = 90;
    std::int64_t backupAgeDays = 365;
    std::int64_t appNotLaunchedDays = 90;
    std::int64_t appInstallGraceDays = 30;
    std::int64_t worktreeIdleDays = 14;  // a worktree edited more recently is in use
    std::int64_t worktreeStaleDays = 90;
    std::int64_t remoteRefMaxAgeDays = 7;
    double gitTimeoutSeconds = 10.0;  // bounds each git run
    std::int64_t downloadMinBytes = 10'000'000;
    std::int64_t documentMinBytes = 50'000'000;
    std::int64_t buildFolderMinBytes = 20'000'000;
    std::int64_t simulatorDeviceMinBytes = 50'000'000;
    std::int64_t appMinBytes = 20'000'000;
    std::int64_t worktreeMinBytes = 20'000'000;
    std::int64_t documentCandidateLimit = 400;
    std::int64_t downloadCandidateLimit = 2'000;
    std::int64_t buildFolderCandidateLimit = 3'000;
    std::int64_t worktreeRepoLimit = 2'000;
    std::int64_t worktreeWalkLimit = 2'000'000;  // entries one worktree walk may visit
    bool readsKnowledgeC = true;                 // whether the Screen Time database may be read

    bool operator==(const UnusedThresholds&) const = default;

    // The shared defaults.
    static const UnusedThresholds& standard() {
        static const UnusedThresholds values{};
        return values;
    }

    // Whole days in seconds (days × 86,400).
    static constexpr double seconds(std::int64_t days) { return static_cast<double>(days) * 86'400.0; }
};

}  // namespace velmora
