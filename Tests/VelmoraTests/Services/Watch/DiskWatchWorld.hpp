// A disk watch over a temporary index: a fake volume reader and wake signal,
// the state's delayed calls on a test clock, its worker pool, and the
// "Velmora watch: " lines it writes. The state is made the way the
// application makes it, with `DiskWatchController::make`.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "ChangeJournal/FileEventHistory.hpp"
#include "DelayedCallClock.hpp"
#include "DiskWatch/BoundedSizing.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "DiskWatch/VolumeReading.hpp"
#include "IndexStore/IndexStore.hpp"
#include "OwnRead.hpp"
#include "Platform/PowerSource.hpp"
#include "Platform/WakeSignal.hpp"
#include "RecordingNotificationCenter.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/WatchToastCenter.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

// A volume whose figures the test sets; reads may come from the workers.
class FakeVolumeReader final : public VolumeReading {
public:
    std::optional<VolumeReadout> read(const std::string&) const override {
        std::optional<VolumeReadout> readout;
        {
            std::lock_guard guard(lock_);
            ++reads_;
            readout = readout_;
        }
        if (onRead) onRead();
        return readout;
    }
    std::optional<std::uint64_t> currentEventId() const override {
        std::lock_guard guard(lock_);
        return eventId_;
    }

    void set(std::optional<VolumeReadout> readout) {
        std::lock_guard guard(lock_);
        readout_ = std::move(readout);
    }
    // Free space changes, the rest stays.
    void setAvailable(std::int64_t bytes) {
        std::lock_guard guard(lock_);
        if (readout_) readout_->availableImportant = readout_->availableRaw = bytes;
    }
    void setEventId(std::optional<std::uint64_t> id) {
        std::lock_guard guard(lock_);
        eventId_ = id;
    }
    int reads() const {
        std::lock_guard guard(lock_);
        return reads_;
    }

    // Runs inside every read (on the reading thread).
    std::function<void()> onRead;

    static VolumeReadout home(std::int64_t available = 400'000'000'000) {
        return VolumeReadout{"uuid-home", "home-volume", 1'000'000'000'000, available, available};
    }

private:
    mutable std::mutex lock_;
    mutable int reads_ = 0;
    std::optional<VolumeReadout> readout_ = home();
    std::optional<std::uint64_t> eventId_ = 41;
};

class FakeWakeSignal final : public WakeSignal {
public:
    void onWake(QObject*, std::function<void()> woke) override {
        ++subscriptions;
        if (onSubscribe) onSubscribe();
        woke_ = std::move(woke);
    }
    void wake() {
        if (woke_) woke_();
    }

    int subscriptions = 0;
    std::function<void()> onSubscribe;

private:
    std::function<void()> woke_;
};

struct DiskWatchWorld {
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    TestClock clock;
    // The toasts' dismissals run on the test clock.
    WatchToastCenter toasts{clock.schedule()};
    std::shared_ptr<RecordingNotificationCenter> notifications =
        std::make_shared<RecordingNotificationCenter>();
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    std::shared_ptr<FakeVolumeReader> reader = std::make_shared<FakeVolumeReader>();
    std::shared_ptr<FakeWakeSignal> wake = std::make_shared<FakeWakeSignal>();
    // The wake signal the watch gets (the fake above when none).
    std::shared_ptr<WakeSignal> wakeSignal;
    // The change journal and the live folder sizes of attributions (the
    // user's and the disk's when none).
    std::shared_ptr<FileEventHistory> journal;
    std::shared_ptr<const BoundedSizing> sizer;
    // The rules' power source (mains power when none) and live measuring clock.
    std::shared_ptr<PowerSource> power;
    std::function<Date()> measureClock;
    std::vector<std::string> logLines;
    // The watch's lines go to the application log, as in the program (else to logLines).
    bool appLog = false;
    std::vector<std::vector<std::string>> journalRoots;
    std::string buildVersion = "1.2.3";
    const PlatformWords* words = &PlatformWords::system();
    std::unique_ptr<VelmoraAppState> state;
    static constexpr Date base = Date{std::chrono::seconds{1'800'000'000}};

    explicit DiskWatchWorld(const std::function<void(DiskWatchWorld&)>& before = {}) {
        if (before) before(*this);
        AppStateEnvironment environment{
            files.defaults(), (dir.path() / "home").string(), &pool, [] {
                return std::optional<VolumeCapacity>(
                    VolumeCapacity{"Computer", 1'000'000'000'000, 400'000'000'000, std::nullopt});
            }};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        environment.schedule = clock.schedule();
        environment.addJournalRoots = [this](const std::vector<std::string>& roots) {
            journalRoots.push_back(roots);
        };
        environment.makeWatch = &DiskWatchController::make;
        auto& services = environment.watchServices;
        services.reader = reader;
        services.wake = wakeSignal ? wakeSignal : std::shared_ptr<WakeSignal>(wake);
        services.now = [this] { return now(); };
        services.buildVersion = buildVersion;
        if (!appLog) {
            services.log = [this](const std::string& line) { logLines.push_back(line); };
            services.noticeLog = [this](const std::string& line) { logLines.push_back(line); };
        }
        services.statusURL = statusURL();
        services.journal = journal;
        services.sizer = sizer;
        services.words = words;
        services.notifications = notifications;
        services.toasts = &toasts;
        services.power = power;
        services.measureClock = measureClock;
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
    }
    ~DiskWatchWorld() {
        if (state) state->stopWork(std::chrono::seconds(30));
        pool.waitForDone(30000);
    }

    DiskWatchController& watch() { return watchOf(*state); }
    Date now() const { return base + clock.now(); }
    std::filesystem::path home() const { return dir.path() / "home"; }
    std::filesystem::path statusURL() const { return dir.path() / "run" / "status.json"; }

    // Every piece of work started so far has ended and handed its result
    // back, also the work that those results started in turn.
    void settle() {
        for (int round = 0; round < 20; ++round) {
            pool.waitForDone(30000);
            QCoreApplication::sendPostedEvents();
        }
    }
    void advance(std::chrono::milliseconds by) {
        clock.advance(by);
        settle();
    }

    std::vector<VolumeSample> samples() const {
        return ownRead([&] { return DiskWatchStore::volumeSamples(*store, "uuid-home", distantPast()); });
    }
    std::vector<GrowthEvent> growthEvents() const {
        return ownRead([&] {
            return DiskWatchStore::growthEvents(*store, distantPast(), DiskWatchController::distantFuture,
                                                std::nullopt, WatchEventKind::growth);
        });
    }
    std::vector<VolumeSampleSource> sources() const {
        std::vector<VolumeSampleSource> out;
        for (const auto& sample : samples()) out.push_back(sample.source);
        return out;
    }
    bool logged(const std::string& prefix) const {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& line) { return line.starts_with(prefix); });
    }
};

}  // namespace velmora::test
