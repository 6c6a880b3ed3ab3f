// An update framework for tests: configured unless told otherwise, counting
// the controllers it makes and the checks they start (each also told to
// `checked` as "check" or "interactive", when set), with a setting that can
// refuse changes, and events sent to the forwarder from another thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Services/Update/UpdateFramework.hpp"
#include "Services/Update/UpdaterEventForwarder.hpp"

namespace velmora::test {

class FakeUpdateFramework final : public UpdateFramework {
public:
    struct State {
        bool automatic = true;
        bool refusesAutomaticChange = false;
        std::optional<Date> lastCheck;
        bool inProgress = false;
        bool canCheck = true;
        int silentChecks = 0;
        int interactiveChecks = 0;
        std::function<void()> canCheckChanged;
        std::function<void(const char*)> checked;
    };

    class FakeController final : public Controller {
    public:
        explicit FakeController(std::shared_ptr<State> state) : state_(std::move(state)) {}
        bool automaticallyDownloads() const override { return state_->automatic; }
        void setAutomaticallyDownloads(bool value) override {
            if (!state_->refusesAutomaticChange) state_->automatic = value;
        }
        std::optional<Date> lastCheck() const override { return state_->lastCheck; }
        bool sessionInProgress() const override { return state_->inProgress; }
        bool canCheckForUpdates() const override { return state_->canCheck; }
        std::shared_ptr<void> observeCanCheck(std::function<void()> changed) override {
            state_->canCheckChanged = changed;
            std::thread(changed).join();
            auto state = state_;
            return std::shared_ptr<void>(nullptr, [state](void*) { state->canCheckChanged = {}; });
        }
        void checkInBackground() override {
            ++state_->silentChecks;
            if (state_->checked) state_->checked("check");
        }
        void checkForUpdates() override {
            ++state_->interactiveChecks;
            if (state_->checked) state_->checked("interactive");
        }

    private:
        std::shared_ptr<State> state_;
    };

    static constexpr const char* domain = "FakeUpdateFrameworkErrorDomain";

    bool isConfigured() const override { return configured; }
    std::string errorDomain() const override { return domain; }
    std::unique_ptr<Controller> startController(UpdaterEventForwarder& forwarder) override {
        ++controllersMade;
        events = &forwarder;
        return std::make_unique<FakeController>(state);
    }

    // Runs `call` on a thread of the framework's and waits for it.
    static void onItsThread(const std::function<void()>& call) { std::thread(call).join(); }
    // The can-check flag changes on the framework's thread.
    void setCanCheck(bool value) {
        state->canCheck = value;
        if (state->canCheckChanged) onItsThread(state->canCheckChanged);
    }

    bool configured = true;
    int controllersMade = 0;
    UpdaterEventForwarder* events = nullptr;
    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace velmora::test
