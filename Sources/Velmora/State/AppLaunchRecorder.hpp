// Records which applications the user runs into the index's app_launches
// table, for the unused detection's "not launched" evidence: every
// application running when the recorder starts, then every launch the
// workspace reports. Applications without a bundle id are never recorded.
//
// Threading: created, started and released on the main thread; launches may
// be reported on any thread. Writes run on the recorder's own queue, one
// batch after another in submission order, never on the main thread; a
// failed write is skipped and the batch goes on. Releasing the recorder
// unregisters it first (later reports write nothing), then waits for the
// batches already queued.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AppWorkspace.hpp"

namespace velmora {

class IndexStore;

class AppLaunchRecorder {
public:
    struct Launch {
        std::string bundleId;
        std::optional<std::string> path;
        bool operator==(const Launch&) const = default;
    };
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit AppLaunchRecorder(std::shared_ptr<IndexStore> store,
                               std::shared_ptr<AppWorkspace> workspace = AppWorkspace::system(),
                               Clock now = &std::chrono::system_clock::now);
    ~AppLaunchRecorder();
    AppLaunchRecorder(const AppLaunchRecorder&) = delete;
    AppLaunchRecorder& operator=(const AppLaunchRecorder&) = delete;

    // Records the running applications and follows launches; later calls do nothing.
    void start();
    bool started() const { return observer_ != nullptr; }
    // Queues one batch, stamped once with the current time; an empty list queues nothing.
    void record(const std::vector<Launch>& launches);
    // The launch of an application, or none without a bundle id.
    static std::optional<Launch> launch(const AppWorkspace::Application& application);
    // Waits until the queued batches are written (tests).
    bool waitForWrites(int milliseconds);

private:
    class Queue;
    std::shared_ptr<Queue> queue_;
    std::shared_ptr<AppWorkspace> workspace_;
    std::unique_ptr<AppWorkspace::Observation> observer_;
};

}  // namespace velmora
