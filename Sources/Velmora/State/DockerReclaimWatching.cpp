// The idle Docker follower.
#include "State/DockerReclaimWatching.hpp"

namespace velmora {

namespace {

class IdleDockerWatching final : public DockerReclaimWatching {
public:
    void reclaimWillRun(const ReclaimPlan&) override {}
    void reclaimFinished(VelmoraAppState&, Done done) override {
        // With no follow-up to start, `done` runs before this call returns; the test skips an
        // empty function, whose call would throw std::bad_function_call.
        if (done) done();
    }
};

}  // namespace

std::optional<std::string> DockerReclaimWatching::pruneRefusal(const ReclaimPlan&) const {
    return std::nullopt;
}

std::unique_ptr<DockerReclaimWatching> DockerReclaimWatching::idle() {
    return std::make_unique<IdleDockerWatching>();
}

}  // namespace velmora
