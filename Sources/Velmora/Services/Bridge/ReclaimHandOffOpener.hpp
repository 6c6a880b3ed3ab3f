// Opens the plans and app removals that agents hand over for the user's
// review, or says why not. A proposal is refused while a cleanup runs, while
// a sheet, a modal window or a modal popup is open, and for 60 seconds after
// the user closed the last proposal without running it (a cool-down kept in
// the defaults file, so it survives a relaunch). The plan is always rebuilt
// from the application's own index and protected list; nothing is ever run.
//
// Threads: everything here runs on the main thread; only the plan routing
// (with the look-up of an app to remove) and the removal planning run on the
// state's worker pool. The caller's stop is checked after each of those
// waits: a stopped request opens nothing, leaves no proposal and answers
// "the request timed out".
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "Action/ReclaimPlan.hpp"
#include "HandOff/ReclaimHandOffAnswer.hpp"
#include "HandOff/ReclaimHandOffCooldownStore.hpp"
#include "HandOff/ReclaimHandOffLedger.hpp"
#include "HandOff/ReclaimHandOffRequest.hpp"
#include "Model/AppRollup.hpp"
#include "Platform/UserDefaults.hpp"

namespace velmora {

class AppRemovalModel;
class ReclaimActivity;
class ReclaimSession;
class VelmoraAppState;

class ReclaimHandOffOpener {
public:
    using Time = std::chrono::system_clock::time_point;
    using Answered = std::function<void(ReclaimHandOffAnswer)>;

    struct Services {
        std::function<Time()> now;
        // Where the last dismissal is kept.
        UserDefaults defaults;
        // The cleanup of the application: while its session is busy or
        // updating its totals, a cleanup runs.
        const ReclaimActivity* activity = nullptr;
        // Brings the main window forward (nothing until the application sets it).
        std::function<void()> raiseMainWindow;
        // Plans app removals.
        const AppRemovalModel* removals = nullptr;

        static Services system();
    };

    static ReclaimHandOffOpener& shared();
    explicit ReclaimHandOffOpener(Services services);

    const ReclaimHandOffLedger& ledger() const { return ledger_; }
    void setRaiseMainWindow(std::function<void()> raise) { services_.raiseMainWindow = std::move(raise); }

    // Decides, rebuilds and opens; `answered` runs once on the main thread.
    void open(const ReclaimHandOffRequest& request, VelmoraAppState& state, std::stop_token stop,
              Answered answered);

    // A reclaim sheet closes with its session. A proposal closed without
    // running (no outcome, not busy, not updating its totals) starts the cool-down.
    void sheetClosed(const ReclaimSession& session);

    // The refusal that applies now, or none.
    std::optional<ReclaimHandOffRefusal> gateRefusal(const VelmoraAppState& state) const;
    // A sheet, a modal window or a registered modal popup is open.
    static bool anySheetOpen(const VelmoraAppState& state);

    // "No app with bundle id <id> in this scan."
    static std::string noAppText(const std::string& bundleId);

private:
    // `app`: the scan's application with the bundle id, looked up on the pool.
    void openAppRemoval(std::optional<AppRollup> app, const std::string& bundleId, const std::string& scanId,
                        VelmoraAppState& state, std::stop_token stop, Answered answered);
    void openPlan(ReclaimPlan plan, std::vector<ReclaimHandOffLeftOut> leftOut, VelmoraAppState& state,
                  const Answered& answered);
    void raise() const;

    Services services_;
    ReclaimHandOffCooldownStore cooldown_;
    ReclaimHandOffLedger ledger_;
};

}  // namespace velmora
