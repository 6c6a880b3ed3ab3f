// Planning and reviewing app removals for the application.
#include "State/AppRemovalModel.hpp"

#include <algorithm>
#include <cctype>

#include "AppRemoval/AppRemovalPlanner.hpp"
#include "AppRemoval/AppRemovalSystem.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/AppLog.hpp"
#include "Platform/RandomUUID.hpp"
#include "State/Detached.hpp"
#include "State/ProtectionModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// Carries an app's removal from a request to either a sheet or a stored refusal. A review marks
// the bundle id as building, copies what the planning needs out of the state, and lets a worker
// run the planner on an environment whose sizes come from the scan's index first. The result comes
// back to the main thread, where the protected list is read again and the plan is converted to a
// reclaim plan. The building and refusal sets are changed only on that thread, through two setters
// that signal real changes only.
std::string lowered(std::string text) {
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char holding a UTF-8 byte can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

// Built on the first call, which also fixes the thread this QObject belongs to, so that call has
// to come from the main thread.
AppRemovalModel& AppRemovalModel::shared() {
    static AppRemovalModel model;
    return model;
}

AppRemovalModel::AppRemovalModel(MakeEnvironment makeEnvironment, Now now)
    : makeEnvironment_(std::move(makeEnvironment)), now_(std::move(now)) {}

AppRemovalEnvironment AppRemovalModel::systemEnvironment(const std::string& home) {
    return AppRemovalEnvironment::system(home, &AppRemovalSystem::diskSize);
}

// The returned function shares ownership of the store, so the index stays open for as long as an
// environment holds the function, even on a worker.
AppRemovalEnvironment::Size AppRemovalModel::indexedFirst(std::shared_ptr<IndexStore> store,
                                                          std::optional<std::string> scanId,
                                                          AppRemovalEnvironment::Size fallback) {
    if (store == nullptr || !scanId) return fallback;
    return [store = std::move(store), scanId = std::move(*scanId),
            fallback = std::move(fallback)](const std::string& path) -> std::int64_t {
        try {
            // Tests for a found row, not for a non-zero size: an indexed size of 0 is returned as
            // 0 and the disk is not asked.
            if (const auto size = ScanRecordStore::indexedSize(*store, scanId, path)) return *size;
        } catch (...) {
            // An unreadable index leaves the path to be measured on disk.
        }
        return fallback ? fallback(path) : 0;
    };
}

std::optional<AppRemovalRefusal> AppRemovalModel::refusal(const std::string& bundleId) const {
    const auto found = refusals_.find(bundleId);
    if (found == refusals_.end()) return std::nullopt;
    return found->second;
}

// Passes neither store nor scan, so the sizes come from the environment's own function alone.
AppRemovalResult AppRemovalModel::planNow(const AppRollup& app, const std::string& home) const {
    return planWith(makeEnvironment_, app, home);
}

std::optional<std::string> AppRemovalModel::blockingLine(const AppRemovalPlan& plan, AppRemovalStep step,
                                                         const VelmoraAppState& state) const {
    // A new environment is made for each call, so the answer does not rest on the one the plan was
    // built with.
    const AppRemovalPlanner planner{makeEnvironment_(state.home())};
    return planner.blockingLine(plan, step);
}

// Static, and given all it uses, so that it can run on a worker without touching the model's
// members.
AppRemovalResult AppRemovalModel::planWith(const MakeEnvironment& makeEnvironment, const AppRollup& app,
                                           const std::string& home, std::shared_ptr<IndexStore> store,
                                           std::optional<std::string> scanId) {
    auto env = makeEnvironment(home);
    env.size = indexedFirst(std::move(store), std::move(scanId), std::move(env.size));
    AppRemovalPlanner planner{std::move(env)};
    AppRemovalRequest request{app.bundleId, app.displayName, std::nullopt};
    if (planner.env.installedApps) {
        const std::string id = lowered(app.bundleId);
        for (const auto& installed : planner.env.installedApps()) {
            // Bundle ids are compared without regard to ASCII case, so "com.Example.App" matches
            // "com.example.app". The first match wins; without one the request keeps no app path
            // and is still planned.
            if (lowered(installed.bundleId) == id) {
                request.appPath = installed.path;
                break;
            }
        }
    }
    return planner.plan(request);
}

// The state is read here, on the calling thread, and the job gets copies; the worker never reaches
// into the state or this model.
void AppRemovalModel::plan(const AppRollup& app, VelmoraAppState& state, Done done) const {
    runDetached(
        state.pool(), &state,
        [make = makeEnvironment_, app, home = state.home(), store = state.sharedStore(),
         scanId = state.currentScanId()] { return planWith(make, app, home, store, scanId); },
        [done = std::move(done)](DetachedResult<AppRemovalResult> result) { done(std::move(result)); });
}

void AppRemovalModel::review(const AppRollup& app, VelmoraAppState& state, bool openDrillDownOnRefusal) {
    if (isBuilding(app.bundleId) || !state.currentScanId()) return;
    // Copied before planning starts, so the plan is later converted for the scan it was sized
    // from, even if another scan has become current meanwhile.
    const std::string scanId = *state.currentScanId();
    setBuilding(app.bundleId, true);
    // Clears the refusal of an earlier review, so that it is not shown while the new plan is being
    // built.
    setRefusal(app.bundleId, std::nullopt, false);
    plan(app, state,
         [this, app, &state, scanId, openDrillDownOnRefusal](DetachedResult<AppRemovalResult> planned) {
             finishReview(app, state, scanId, openDrillDownOnRefusal, std::move(planned));
         });
}

void AppRemovalModel::finishReview(const AppRollup& app, VelmoraAppState& state, const std::string& scanId,
                                   bool openDrillDownOnRefusal, DetachedResult<AppRemovalResult> planned) {
    // Comes before every return below, so that a failure, a refusal or a running cleanup leaves
    // the app free to be reviewed again.
    setBuilding(app.bundleId, false);
    if (!planned) {
        AppLog::error("The removal of " + app.displayName + " could not be planned: " + planned.error());
        return;
    }
    if (const auto refused = planned->refusal())
        return refuse(app, state, *refused, false, openDrillDownOnRefusal);
    const AppRemovalPlan removal = *planned->plan();
    auto& protection = state.protection();
    // Planning takes time and the list may have changed during it; the conversion must judge the
    // paths by the list as it is now.
    protection.reload();
    const ProtectionList& list = protection.list();
    const auto converted =
        removal.reclaimPlan(scanId, list, state.neverReclaimedRules(), randomUUIDText(), now_());
    if (!converted) {
        return refuse(app, state, AppRemovalRefusal::of(AppRemovalRefusal::Kind::protectedApp),
                      list.isUnreadable, openDrillDownOnRefusal);
    }
    // A running cleanup keeps its sheet: it is shown again and the plan just made is dropped, so
    // the user has to ask for the review anew.
    if (const auto running = ReclaimActivity::shared().runningSheet()) {
        state.setActiveSheet(*running);
        return;
    }
    state.setActiveSheet(ActiveSheet{ActiveSheet::AppRemoval{removal, converted->checkingExistence()}});
}

void AppRemovalModel::refuse(const AppRollup& app, VelmoraAppState& state, const AppRemovalRefusal& refusal,
                             bool unreadableList, bool openDrillDown) {
    // Stored before the sheet opens, so that the refusal is already there when the sheet is built.
    setRefusal(app.bundleId, refusal, unreadableList);
    if (openDrillDown) state.setActiveSheet(ActiveSheet{ActiveSheet::App{app}});
}

void AppRemovalModel::setBuilding(const std::string& bundleId, bool on) {
    // insert and erase both report whether the set changed, so setting the same state twice sends
    // no signal.
    const bool changed = on ? building_.insert(bundleId).second : building_.erase(bundleId) > 0;
    if (changed) Q_EMIT buildingChanged();
}

void AppRemovalModel::setRefusal(const std::string& bundleId, std::optional<AppRemovalRefusal> refusal,
                                 bool unreadableList) {
    // The earlier values are kept so that one signal, sent after both containers agree, covers any
    // change. Clearing an id that has no refusal sends none.
    const auto before = refusals_;
    const bool wasUnreadable = unreadableList_.contains(bundleId);
    if (refusal) {
        refusals_.insert_or_assign(bundleId, *refusal);
    } else {
        refusals_.erase(bundleId);
    }
    // The mark exists only beside a refusal: clearing the refusal, or replacing it with one of
    // another cause, removes the mark too.
    if (refusal && unreadableList) {
        unreadableList_.insert(bundleId);
    } else {
        unreadableList_.erase(bundleId);
    }
    if (refusals_ != before || wasUnreadable != unreadableList_.contains(bundleId)) Q_EMIT refusalsChanged();
}

}  // namespace velmora
