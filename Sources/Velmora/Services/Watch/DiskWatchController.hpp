// The application's disk-watch service: one object on the main thread that
// samples the free space of the home folder's volume (at the start, 20 s
// after each wake, every 15 minutes and at the end of every scan the
// application runs, its own and those it runs for agents), hands each sample
// to the core's watch rules with the quiet tail around scans, rewrites the
// agent status file, and publishes what the views show. It owns the
// notification poster, the login item and the watch rules for the whole run
// and holds the application state weakly.
//
// Threading: everything here runs on the main thread; index work runs on the
// state's worker pool and comes back as queued calls, and the waits (the
// 0.2 s poll of a waiting sample, the 20 s after a wake, the 15-minute timer)
// run on the state's schedule. Samples never overlap: `sampling` is set from
// the moment one is taken until it is handled. The only index write on the
// main thread is the cursor saved at quit.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "DiskWatch/DiskForecast.hpp"
#include "DiskWatch/DiskWatchSettings.hpp"
#include "DiskWatch/GrowthAttribution.hpp"
#include "DiskWatch/GrowthEvent.hpp"
#include "DiskWatch/VolumeSample.hpp"
#include "DiskWatch/VolumeSampleSource.hpp"
#include "DiskWatch/WatchDelivery.hpp"
#include "DiskWatch/WatchEvaluation.hpp"
#include "Model/Date.hpp"
#include "State/DelayedCall.hpp"
#include "State/DiskWatchServices.hpp"
#include "State/DiskWatching.hpp"

namespace velmora {

class IndexStore;
class LoginItemManager;
class UnusedProcessRunning;
class NotificationPoster;
class VelmoraAppState;
class WatchRulesModel;

class DiskWatchController final : public QObject, public DiskWatching {
    Q_OBJECT
    Q_PROPERTY(int thresholdEditRequest READ thresholdEditRequest WRITE setThresholdEditRequest NOTIFY
                   thresholdEditRequestChanged)
    Q_PROPERTY(QVariantMap settings READ settingsMap NOTIFY settingsChanged)
    Q_PROPERTY(QString volumeName READ volumeNameText NOTIFY volumeNameChanged)
    Q_PROPERTY(QVariantList usedSeries READ usedSeriesList NOTIFY usedSeriesChanged)
    Q_PROPERTY(QVariantList daySeries READ daySeriesList NOTIFY daySeriesChanged)

public:
    using Done = std::function<void()>;

    // One point of a used-space series: when, and total minus free then.
    struct UsedPoint {
        Date date{};
        std::int64_t used = 0;
        bool operator==(const UsedPoint&) const = default;
    };

    // How long the quiet tail lasts after the last scan ended.
    static constexpr std::chrono::seconds quietTail{300};
    static constexpr std::chrono::milliseconds samplingPoll{200};
    static constexpr std::chrono::seconds wakeDelay{20};
    static constexpr std::chrono::seconds timerInterval{900};
    // "No end yet" of the quiet tail while a scan starts or runs.
    static constexpr Date distantFuture{std::chrono::seconds{64'092'211'200}};

    DiskWatchController(std::shared_ptr<IndexStore> store, DiskWatchServices services,
                        QObject* parent = nullptr);
    ~DiskWatchController() override;

    // The maker the application hands its state.
    static std::unique_ptr<DiskWatching> make(std::shared_ptr<IndexStore> store, DiskWatchServices services);
    // The state's watch when it is this service.
    static DiskWatchController* of(VelmoraAppState& state);

    // Observed: each notifies only when the value written differs.
    int thresholdEditRequest() const { return thresholdEditRequest_; }
    void setThresholdEditRequest(int value);
    const DiskWatchSettings& settings() const { return settings_; }
    void setSettings(const DiskWatchSettings& value);
    // Published and saved to the defaults only when it differs.
    void storeSettings(const DiskWatchSettings& value);
    const std::optional<VolumeSample>& latestSample() const { return latestSample_; }
    void setLatestSample(std::optional<VolumeSample> value);
    const std::vector<UsedPoint>& usedSeries() const { return usedSeries_; }
    void setUsedSeries(std::vector<UsedPoint> value);
    const std::vector<UsedPoint>& daySeries() const { return daySeries_; }
    void setDaySeries(std::vector<UsedPoint> value);
    const std::optional<std::int64_t>& dayDelta() const { return dayDelta_; }
    void setDayDelta(std::optional<std::int64_t> value);
    const std::optional<DiskForecast>& forecast() const { return forecast_; }
    void setForecast(std::optional<DiskForecast> value);
    const std::vector<GrowthEvent>& openEvents() const { return openEvents_; }
    void setOpenEvents(std::vector<GrowthEvent> value);
    const std::optional<GrowthEvent>& lastEvent() const { return lastEvent_; }
    void setLastEvent(std::optional<GrowthEvent> value);
    const std::string& volumeName() const { return volumeName_; }
    void setVolumeName(std::string value);

    NotificationPoster& poster() { return *poster_; }
    LoginItemManager& loginItem() { return *loginItem_; }
    // A login item in another place (tests); before the start.
    void useLoginItem(std::unique_ptr<LoginItemManager> item);
    WatchRulesModel& rules() { return *rules_; }
    const DiskWatchServices& services() const { return services_; }
    VelmoraAppState* state() const;
    // The watch's clock.
    Date now() const { return services_.now(); }

    // Once: wires the collaborators, reads the volume's name, starts the wake
    // and timer samples and takes the launch sample.
    void start(VelmoraAppState& state) override;
    bool started() const override { return started_; }
    // A notice's "Rescan": the loaded scan's roots on the home volume, else the Quick Scan roots.
    void rescan();
    void saveCursor() override;
    DiskWatchController* controller() override { return this; }

    // Takes, records and handles one sample; `done` runs when it is over (also
    // when it was dropped because the index is being compacted).
    void sample(VolumeSampleSource source, std::optional<std::string> scanId, Done done = {});
    bool sampling() const { return sampling_; }
    // The end of the quiet tail, none before the first scan of the run.
    std::optional<Date> scanQuietUntil() const;
    std::optional<Date> lastScanEndedAt() const { return lastScanEndedAt_; }

    void scanEnded(std::optional<std::string> scanId, bool onDrive) override;
    // Its notice, when the user is not looking.
    void scanFinished(const ScanWorkflowResult& result) override;

    // Background watching through the login item: stored on, then off again
    // when the login item cannot be registered; off unregisters it.
    // Notifications on (once the service was asked who it is) or off; stored
    // only when that changes the settings.
    void setNotifications(bool on);
    void setBackground(bool on);
    void rulesIndexChanged() override;
    void writeAgentStatus(std::chrono::seconds after) override;

    // Start calls of bridged scans not answered yet, scans answered as
    // running, and scans that ended before their answer.
    int bridgedScanStarts = 0;
    std::set<std::string> bridgedScans;
    std::set<std::string> endedBridgedScans;
    void bridgedScanStarting() override;
    // One answer fewer is pending; a scan that ended before its answer came
    // back is done, not running.
    void bridgedScanStartAnswered(const std::optional<std::string>& scanId) override;
    // An agent's scan ended: it leaves the running scans, or, while a start is
    // unanswered, is kept as ended before its answer; then the after-scan work.
    void bridgedScanEnded(const std::string& scanId) override;
    bool runsBridgedScan(const std::string& scanId) const override { return bridgedScans.contains(scanId); }

    // The used bytes gained since `since` (negative when space was freed);
    // none with fewer than two samples at different times.
    void usedChange(Date since, std::function<void(std::optional<std::int64_t>)> then);

    // What a recorded sample hands on: every open growth event still waiting
    // for its attribution is attributed, one after the other, then each due
    // notice is posted naming the event's largest folder.
    void handle(const WatchEvaluation& evaluation, Done done);
    // Attributes one growth event off the main thread and stores the
    // attribution and, with a scan to compare with, its explanation; an event
    // already being attributed is skipped.
    void attribute(const GrowthEvent& event, Done done);
    bool isAttributing(std::int64_t eventId) const { return attributing_.contains(eventId); }
    // Reloads the published series, forecast and events from the index.
    void refresh(Done done = {});
    // What a refresh reads: the newest sample of any volume, that volume's
    // samples of the 30 days before it, its open events and its last event of
    // the 730 days before it. A failed read counts as nothing read.
    struct SeriesRead {
        std::optional<VolumeSample> latest;
        std::vector<VolumeSample> samples;
        std::vector<GrowthEvent> openEvents;
        std::optional<GrowthEvent> lastEvent;
    };
    static SeriesRead readSeries(IndexStore& store);
    // Deletes old watch history after a scan.
    void prune(Done done = {});
    // A notice's event opens in Time Range, acknowledged; without an id only
    // the page and the window.
    void openEvent(std::optional<std::int64_t> eventId);

    // The count of local Time Machine snapshots that `tmutil` lists (none
    // when it cannot run or fails). Blocks while the tool runs.
    static std::optional<std::int64_t> localSnapshotCount(const UnusedProcessRunning& runner);
    // This system's count: Linux keeps no local snapshots, so none, and no
    // child is started.
    static std::optional<std::int64_t> localSnapshotCount();
    // The scan the application shows by default; none without one or when
    // the index cannot be read.
    static std::optional<std::string> defaultScanId(IndexStore& store, const std::string& home);
    // The stored form of the growth explanation of an attribution; none
    // without rows or when it cannot be explained or encoded.
    static std::optional<std::string> explanationJSON(IndexStore& store, const std::string& scanId,
                                                      const GrowthEvent& event,
                                                      const GrowthAttribution& attribution,
                                                      std::optional<std::int64_t> snapshots,
                                                      const std::string& home);
    // Chart-sized: one point per bucket (its newest sample), at most
    // maxPoints + 1 points, the newest sample always last.
    static std::vector<UsedPoint> downsample(const std::vector<VolumeSample>& samples, std::size_t maxPoints);
    // The used bytes gained over the 24 hours before the last sample; none
    // without an earlier sample in that window.
    static std::optional<std::int64_t> dayDelta(const std::vector<VolumeSample>& samples);

    // For QML.
    QVariantMap settingsMap() const;
    QString volumeNameText() const { return QString::fromStdString(volumeName_); }
    QVariantList usedSeriesList() const { return pointList(usedSeries_); }
    QVariantList daySeriesList() const { return pointList(daySeries_); }

Q_SIGNALS:
    void thresholdEditRequestChanged();
    void settingsChanged();
    void latestSampleChanged();
    void usedSeriesChanged();
    void daySeriesChanged();
    void dayDeltaChanged();
    void forecastChanged();
    void openEventsChanged();
    void lastEventChanged();
    void volumeNameChanged();

private:
    // One sample once no other runs: the 0.2 s poll of a waiting sample.
    void takeWhenFree(VolumeSampleSource source, std::optional<std::string> scanId, Done done);
    void finishSample(VolumeSampleSource source, Done done);
    // The after-scan work: the sample, the rule readings of the scan, pruning.
    void afterScan(const std::optional<std::string>& sampleScanId, bool readsRules,
                   const std::optional<std::string>& rulesScanId);
    void rulesAfterScan(const std::optional<std::string>& scanId, Done done);
    void wireCallbacks();
    // The events from `next` on, one after the other.
    void attributeEach(std::vector<GrowthEvent> events, std::size_t next, Done done);
    // The notices from `next` on, each with its event's top folder.
    void postEach(std::vector<WatchDelivery> deliveries, std::size_t next,
                  std::optional<DiskForecast> forecast, Done done);
    // A notice the notification service did not show counts as not given.
    void withdrawNotice(const WatchDelivery& delivery);
    // The forecast of the last 14 days of the newest sample's volume.
    void storedForecast(std::function<void(std::optional<DiskForecast>)> then);
    // The path of the event's largest attributed folder.
    void topAttributedPath(std::int64_t eventId, std::function<void(std::optional<std::string>)> then);
    void scheduleTimer();
    // Runs the call after the delay on the schedule, keeping its handle until then.
    void after(std::chrono::milliseconds delay, std::function<void()> call);
    static QVariantList pointList(const std::vector<UsedPoint>& points);

    std::shared_ptr<IndexStore> store_;
    DiskWatchServices services_;
    int thresholdEditRequest_ = 0;
    DiskWatchSettings settings_;
    std::optional<VolumeSample> latestSample_;
    std::vector<UsedPoint> usedSeries_;
    std::vector<UsedPoint> daySeries_;
    std::optional<std::int64_t> dayDelta_;
    std::optional<DiskForecast> forecast_;
    std::vector<GrowthEvent> openEvents_;
    std::optional<GrowthEvent> lastEvent_;
    std::string volumeName_;
    std::unique_ptr<NotificationPoster> poster_;
    std::unique_ptr<LoginItemManager> loginItem_;
    std::unique_ptr<WatchRulesModel> rules_;
    QPointer<VelmoraAppState> state_;
    bool started_ = false;
    std::optional<Date> lastScanEndedAt_;
    std::set<std::int64_t> attributing_;
    bool sampling_ = false;
    // Delayed calls that have not run yet, by a number of their own.
    std::map<std::uint64_t, std::shared_ptr<DelayedCall>> pending_;
    std::uint64_t nextPending_ = 0;
};

}  // namespace velmora
