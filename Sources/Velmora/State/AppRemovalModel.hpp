// The application's planner of app removals: plans the removal of one
// application of the current scan off the main thread with the live machine
// (the installed applications, the process table, sizes from the scan's
// index or on disk) and hands the result back on the main thread. A review
// turns the plan into the removal's reclaim sheet, or remembers the refusal
// so that the line beside the application can show it. Main thread only;
// the model outlives the states it reviews for.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <QObject>

#include "AppRemoval/AppRemovalEnvironment.hpp"
#include "AppRemoval/AppRemovalPlan.hpp"
#include "AppRemoval/AppRemovalResult.hpp"
#include "AppRemoval/AppRemovalStep.hpp"
#include "Model/AppRollup.hpp"
#include "State/Detached.hpp"

namespace velmora {

class IndexStore;
class VelmoraAppState;

class AppRemovalModel : public QObject {
    Q_OBJECT

public:
    // The plan or refusal, or why planning failed.
    using Done = std::function<void(DetachedResult<AppRemovalResult>)>;
    // The machine the planner asks, for the home folder given.
    using MakeEnvironment = std::function<AppRemovalEnvironment(const std::string& home)>;
    using Now = std::function<std::chrono::system_clock::time_point()>;

    static AppRemovalModel& shared();
    explicit AppRemovalModel(MakeEnvironment makeEnvironment = &systemEnvironment,
                             Now now = &std::chrono::system_clock::now);

    // Bundle ids whose removal plan is being built.
    const std::set<std::string>& building() const { return building_; }
    bool isBuilding(const std::string& bundleId) const { return building_.contains(bundleId); }
    // The last refusal per bundle id, exactly as the scan spells it.
    const std::map<std::string, AppRemovalRefusal>& refusals() const { return refusals_; }
    std::optional<AppRemovalRefusal> refusal(const std::string& bundleId) const;
    // Whether the bundle id's refusal came from a protected list that could
    // not be read (it protects everything then).
    bool refusedByUnreadableList(const std::string& bundleId) const {
        return unreadableList_.contains(bundleId);
    }

    // The whole review: plans the removal, then opens its reclaim sheet (or
    // brings a running cleanup's sheet forward) or remembers the refusal,
    // opening the application's sheet for it when asked. Nothing without a
    // current scan or while the same application is being planned.
    void review(const AppRollup& app, VelmoraAppState& state, bool openDrillDownOnRefusal);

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

    // Sizes a path as the scan's index holds it, and by `fallback` (on disk)
    // only when the index has no row for it or cannot be read. Without a
    // store or scan, `fallback` itself.
    static AppRemovalEnvironment::Size indexedFirst(std::shared_ptr<IndexStore> store,
                                                    std::optional<std::string> scanId,
                                                    AppRemovalEnvironment::Size fallback);

Q_SIGNALS:
    void buildingChanged();
    void refusalsChanged();

private:
    static AppRemovalResult planWith(const MakeEnvironment& makeEnvironment, const AppRollup& app,
                                     const std::string& home, std::shared_ptr<IndexStore> store = nullptr,
                                     std::optional<std::string> scanId = std::nullopt);
    void finishReview(const AppRollup& app, VelmoraAppState& state, const std::string& scanId,
                      bool openDrillDownOnRefusal, DetachedResult<AppRemovalResult> planned);
    void refuse(const AppRollup& app, VelmoraAppState& state, const AppRemovalRefusal& refusal,
                bool unreadableList, bool openDrillDown);
    void setBuilding(const std::string& bundleId, bool on);
    void setRefusal(const std::string& bundleId, std::optional<AppRemovalRefusal> refusal,
                    bool unreadableList);

    MakeEnvironment makeEnvironment_;
    Now now_;
    std::set<std::string> building_;
    std::map<std::string, AppRemovalRefusal> refusals_;
    std::set<std::string> unreadableList_;
};

}  // namespace velmora
