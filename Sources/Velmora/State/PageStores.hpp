// The per-scan caches and page models the application state owns: the
// storage-map and time-range stores (their own files), and at its least
// until its panel lands the Docker panel model.
#pragma once

#include <memory>
#include <string>

#include "Action/ReclaimPlan.hpp"
#include "State/StorageMapStore.hpp"
#include "State/TimeRangeStore.hpp"

namespace velmora {

// The Docker panel's model for one home folder.
class DockerPanelModel {
public:
    explicit DockerPanelModel(std::string home) : home_(std::move(home)) {}
    const std::string& home() const { return home_; }
    // A reclaim ended: the panel measures again (counted until the panel lands).
    void reclaimFinished() { ++reclaimsFinished_; }
    int reclaimsFinished() const { return reclaimsFinished_; }
    // A reclaim step of the plan is about to run: the panel takes its
    // baseline of Docker's disk image (counted until the panel lands).
    void reclaimWillRun(const ReclaimPlan& plan) {
        ++reclaimsWillRun_;
        lastPlanId_ = plan.id;
    }
    int reclaimsWillRun() const { return reclaimsWillRun_; }
    const std::string& lastPlanId() const { return lastPlanId_; }

private:
    std::string home_;
    int reclaimsFinished_ = 0;
    int reclaimsWillRun_ = 0;
    std::string lastPlanId_;
};

}  // namespace velmora
