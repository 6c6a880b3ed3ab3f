// The tuning values of unused detection, passed and stored whole.
#pragma once

#include <cstdint>

namespace velmora {

struct UnusedThresholds {
    double gitTimeoutSeconds = 10.0;      // bounds each git run
    int64_t worktreeIdleDays = 14;        // a worktree edited more recently is in use
    int64_t worktreeWalkLimit = 2000000;  // entries one worktree walk may examine
    int64_t repoInactiveDays = 90;
    int64_t appNotLaunchedDays = 90;
    int64_t documentNotOpenedDays = 180;
    bool readsKnowledgeC = true;  // whether the Screen Time database may be read

    bool operator==(const UnusedThresholds&) const = default;

    // The shared defaults.
    static const UnusedThresholds& standard() {
        static const UnusedThresholds values{};
        return values;
    }
};

}  // namespace velmora
