// Deciding on, rebuilding and opening an agent's proposal.
#include "Services/Bridge/ReclaimHandOffOpener.hpp"

#include <filesystem>
#include <variant>

#include <QGuiApplication>

#include "Apps/AppRollupStore.hpp"
#include "Design/Components/ModalPopups.hpp"
#include "HandOff/ReclaimHandOffGate.hpp"
#include "HandOff/ReclaimHandOffPlanner.hpp"
#include "Model/DescribeError.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/AppLog.hpp"
#include "Platform/RandomUUID.hpp"
#include "Services/Bridge/ReclaimHandOffHop.hpp"
#include "State/AppRemovalModel.hpp"
#include "State/Detached.hpp"
#include "State/ProtectionModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// The planner's route (with the scan's application of an app removal,
// looked up beside it), or the text of its failure.
struct Planned {
    ReclaimHandOffPlanner::Route route;
    // Stays empty for the other kinds of route, and when the scan has no such application or the
    // index could not be read; openAppRemoval answers both with noAppText().
    std::optional<AppRollup> app;
};
using Routed = std::variant<Planned, std::string>;

// The scan's application with the bundle id, if the index can be read.
std::optional<AppRollup> appOf(IndexStore& store, const std::string& scanId, const std::string& bundleId) {
    try {
        for (auto& rollup : AppRollupStore::appRollups(store, scanId))
            if (rollup.bundleId == bundleId) return std::move(rollup);
    } catch (...) {
        // An unreadable index holds no app for the request.
    }
    return std::nullopt;
}

// The protected list as its file holds it now, applied to the model.
ProtectionList reloadedProtection(VelmoraAppState& state) {
    // Reads the file again so that a change made outside this model counts for the proposal. The
    // returned list is a copy that later reloads do not alter.
    auto& protection = state.protection();
    protection.reload();
    return protection.list();
}

}  // namespace

ReclaimHandOffOpener::Services ReclaimHandOffOpener::Services::system() {
    return {[] { return std::chrono::system_clock::now(); },
            UserDefaults::standard(),
            &ReclaimActivity::shared(),
            {},
            &AppRemovalModel::shared()};
}

ReclaimHandOffOpener& ReclaimHandOffOpener::shared() {
    // Lives until the program exits, which the callbacks below rely on: they keep a plain pointer
    // to the opener while plans are being built.
    static ReclaimHandOffOpener opener(Services::system());
    return opener;
}

ReclaimHandOffOpener::ReclaimHandOffOpener(Services services)
    : services_(std::move(services)), cooldown_(services_.defaults), ledger_(cooldown_.load()) {}

std::string ReclaimHandOffOpener::noAppText(const std::string& bundleId) {
    // Only the fixed words are adapted, never the id that was sent.
    const PlatformWords& words = PlatformWords::system();
    return words.adapt("No app with bundle id ") + bundleId + " in this scan.";
}

// Three places are asked because a sheet of the state, a modal Qt window and an open popup are
// tracked separately; one of them is enough to refuse.
bool ReclaimHandOffOpener::anySheetOpen(const VelmoraAppState& state) {
    return state.activeSheet().has_value() || QGuiApplication::modalWindow() != nullptr ||
           ModalPopups::shared().anyOpen();
}

// Decides from the moment of the call, so it is asked again after each wait and not remembered: a
// cleanup, a sheet or a fresh dismissal may have come since.
std::optional<ReclaimHandOffRefusal> ReclaimHandOffOpener::gateRefusal(const VelmoraAppState& state) const {
    const auto* session = services_.activity != nullptr ? services_.activity->session().get() : nullptr;
    const bool cleanupRunning = session != nullptr && session->isWorking();
    return ReclaimHandOffGate::refusal(cleanupRunning, anySheetOpen(state), ledger_.lastDismissal,
                                       services_.now());
}

void ReclaimHandOffOpener::raise() const {
    if (services_.raiseMainWindow) services_.raiseMainWindow();
}

// Runs in three steps: the gate and the protected list here, the planning on the pool, then the
// opening back in the callback. Every way out must call `answered`, since the hop waits for a
// started operation without a time limit of its own.
void ReclaimHandOffOpener::open(const ReclaimHandOffRequest& request, VelmoraAppState& state,
                                std::stop_token stop, Answered answered) {
    // Asked before any planning, so that a proposal which cannot be shown costs no index reads.
    if (auto refusal = gateRefusal(state))
        return answered(ReclaimHandOffAnswer::refused(std::move(*refusal)));
    const ProtectionList protection = reloadedProtection(state);
    runDetached(
        state.pool(), &state,
        [store = state.sharedStore(), home = state.home(), gate = state.neverReclaimedRules(), protection,
         request]() -> Routed {
            try {
                const ReclaimHandOffPlanner planner(
                    *store, home, protection,
                    [](const std::string& path) {
                        // A path that cannot be examined counts as absent instead of throwing.
                        std::error_code error;
                        return std::filesystem::exists(path, error);
                    },
                    &ReclaimPlan::entryExists, gate);
                Planned planned{planner.route(request), std::nullopt};
                if (planned.route.kind == ReclaimHandOffPlanner::Route::Kind::appRemoval)
                    planned.app = appOf(*store, request.scanId, planned.route.bundleId);
                return planned;
            } catch (...) {
                // A failure of the planner travels as text in the Routed value, so the callback
                // sees two kinds of failure: this text, and an error of the detached run itself.
                return describeError(std::current_exception());
            }
        },
        [this, &state, stop, scanId = request.scanId,
         answered = std::move(answered)](DetachedResult<Routed> result) {
            // The caller may have given up while the plan was built. Checked before anything else,
            // so that no sheet opens for a request already counted as timed out.
            if (stop.stop_requested()) return answered(ReclaimHandOffHop::timedOut());
            if (!result) {
                AppLog::error("hand-off: the plan could not be built: " + result.error());
                return answered(
                    ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::couldNotBuild(result.error())));
            }
            Routed& routed = *result;
            if (const auto* error = std::get_if<std::string>(&routed))
                return answered(ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::couldNotBuild(*error)));
            auto& [route, app] = std::get<Planned>(routed);
            switch (route.kind) {
                case ReclaimHandOffPlanner::Route::Kind::refused:
                    // The left-out entries go along with the refusal, so the agent learns which
                    // were dropped even though nothing opened.
                    return answered(ReclaimHandOffAnswer::refused(
                        route.refusal.value_or(ReclaimHandOffRefusal::nothingToReview()),
                        std::move(route.leftOut)));
                case ReclaimHandOffPlanner::Route::Kind::appRemoval:
                    return openAppRemoval(std::move(app), route.bundleId, scanId, state, stop,
                                          std::move(answered));
                case ReclaimHandOffPlanner::Route::Kind::plan:
                    // A plan route without a plan is refused like an empty one, and the
                    // dereference below relies on this check.
                    if (!route.plan) {
                        return answered(ReclaimHandOffAnswer::refused(
                            ReclaimHandOffRefusal::nothingToReview(), std::move(route.leftOut)));
                    }
                    return openPlan(std::move(*route.plan), std::move(route.leftOut), state, answered);
            }
        });
}

void ReclaimHandOffOpener::openPlan(ReclaimPlan plan, std::vector<ReclaimHandOffLeftOut> leftOut,
                                    VelmoraAppState& state, const Answered& answered) {
    // A sheet opened or a cleanup started while the plan was being built.
    if (auto refusal = gateRefusal(state))
        return answered(ReclaimHandOffAnswer::refused(*refusal, std::move(leftOut)));
    // Kept apart from the plan so that the sheet found afterwards can be matched by id, and the
    // ledger entry taken back if it does not match.
    const std::string planId = plan.id;
    ledger_.opened(planId);
    state.presentPlan(plan);
    // Reads back what is really on screen instead of trusting the call. With plan A presented, a
    // missing sheet, a sheet of another kind or one showing plan B all fail the match and end in
    // the withdrawal below.
    const auto& sheet = state.activeSheet();
    const auto* shown = sheet ? std::get_if<ActiveSheet::Plan>(&sheet->value) : nullptr;
    if (shown != nullptr && shown->plan.id == planId) {
        if (!shown->plan.items.empty()) {
            // Built from the plan in the sheet, so the agent is told what the user sees, even if
            // it differs from the plan handed in.
            const auto opened = ReclaimHandOffOpened::from(shown->plan);
            raise();
            AppLog::info("hand-off: opened plan " + planId + " for review");
            return answered(ReclaimHandOffAnswer::openedPlan(opened, std::move(leftOut)));
        }
        // The right plan is showing but has no items, so its sheet is closed again. `shown` points
        // into that sheet and must not be used past this line.
        state.setActiveSheet(std::nullopt);
    }
    // Takes back the entry made before presenting, so the ledger does not keep a plan that is not
    // up for review.
    ledger_.withdraw(planId);
    answered(ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::nothingToReview(), std::move(leftOut)));
}

void ReclaimHandOffOpener::openAppRemoval(std::optional<AppRollup> app, const std::string& bundleId,
                                          const std::string& scanId, VelmoraAppState& state,
                                          std::stop_token stop, Answered answered) {
    const auto refuse = [&](std::string text) {
        answered(ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::appRemovalRefused(std::move(text))));
    };
    // Must come before `answered` is moved into the callback below; this `refuse` refers to it and
    // is of no use afterwards.
    if (!app || services_.removals == nullptr) return refuse(noAppText(bundleId));
    services_.removals->plan(
        *app, state,
        [this, &state, stop, scanId, app = *app,
         answered = std::move(answered)](DetachedResult<AppRemovalResult> planned) {
            const auto refuse = [&](std::string text) {
                answered(
                    ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::appRemovalRefused(std::move(text))));
            };
            // Planning a removal is a second wait, after the one for the route, so the stop is
            // checked again.
            if (stop.stop_requested()) return answered(ReclaimHandOffHop::timedOut());
            if (!planned) {
                AppLog::error("hand-off: the removal of " + app.displayName +
                              " could not be planned: " + planned.error());
                return answered(
                    ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::couldNotBuild(planned.error())));
            }
            const AppRemovalResult& result = *planned;
            if (const auto refusal = result.refusal()) return refuse(refusal->message(app.displayName));
            const auto removal = *result.plan();
            // Loaded anew because the list may have changed while the removal was planned; the
            // copy taken in open() could be out of date by now.
            const auto protection = reloadedProtection(state);
            const auto plan = removal.reclaimPlan(scanId, protection, state.neverReclaimedRules(),
                                                  randomUUIDText(), services_.now());
            // No plan left under the current protection is answered as a protected application.
            if (!plan) {
                return refuse(
                    AppRemovalRefusal::of(AppRemovalRefusal::Kind::protectedApp).message(app.displayName));
            }
            if (stop.stop_requested()) return answered(ReclaimHandOffHop::timedOut());
            // Nothing is waited for between this check and the opening of the sheet, so its answer
            // still holds when the sheet is set.
            if (auto gate = gateRefusal(state))
                return answered(ReclaimHandOffAnswer::refused(std::move(*gate)));
            // Looks at the disk before the ledger is touched, so an empty result needs no
            // withdrawal, unlike in openPlan().
            ReclaimPlan checked = plan->checkingExistence();
            if (checked.items.empty()) {
                return answered(ReclaimHandOffAnswer::refused(ReclaimHandOffRefusal::nothingToReview()));
            }
            ledger_.opened(checked.id);
            // Has to be built before the next statement, which moves the checked plan into the
            // sheet.
            const auto opened = ReclaimHandOffOpened::from(checked, app.displayName);
            state.setActiveSheet(ActiveSheet{ActiveSheet::AppRemoval{removal, std::move(checked)}});
            raise();
            AppLog::info("hand-off: opened the removal of " + app.displayName + " for review");
            answered(ReclaimHandOffAnswer::openedPlan(opened, {}));
        });
}

// Tells the ledger whether the closed sheet led to a cleanup. A session with an outcome or one
// still working counts as run; a sheet closed with neither does not.
void ReclaimHandOffOpener::sheetClosed(const ReclaimSession& session) {
    const auto before = ledger_.lastDismissal;
    const bool ran = session.outcome() || session.isWorking();
    ledger_.closed(session.id(), ran, services_.now());
    // Saves only when the ledger moved the time of the last dismissal. If it was 10:00 before and
    // still is, nothing is written.
    if (ledger_.lastDismissal == before) return;
    try {
        cooldown_.save(ledger_.lastDismissal);
    } catch (const std::exception& error) {
        // A failed save is only logged: the ledger in memory keeps the new time, so gateRefusal()
        // goes on using it while the program runs, but the next start loads what was stored
        // before.
        AppLog::error(std::string("The hand-off cool-down could not be saved: ") + error.what());
    }
}

}  // namespace velmora
