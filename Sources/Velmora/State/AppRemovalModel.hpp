// The application's planner of app removals: plans the removal of one
// application of the current scan off the main thread with the live machine
// (the installed applications, the process table, sizes on disk) and hands
// the result back on the main thread. The applications page and the agent
// hand-off ask it; it keeps no state of its own.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "AppRemoval/AppRemovalEnvironment.hpp"
#include "AppRemoval/AppRemovalPlan.hpp"
#include "AppRemoval/AppRemovalResult.hpp"
#include "AppRemoval/AppRemovalStep.hpp"
#include "Model/AppRollup.hpp"
#include "State/Detached.hpp"

namespace velmora {

class VelmoraAppState;

class AppRemovalModel {
public:
    // The plan or refusal, or why planning failed.
    using Done = std::function<void(DetachedResult<AppRemovalResult>)>;
    // The machine the planner asks, for the home folder given.
    using MakeEnvironment = std::function<AppRemovalEnvironment(const std::string& home)>;

    static AppRemovalModel& shared();
    explicit AppRemovalModel(MakeEnvironment makeEnvironment = &systemEnvironment);

    // Plans the removal of the application on the state's worker pool; `done`
    // runs on the main thread unless the state is gone by then. The bundle
    // is the installed application with the rollup's bundle id, if any.
    void plan(const AppRollup& app, VelmoraAppState& state, Done done) const;

    // The sentence that blocks a run or retry of the removal while its app or
    // one of its helpers runs; none for an undo. Reads the process table on
    // the calling thread.
    std::optional<std::string> blockingLine(const AppRemovalPlan& plan, AppRemovalStep step,
                                            const VelmoraAppState& state) const;

    // The planner's answer, on the calling thread.
    AppRemovalResult planNow(const AppRollup& app, const std::string& home) const;

    static AppRemovalEnvironment systemEnvironment(const std::string& home);

private:
    static AppRemovalResult planWith(const MakeEnvironment& makeEnvironment, const AppRollup& app,
                                     const std::string& home);

    MakeEnvironment makeEnvironment_;
};

}  // namespace velmora
