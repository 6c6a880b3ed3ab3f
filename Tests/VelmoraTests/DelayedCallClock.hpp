// Delayed calls on a clock the test moves: a schedule for the state and the
// shell that runs each call once the clock passes its time, unless its handle
// was destroyed first.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "State/DelayedCall.hpp"

namespace velmora::test {

class TestClock {
public:
    struct Pending {
        std::chrono::milliseconds at;
        std::function<void()> call;
        bool alive = true;
    };
    class Handle final : public DelayedCall {
    public:
        explicit Handle(std::shared_ptr<Pending> pending) : pending_(std::move(pending)) {}
        ~Handle() override { pending_->alive = false; }

    private:
        std::shared_ptr<Pending> pending_;
    };

    DelayedCall::Schedule schedule() {
        return [this](std::chrono::milliseconds delay, std::function<void()> call) -> std::unique_ptr<DelayedCall> {
            auto pending = std::make_shared<Pending>(Pending{now_ + delay, std::move(call)});
            pending_.push_back(pending);
            return std::make_unique<Handle>(pending);
        };
    }

    std::chrono::milliseconds now() const { return now_; }

    void advance(std::chrono::milliseconds by) {
        now_ += by;
        // Calls scheduled while advancing run on a later advance.
        const auto due = pending_;
        for (const auto& pending : due) {
            if (pending->alive && pending->at <= now_) {
                pending->alive = false;
                pending->call();
            }
        }
    }

    // How many calls are still waiting.
    std::size_t alive() const {
        return static_cast<std::size_t>(
            std::count_if(pending_.begin(), pending_.end(), [](const auto& pending) { return pending->alive; }));
    }

private:
    std::chrono::milliseconds now_{0};
    std::vector<std::shared_ptr<Pending>> pending_;
};

}  // namespace velmora::test
