// What the application state and the reclaim sheet tell the Docker panel's
// model about reclaims. The model lives above the state (Features/DevCaches)
// and implements this; the application hands the state its maker at
// start-up, so neither the state nor the sheet includes the page. Main thread
// only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velmora {

class DockerPanelModel;
struct ReclaimPlan;
class VelmoraAppState;

class DockerReclaimWatching {
public:
    using Done = std::function<void()>;

    virtual ~DockerReclaimWatching() = default;

    // A plan is about to run, or to run again: with Docker's item in it the
    // disk image's size is taken as the baseline of the follow-up.
    virtual void reclaimWillRun(const ReclaimPlan& plan) = 0;
    // Whether Docker's prunes are offered: false while Docker Desktop's
    // socket is missing, or once the last check found its engine not
    // running, or no docker command that starts.
    virtual bool offersPrunes() const { return true; }
    // Why the plan cannot run now: a sentence when it holds Docker's items
    // and none of Docker's prunes can run (as for offersPrunes); none while
    // they are offered, and for other plans.
    virtual std::optional<std::string> pruneRefusal(const ReclaimPlan& plan) const;
    // A reclaim changed the index and the state reloaded: `done` runs once the
    // follow-up of Docker's disk image has started (at once without one).
    virtual void reclaimFinished(VelmoraAppState& state, Done done) = 0;

    // The Docker panel's model itself, for the panel's view; none for one
    // that follows nothing.
    virtual DockerPanelModel* panel() { return nullptr; }

    // One that follows nothing, for a state made without the panel.
    static std::unique_ptr<DockerReclaimWatching> idle();
};

}  // namespace velmora
