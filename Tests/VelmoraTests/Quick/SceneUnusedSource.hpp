// The unused items a view scene shows: the index's stored items and the
// unused engine until a scene is set, then the scene's items and run for
// every load, and a refresh that changes nothing. Loads run on the state's
// worker pool, so the scene is held under a lock.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "State/UnusedRefreshing.hpp"

namespace velmora::test {

class SceneUnusedSource final : public UnusedRefreshing {
public:
    explicit SceneUnusedSource(std::shared_ptr<UnusedRefreshing> real) : real_(std::move(real)) {}

    void setScene(Result scene) {
        const std::lock_guard guard(lock_);
        scene_ = std::move(scene);
    }

    Result load(const std::string& scanId) override {
        {
            const std::lock_guard guard(lock_);
            if (scene_) return *scene_;
        }
        return real_->load(scanId);
    }

    void refresh(const std::string& scanId, const OnCollector& onCollector, const OnPartial& onPartial,
                 std::stop_token stop) override {
        {
            const std::lock_guard guard(lock_);
            if (scene_) return;
        }
        real_->refresh(scanId, onCollector, onPartial, stop);
    }

private:
    std::shared_ptr<UnusedRefreshing> real_;
    std::mutex lock_;
    std::optional<Result> scene_;
};

}  // namespace velmora::test
