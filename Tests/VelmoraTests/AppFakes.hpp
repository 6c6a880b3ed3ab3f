// Stand-ins for the application's windows and a private defaults file, for
// the launch, boot and state suites.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Action/ReclaimPlan.hpp"
#include "Platform/UserDefaults.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/WatchWindowing.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

// Records what the application state and the windowing code tell their collaborators, so a test
// can check calls without real windows, a disk watch or Docker. The window, watch and Docker fakes
// share one pattern: an override raises a counter or keeps its newest argument, and public fields
// hold the answers a test wants back. The static make functions have the shape of factories that
// build a state's parts, and the of functions fetch the same object back from the state by a
// checked cast. Nothing here locks, so calls and checks belong on one thread.
class RecordingWindowHost : public WindowHost {
public:
    void showMainWindow() override {
        ++shown;
        visible = true;
        calls.emplace_back("show");
    }
    void hideAllWindows() override {
        ++hidden;
        visible = false;
        calls.emplace_back("hide");
    }
    void closeTrayPanel() override {
        ++panelClosed;
        calls.emplace_back("closePanel");
    }
    // Showing and hiding change only visible; minimised, frontmost and panelVisible keep whatever
    // the test assigned.
    bool hasVisibleMainWindow() const override { return visible || minimised; }
    bool isMainWindowFrontmost() const override { return frontmost; }
    bool isTrayPanelVisible() const override { return panelVisible; }
    void setOnTitledWindowClosing(std::function<void(bool)> handler) override {
        // Only stored: hiding does not call it, so a test plays a closing window by calling
        // closing itself.
        closing = std::move(handler);
    }
    std::function<void(bool)> closing;
    void keepMainWindowsHidden(std::function<bool()> hidden) override {
        // A second call replaces the predicate but still counts: two calls leave one keepHidden
        // and hiddenGuards at 2. showMainWindow does not consult it.
        keepHidden = std::move(hidden);
        ++hiddenGuards;
    }
    std::function<bool()> keepHidden;
    int hiddenGuards = 0;
    bool minimised = false;
    bool frontmost = false;
    bool panelVisible = false;

    int shown = 0;
    int hidden = 0;
    int panelClosed = 0;
    bool visible = false;
    // The window calls in their order.
    std::vector<std::string> calls;
};

// The disk watch of a state made with `DiskWatchController::make`.
inline DiskWatchController& watchOf(VelmoraAppState& state) {
    // The cast to a reference throws std::bad_cast if the state was made with another watch, such
    // as RecordingDiskWatch.
    return dynamic_cast<DiskWatchController&>(state.watch());
}

// A disk watch that keeps the newest of what the state tells it, with the counts.
class RecordingDiskWatch final : public DiskWatching {
public:
    // The parameters match the real factory's inputs but are dropped, so this watch holds no index
    // store.
    static std::unique_ptr<DiskWatching> make(std::shared_ptr<IndexStore>, DiskWatchServices) {
        return std::make_unique<RecordingDiskWatch>();
    }
    static RecordingDiskWatch& of(VelmoraAppState& state) {
        return dynamic_cast<RecordingDiskWatch&>(state.watch());
    }

    struct ScanEnded {
        std::optional<std::string> scanId;
        bool onDrive = false;
        bool operator==(const ScanEnded&) const = default;
    };

    void start(VelmoraAppState&) override { started_ = true; }
    bool started() const override { return started_; }
    void scanEnded(std::optional<std::string> scanId, bool onDrive) override {
        lastEndedScan = ScanEnded{std::move(scanId), onDrive};
        ++endedScanCount;
    }
    void rulesIndexChanged() override { ++rulesIndexChanges; }
    void writeAgentStatus(std::chrono::seconds after) override {
        // Keeps the delay without waiting for it or writing a status.
        lastAgentStatusDelay = after;
        ++agentStatusWrites;
    }
    void bridgedScanStarting() override {}
    void bridgedScanStartAnswered(const std::optional<std::string>&) override {}
    void bridgedScanEnded(const std::string&) override {}
    bool runsBridgedScan(const std::string&) const override { return false; }
    void saveCursor() override { ++cursorsSaved; }
    void scanFinished(const ScanWorkflowResult&) override { ++finishedScans; }
    int finishedScans = 0;

    // Empty until the first scanEnded, which differs from a ScanEnded whose scanId is empty: that
    // one was reported, without an id.
    std::optional<ScanEnded> lastEndedScan;
    std::int64_t endedScanCount = 0;
    std::int64_t rulesIndexChanges = 0;
    std::optional<std::chrono::seconds> lastAgentStatusDelay;
    std::int64_t agentStatusWrites = 0;
    int cursorsSaved = 0;

private:
    bool started_ = false;
};

// A Docker panel that counts what the state and the reclaim sheet tell it.
class RecordingDocker final : public DockerReclaimWatching {
public:
    static std::unique_ptr<DockerReclaimWatching> make(VelmoraAppState&) {
        return std::make_unique<RecordingDocker>();
    }
    static RecordingDocker& of(VelmoraAppState& state) {
        return dynamic_cast<RecordingDocker&>(state.docker());
    }

    void reclaimWillRun(const ReclaimPlan& plan) override {
        ++reclaimsWillRun;
        lastPlanId = plan.id;
    }
    void reclaimFinished(VelmoraAppState&, Done done) override {
        ++reclaimsFinished;
        // Runs before reclaimFinished returns and after the count is raised, so the callback
        // already sees the new value; an empty callback is skipped.
        if (done) done();
    }
    // Both answers come from refusal, so they cannot disagree: setting a sentence withdraws the
    // prunes and refuses every plan with it.
    bool offersPrunes() const override { return !refusal; }
    std::optional<std::string> pruneRefusal(const ReclaimPlan&) const override { return refusal; }

    // The sentence of an engine that is not running; none while it runs.
    std::optional<std::string> refusal;
    int reclaimsWillRun = 0;
    int reclaimsFinished = 0;
    std::string lastPlanId;
};

// A defaults file of its own in a temporary folder.
class TempDefaults {
public:
    TempDefaults() : defaults_(dir_.path() / "defaults.json") {}
    const UserDefaults& defaults() const { return defaults_; }
    void set(const std::string& key, const nlohmann::json& value) const { defaults_.set(key, value); }

private:
    // Must stay declared before defaults_: members are built in this order, so the folder exists
    // when the file path is made from it, and it outlives defaults_ on destruction.
    TempDir dir_;
    UserDefaults defaults_;
};

}  // namespace velmora::test
