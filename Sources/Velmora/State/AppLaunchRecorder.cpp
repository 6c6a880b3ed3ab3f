// The application launch recorder over the workspace and its serial queue.
#include "State/AppLaunchRecorder.hpp"

#include <QRunnable>
#include <QThreadPool>

#include "IndexStore/IndexStore.hpp"
#include "Unused/UnusedStore.hpp"

namespace velmora {

// The queue and what a batch needs; shared with the launch handler, which
// holds it weakly so that a report after the release writes nothing.
class AppLaunchRecorder::Queue {
public:
    Queue(std::shared_ptr<IndexStore> store, Clock now) : store_(std::move(store)), now_(std::move(now)) {
        pool_.setMaxThreadCount(1);
        pool_.setObjectName("velmora.launch-recorder");
    }
    ~Queue() { pool_.waitForDone(); }

    void record(const std::vector<Launch>& launches) {
        if (launches.empty()) return;
        const auto at = now_();
        // The job holds the store and its launches, not the recorder.
        pool_.start([store = store_, launches, at] {
            for (const auto& launch : launches) {
                try {
                    UnusedStore::recordAppLaunch(*store, launch.bundleId, launch.path, at);
                } catch (const std::exception&) {
                    // Skipped: the next launch is written all the same.
                }
            }
        });
    }

    bool waitForWrites(int milliseconds) { return pool_.waitForDone(milliseconds); }

private:
    std::shared_ptr<IndexStore> store_;
    Clock now_;
    QThreadPool pool_;
};

AppLaunchRecorder::AppLaunchRecorder(std::shared_ptr<IndexStore> store, std::shared_ptr<AppWorkspace> workspace,
                                     Clock now)
    : queue_(std::make_shared<Queue>(std::move(store), std::move(now))), workspace_(std::move(workspace)) {}

AppLaunchRecorder::~AppLaunchRecorder() {
    // Unregistered before the queue goes: no report reaches it afterwards.
    observer_.reset();
    queue_.reset();
}

std::optional<AppLaunchRecorder::Launch> AppLaunchRecorder::launch(const AppWorkspace::Application& application) {
    if (!application.bundleId) return std::nullopt;
    return Launch{*application.bundleId, application.bundlePath};
}

void AppLaunchRecorder::start() {
    if (observer_) return;
    std::vector<Launch> running;
    for (const auto& application : workspace_->runningApplications()) {
        if (auto found = launch(application)) running.push_back(std::move(*found));
    }
    record(running);
    std::weak_ptr<Queue> weak = queue_;
    observer_ = workspace_->observeLaunches([weak](const AppWorkspace::Application& application) {
        const auto found = launch(application);
        if (!found) return;
        if (const auto queue = weak.lock()) queue->record({*found});
    });
}

void AppLaunchRecorder::record(const std::vector<Launch>& launches) {
    if (queue_) queue_->record(launches);
}

bool AppLaunchRecorder::waitForWrites(int milliseconds) { return !queue_ || queue_->waitForWrites(milliseconds); }

}  // namespace velmora
