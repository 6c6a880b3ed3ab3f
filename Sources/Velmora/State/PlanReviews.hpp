// The pages' way to a reclaim plan: every plan reads the index, so it is
// built on the application state's worker pool, from values copied off the
// state when it is asked for (AppPlanBuilder: the store, the current scan
// and its developer-cache rows), and handed back on the main thread. A
// review hands the plan to the state's presentPlan when it lands (the sheet
// opens then): one PlanReviews per state, its child, presents only its newest
// review's answer and only while the scan it was built for is still
// current. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "Action/ReclaimPlan.hpp"
#include "LargeFiles/LargeFilesPlanner.hpp"
#include "State/AppPlanBuilder.hpp"

namespace velmora {

class VelmoraAppState;

class PlanReviews : public QObject {
    Q_OBJECT

public:
    // One plan of the copied values; it runs on the worker pool.
    using Build = std::function<std::optional<ReclaimPlan>(const AppPlanBuilder& plans)>;
    // How a review ended: its plan went to presentPlan, it built none (the
    // protected list is still reloaded), or a newer review, or another
    // current scan, dropped its answer.
    enum class Answer { presented, none, dropped };

    // The state's reviews (made on first use).
    static PlanReviews& of(VelmoraAppState& state);
    // What the state's plans are built from, copied now.
    static AppPlanBuilder builder(const VelmoraAppState& state);
    // Builds the plan on the state's worker pool from builder(state) as it
    // is now and hands it to `then` on the main thread, unless `context` is
    // gone by then; a build that throws gives none (and a log line).
    static void build(const VelmoraAppState& state, Build build, QObject* context,
                      std::function<void(std::optional<ReclaimPlan>)> then);
    // Plans picked files through the Large Files planner on the state's
    // worker pool, with the state's scan, developer caches and unused items
    // as they are now, and hands the plan and its refusals to `then` on the
    // main thread while `context` and the state live and that scan is still
    // current; a build that throws gives neither (and a log line).
    static void buildPicks(VelmoraAppState& state, std::string home,
                           std::vector<LargeFilesPlanner::Pick> picks, QObject* context,
                           std::function<void(LargeFilesPlan)> then);
    // The one-click plan over the auto-tier rows as they are now.
    static Build autoTier(const VelmoraAppState& state);

    // Builds the plan and presents it when it lands; `done` runs on the main
    // thread afterwards while the state lives.
    void review(Build build, std::function<void(Answer)> done = {});

private:
    explicit PlanReviews(VelmoraAppState& state);

    VelmoraAppState& state_;
    std::uint64_t generation_ = 0;
};

}  // namespace velmora
