// The disk watch's state, start-up, sampling and after-scan work.
#include "Services/Watch/DiskWatchController.hpp"

#include <algorithm>
#include <exception>

#include <QMetaObject>

#include "Agents/AgentStatusFile.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "DiskWatch/SystemVolumeReader.hpp"
#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/HomeFolder.hpp"
#include "Services/Watch/DiskWatchScans.hpp"
#include "Services/Watch/LoginItemManager.hpp"
#include "Services/Watch/MenuBarLifecycle.hpp"
#include "Services/Watch/NotificationPoster.hpp"
#include "Services/Watch/WatchRuleReview.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "Services/Watch/WatchToastCenter.hpp"
#include "Services/Watch/WatchWindowing.hpp"
#include "State/AppVersionNote.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"
#include "State/VolumeCardFigures.hpp"
#include "Volumes/DriveScanPolicy.hpp"
#include "Volumes/ScanDriveResolver.hpp"

namespace velmora {

namespace {

// What a sample's worker gives back: the evaluation, or why there is none.
struct Recorded {
    // Both fields stay empty when there is no reader or no sample could be taken, which is not
    // logged; failure is set only when recording threw.
    std::optional<WatchEvaluation> evaluation;
    std::optional<std::string> failure;
};

}  // namespace

// Fills the gaps in services_ before building what depends on them: the poster needs the toasts
// and the log, the rules need the defaults and the clock, and the fallback title needs the words.
// The schedule and the pool get no fallback here, so the caller has to supply them.
DiskWatchController::DiskWatchController(std::shared_ptr<IndexStore> store, DiskWatchServices services,
                                         QObject* parent)
    : QObject(parent),
      store_(std::move(store)),
      services_(std::move(services)),
      loginItem_(std::make_unique<LoginItemManager>()) {
    // What the state leaves empty when it is made without one (tests).
    if (!services_.defaults) services_.defaults = UserDefaults::standard();
    if (!services_.now) {
        // Cut to microseconds because system_clock ticks finer on some platforms, and chrono has
        // no implicit conversion to a coarser unit.
        services_.now = [] {
            return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
        };
    }
    if (!services_.log) services_.log = [](const std::string&) {};
    if (services_.toasts == nullptr) services_.toasts = &WatchToastCenter::shared();
    poster_ = std::make_unique<NotificationPoster>(services_.notifications, *services_.toasts,
                                                   services_.noticeLog, services_.log);
    // The lambdas may hold a plain this: rules_ is declared after services_, so it is destroyed
    // first, while the services it calls still exist.
    rules_ = std::make_unique<WatchRulesModel>(
        WatchRulesModel::World{*services_.defaults, [this] { return now(); },
                               [this](std::chrono::milliseconds delay, std::function<void()> call) {
                                   return services_.schedule(delay, std::move(call));
                               },
                               services_.pool, store_, services_.power, services_.measureClock});
    if (services_.home.empty()) services_.home = HomeFolder::path();
    if (services_.words == nullptr) services_.words = &PlatformWords::system();
    // The volume's total turns the legacy low-space keys into the floor; an
    // unreadable volume leaves them for a later run.
    std::optional<VolumeReadout> readout;
    if (services_.reader) readout = services_.reader->read(SystemVolumeReader::watchedPath());
    std::optional<std::int64_t> total;
    if (readout) {
        total = readout->totalBytes;
        // Has to run before load below, which reads the same defaults and so picks up the migrated
        // floor in this run.
        DiskWatchSettings::migrateLegacyFloor(*services_.defaults, readout->totalBytes);
    }
    settings_ = DiskWatchSettings::load(*services_.defaults, total);
    volumeName_ = VolumeCardFigures::fallbackTitle(*services_.words);
}

// Defined here because the unique_ptr members point to types the header only declares, and
// deleting them needs the complete types.
DiskWatchController::~DiskWatchController() = default;

std::unique_ptr<DiskWatching> DiskWatchController::make(std::shared_ptr<IndexStore> store,
                                                        DiskWatchServices services) {
    // Made without a Qt parent: the unique_ptr is the owner, and a parent would delete the object
    // too.
    return std::make_unique<DiskWatchController>(std::move(store), std::move(services));
}

VelmoraAppState* DiskWatchController::state() const {
    // Null before start, and null again once the application state is destroyed, because QPointer
    // clears itself.
    return state_.data();
}

DiskWatchController* DiskWatchController::of(VelmoraAppState& state) {
    return state.watch().controller();
}

// The member is written before the signal goes out, so a directly connected slot already reads the
// new value. Type needs an operator==, and it must not contain a bare comma, which would split it
// into two macro arguments.
#define VELMORA_WATCH_SETTER(Setter, Type, member, signal) \
    void DiskWatchController::Setter(Type value) {         \
        if (value == member) return;                       \
        member = std::move(value);                         \
        Q_EMIT signal();                                   \
    }

VELMORA_WATCH_SETTER(setThresholdEditRequest, int, thresholdEditRequest_, thresholdEditRequestChanged)
VELMORA_WATCH_SETTER(setLatestSample, std::optional<VolumeSample>, latestSample_, latestSampleChanged)
VELMORA_WATCH_SETTER(setUsedSeries, std::vector<UsedPoint>, usedSeries_, usedSeriesChanged)
VELMORA_WATCH_SETTER(setDaySeries, std::vector<UsedPoint>, daySeries_, daySeriesChanged)
VELMORA_WATCH_SETTER(setDayDelta, std::optional<std::int64_t>, dayDelta_, dayDeltaChanged)
VELMORA_WATCH_SETTER(setForecast, std::optional<DiskForecast>, forecast_, forecastChanged)
VELMORA_WATCH_SETTER(setOpenEvents, std::vector<GrowthEvent>, openEvents_, openEventsChanged)
VELMORA_WATCH_SETTER(setLastEvent, std::optional<GrowthEvent>, lastEvent_, lastEventChanged)
VELMORA_WATCH_SETTER(setVolumeName, std::string, volumeName_, volumeNameChanged)

#undef VELMORA_WATCH_SETTER

void DiskWatchController::setSettings(const DiskWatchSettings& value) {
    if (value == settings_) return;
    settings_ = value;
    Q_EMIT settingsChanged();
}

void DiskWatchController::storeSettings(const DiskWatchSettings& value) {
    // Compared before setSettings, because afterwards settings_ equals the value and the
    // difference that calls for a save can no longer be seen.
    if (value == settings_) return;
    setSettings(value);
    settings_.save(*services_.defaults);
}

// The setting is stored before the login item is touched. Starting from off, a failed registration
// therefore publishes and saves twice, first on and then off; when it was on already, only the
// revert does.
void DiskWatchController::setBackground(bool on) {
    auto changed = settings_;
    changed.setBackgroundEnabled(on);
    storeSettings(changed);
    if (!on) {
        loginItem_->unregisterItem();
        return;
    }
    if (loginItem_->registerItem()) return;
    // The login item keeps the reason for the settings page.
    auto reverted = settings_;
    // Built from the current settings_ and not from the copy above, so a change a settingsChanged
    // slot made in between is kept.
    reverted.setBackgroundEnabled(false);
    storeSettings(reverted);
}

void DiskWatchController::useLoginItem(std::unique_ptr<LoginItemManager> item) {
    // start refreshes whichever item is in place at that moment, so one put in later would miss
    // that refresh.
    loginItem_ = std::move(item);
}

void DiskWatchController::setNotifications(bool on) {
    const auto apply = [this](bool allowed) {
        // Read afresh: a threshold changed during the wait survives.
        auto changed = settings_;
        changed.setNotificationsEnabled(allowed);
        storeSettings(changed);
    };
    if (!on) {
        apply(false);
        return;
    }
    // No service here asks the user: a reachable one counts as allowed, and
    // without one the notices are toasts.
    const QPointer<DiskWatchController> watch(this);
    // apply holds a plain this, so the QPointer has to be checked first: the answer may come after
    // the controller is gone.
    poster_->refreshAuthorization([watch, apply] {
        if (watch) apply(true);
    });
}

void DiskWatchController::scanFinished(const ScanWorkflowResult& result) {
    if (state_) MenuBarLifecycle::scanFinished(*state_, result);
}

void DiskWatchController::start(VelmoraAppState& state) {
    if (started_) return;
    started_ = true;
    state_ = &state;
    rules_->watch = this;
    rules_->app = &state;
    poster_->install();
    // Needs state_ to be set already: the callbacks copy that pointer, and a copy of an empty
    // QPointer stays null for good.
    wireCallbacks();
    WatchWindowing::shared().installActivationPolicyTracking(
        [state = state_] { return MenuBarLifecycle::keepsRunningWithoutWindows(state.data()); });
    loginItem_->refresh();
    // Only a table that names the Mac takes the volume's own name; here the
    // home volume stays "Computer", as the window names it.
    if (services_.reader && volumeName_ != VolumeCardFigures::fallbackTitle(PlatformWords::system())) {
        // When the volume cannot be read, the title chosen in the constructor stays.
        if (const auto readout = services_.reader->read(SystemVolumeReader::watchedPath()))
            setVolumeName(readout->name);
    }
    if (services_.wake) {
        // Each wake arms a delay of its own, so two wakes within 20 s ask for two samples; if the
        // first is still being handled, the second waits in takeWhenFree.
        services_.wake->onWake(
            this, [this] { after(wakeDelay, [this] { sample(VolumeSampleSource::wake, std::nullopt); }); });
    }
    scheduleTimer();
    sample(VolumeSampleSource::launch, std::nullopt);
}

// The callbacks are stored in the poster and in a toast center that may be the shared one and
// outlive this object. They therefore capture QPointers, which turn null, and each checks its
// pointer before use.
void DiskWatchController::wireCallbacks() {
    const QPointer<DiskWatchController> watch(this);
    const QPointer<VelmoraAppState> state = state_;
    auto& poster = *poster_;
    poster.onOpenEvent = [watch](std::optional<std::int64_t> eventId) {
        if (watch) watch->openEvent(eventId);
    };
    poster.onRescan = [watch](std::optional<std::int64_t>) {
        if (watch) watch->rescan();
    };
    const auto showScanResults = [state] {
        if (!state) return;
        state->setSelectedTab(AppTab::overview);
        WatchWindowing::shared().showMainWindow();
    };
    poster.onShowScanResults = showScanResults;
    poster.onReviewReclaim = [state] {
        if (state) MenuBarLifecycle::reviewReclaim(*state);
    };
    poster.onReviewRule = [state](const std::string& source) {
        if (state) WatchRuleReview::open(source, *state);
    };
    poster.onOpenDevCaches = [state] {
        if (!state) return;
        state->setSelectedTab(AppTab::devCaches);
        WatchWindowing::shared().showMainWindow();
    };
    auto& toasts = *services_.toasts;
    toasts.onOpen = [watch](std::optional<std::int64_t> eventId) {
        if (watch) watch->openEvent(eventId);
    };
    toasts.onReviewRule = [watch](const std::string& source) {
        // Looked up in the poster when the toast is used, not copied now, so a handler replaced
        // there later takes effect here as well.
        if (watch && watch->poster_->onReviewRule) watch->poster_->onReviewRule(source);
    };
    toasts.onOpenDevCaches = [watch] {
        if (watch && watch->poster_->onOpenDevCaches) watch->poster_->onOpenDevCaches();
    };
    toasts.onOpenScanResults = showScanResults;
}

void DiskWatchController::scheduleTimer() {
    // Re-armed after each firing; its sample is never deferred.
    after(timerInterval, [this] {
        // Armed before the sample is asked for, so the next 900 s count from this firing, and a
        // sample that is dropped or has to wait does not stop the timer.
        scheduleTimer();
        sample(VolumeSampleSource::timer, std::nullopt);
    });
}

void DiskWatchController::after(std::chrono::milliseconds delay, std::function<void()> call) {
    // Numbers are not reused, so a call that fires can only remove its own handle from pending_.
    const std::uint64_t id = nextPending_++;
    pending_[id] = services_.schedule(delay, [this, id, call = std::move(call)] {
        // The handle goes once its call has run, never inside it.
        if (const auto found = pending_.find(id); found != pending_.end()) {
            // The handle moves out of the map into an empty queued lambda, whose whole job is to
            // hold it until the event loop runs again. The entry is erased before the call because
            // the call may add to pending_ itself, as the timer does when it arms again.
            std::shared_ptr<DelayedCall> handle = std::move(found->second);
            pending_.erase(found);
            QMetaObject::invokeMethod(
                this, [handle] {}, Qt::QueuedConnection);
        }
        call();
    });
}

void DiskWatchController::rescan() {
    if (!state_) return;
    WatchWindowing::shared().showMainWindow();
    const ScanSummary* loaded = state_->currentScan();
    // Copied out of the loaded scan; with none loaded the list is empty and loadedIsDrive is
    // false.
    const std::vector<std::string> roots = loaded ? loaded->rootPaths : std::vector<std::string>{};
    const bool loadedIsDrive = loaded != nullptr && DiskWatchScans::onDrive(*state_, *loaded);
    state_->startScan(DriveScanPolicy::rescanRoots(roots, loadedIsDrive, VelmoraAppState::quickScanRoots()),
                      ScanRequest::automatic);
}

void DiskWatchController::saveCursor() {
    if (!services_.reader) return;
    std::string volumeUUID;
    // The last published sample already names the volume, so the volume is read only when there is
    // none. Without a UUID or an event id nothing is written, and a cursor stored earlier stays as
    // it was.
    if (latestSample_) {
        volumeUUID = latestSample_->volumeUUID;
    } else if (const auto readout = services_.reader->read(SystemVolumeReader::watchedPath())) {
        volumeUUID = readout->volumeUUID;
    } else {
        return;
    }
    const auto eventId = services_.reader->currentEventId();
    if (!eventId) return;
    try {
        DiskWatchStore::setWatchCursor(*store_, volumeUUID, *eventId, now());
    } catch (const std::exception&) {
        // The next attribution replays from its event's baseline alone.
    }
}

void DiskWatchController::sample(VolumeSampleSource source, std::optional<std::string> scanId, Done done) {
    // A compaction of this process drops the sample; the next trigger samples again.
    if (IndexActivity::isCompacting(*store_)) {
        // done has to run even for a dropped sample: afterScan continues with the rules and the
        // pruning from it.
        if (done) done();
        return;
    }
    takeWhenFree(source, std::move(scanId), std::move(done));
}

void DiskWatchController::takeWhenFree(VolumeSampleSource source, std::optional<std::string> scanId,
                                       Done done) {
    // Waiting samples form no queue: each checks again every 200 ms, and the first to find the
    // flag clear goes ahead, so their order is not fixed. The flag needs no lock because it is
    // read and written on the main thread only.
    if (sampling_) {
        after(samplingPoll, [this, source, scanId = std::move(scanId), done = std::move(done)]() mutable {
            takeWhenFree(source, std::move(scanId), std::move(done));
        });
        return;
    }
    // Only finishSample clears this, so each path through the result handler has to end there; a
    // path that did not would leave later samples polling forever.
    sampling_ = true;
    const Date at = now();
    // The worker gets copies made here on the main thread and never touches the controller. A
    // setting changed or a scan started while it runs therefore counts only from the next sample.
    runDetached(
        services_.pool, this,
        [store = store_, settings = settings_, quiet = scanQuietUntil(), reader = services_.reader, source,
         scanId, at]() -> Recorded {
            if (!reader) return {};
            const auto sample =
                VolumeSample::take(SystemVolumeReader::watchedPath(), source, scanId, at, *reader);
            if (!sample) return {};
            try {
                return {DiskWatchStore::recordVolumeSample(*store, *sample, settings, at, quiet),
                        std::nullopt};
            } catch (const std::exception& error) {
                return {std::nullopt, std::string(error.what())};
            }
        },
        [this, source, done = std::move(done)](DetachedResult<Recorded> recorded) mutable {
            // An empty result means the worker itself failed, and its error takes the place of the
            // text kept from a caught exception.
            const std::optional<std::string> failure = recorded ? recorded->failure : recorded.error();
            if (failure) services_.log("Velmora watch: could not record sample: " + *failure);
            if (state_) {
                state_->refreshVolume();
                // A scan another program finished since is shown within a sample.
                state_->followNewerScan();
            }
            // Comes before the check for an evaluation, so the status file is rewritten even when
            // nothing could be recorded.
            writeAgentStatus(std::chrono::seconds(0));
            if (!recorded || !recorded->evaluation) {
                finishSample(source, std::move(done));
                return;
            }
            // Attributions and notices finish before refresh reloads the series and events, and
            // sampling_ stays set through both. The evaluation is passed by reference and is gone
            // when this callback returns, so handle must copy what its later steps need.
            handle(*recorded->evaluation, [this, source, done = std::move(done)]() mutable {
                refresh([this, source, done = std::move(done)]() mutable {
                    finishSample(source, std::move(done));
                });
            });
        });
}

void DiskWatchController::finishSample(VolumeSampleSource source, Done done) {
    // A scan's end reads the rules from the scan instead.
    if (source != VolumeSampleSource::scanEnd) {
        // Only the timer's sample counts as a live read; launch and wake samples reach the rules
        // with false.
        const bool liveRead = source == VolumeSampleSource::timer;
        QMetaObject::invokeMethod(
            this, [this, liveRead] { rules_->sampleTaken(liveRead); }, Qt::QueuedConnection);
    }
    // Cleared before done runs, so done can take another sample at once without the poll. The
    // queued rules call above runs later still, after this method has returned.
    sampling_ = false;
    if (done) done();
}

std::optional<Date> DiskWatchController::scanQuietUntil() const {
    // A running or starting scan wins over the tail of an earlier one. With none, a scan that
    // ended at 12:00:00 gives 12:05:00. The result is not compared with the present, so long after
    // a scan it lies in the past.
    if (state_ && state_->workflow().isRunning()) return distantFuture;
    if (!bridgedScans.empty() || bridgedScanStarts > 0) return distantFuture;
    if (lastScanEndedAt_) return *lastScanEndedAt_ + quietTail;
    return std::nullopt;
}

void DiskWatchController::scanEnded(std::optional<std::string> scanId, bool onDrive) {
    // Set before the after-scan sample is taken, so that sample already falls within the quiet
    // tail. The rules get the original scanId, while the sample gets the one the policy chose.
    lastScanEndedAt_ = now();
    const auto end = DriveScanPolicy::scanEnd(scanId, onDrive);
    afterScan(end.sampleScanId, end.readsWatchRules, scanId);
}

void DiskWatchController::afterScan(const std::optional<std::string>& sampleScanId, bool readsRules,
                                    const std::optional<std::string>& rulesScanId) {
    const QPointer<DiskWatchController> watch(this);
    // Queued so the caller can finish ending the scan first: a workflow that still counted as
    // running would give the sample distantFuture instead of the tail. Each step starts from the
    // end of the one before, so pruning waits until the rules have read the scan.
    QMetaObject::invokeMethod(
        this,
        [watch, sampleScanId, readsRules, rulesScanId] {
            if (!watch) return;
            watch->sample(VolumeSampleSource::scanEnd, sampleScanId, [watch, readsRules, rulesScanId] {
                if (!watch) return;
                const auto pruneAfter = [watch] {
                    if (watch) watch->prune();
                };
                if (readsRules) {
                    watch->rulesAfterScan(rulesScanId, pruneAfter);
                } else {
                    pruneAfter();
                }
            });
        },
        Qt::QueuedConnection);
}

void DiskWatchController::bridgedScanStarting() {
    bridgedScanStarts += 1;
}

void DiskWatchController::bridgedScanStartAnswered(const std::optional<std::string>& scanId) {
    // Held at zero for an answer without a matching start. At -1 the next start would only bring
    // the count to 0, and scanQuietUntil would miss it.
    bridgedScanStarts = std::max(0, bridgedScanStarts - 1);
    // An end can overtake its answer. Start gives a count of 1, the end of "a" puts it in
    // endedBridgedScans, and the answer "a" then erases it there and does not insert it as
    // running. Inserted, it would never be removed and the quiet time would never end.
    if (scanId && endedBridgedScans.erase(*scanId) == 0) bridgedScans.insert(*scanId);
    // With no answer pending, no scan can still be one that ended before its
    // answer: a start that failed or was dropped leaves nothing behind.
    if (bridgedScanStarts == 0) endedBridgedScans.clear();
}

void DiskWatchController::bridgedScanEnded(const std::string& scanId) {
    // A scan known as running is just removed. An unknown one is remembered only while a start is
    // unanswered, since otherwise no answer is left that could name it.
    if (bridgedScans.erase(scanId) == 0 && bridgedScanStarts > 0) endedBridgedScans.insert(scanId);
    lastScanEndedAt_ = now();
    // An agent's scan always counts as one of the home volume.
    afterScan(scanId, true, scanId);
}

void DiskWatchController::rulesAfterScan(const std::optional<std::string>& scanId, Done done) {
    if (!scanId) {
        if (done) done();
        return;
    }
    const Date at = now();
    runDetached(
        services_.pool, this, [store = store_, id = *scanId] { return DevCacheStore::devCaches(*store, id); },
        [this, at, done = std::move(done)](DetachedResult<std::vector<DevCacheRecord>> rows) {
            // A failed read gives the rules no readings but still runs done, so pruning follows
            // either way.
            if (rows) rules_->scanReadings(*rows, at);
            if (done) done();
        });
}

void DiskWatchController::rulesIndexChanged() {
    if (!state_ || !state_->currentScanId()) return;
    // Readings of a drive scan do not count for the rules; a loaded scan
    // missing from the list counts as one of the home volume.
    if (const ScanSummary* loaded = state_->currentScan();
        loaded != nullptr && DiskWatchScans::onDrive(*state_, *loaded))
        return;
    // Uses the rows the state has already loaded, where rulesAfterScan reads them from the index
    // by scan id.
    rules_->scanReadings(state_->devCaches(), now());
}

void DiskWatchController::usedChange(Date since, std::function<void(std::optional<std::int64_t>)> then) {
    runDetached(
        services_.pool, this,
        [store = store_, since]() -> std::optional<std::int64_t> {
            // The newest sample of any volume decides which volume is compared, so samples of
            // another volume never mix into the difference.
            const auto latest = DiskWatchStore::latestVolumeSample(*store, std::nullopt);
            if (!latest) return std::nullopt;
            const auto samples = DiskWatchStore::volumeSamples(*store, latest->volumeUUID, since);
            // Relies on the samples coming oldest first. A single sample is both front and back,
            // fails the strict comparison and gives none. With 400 GB used in the first and 388 GB
            // in the last, the result is -12 GB.
            if (samples.empty() || !(samples.front().takenAt < samples.back().takenAt)) return std::nullopt;
            const auto used = [](const VolumeSample& sample) { return sample.chartedUsed(); };
            return used(samples.back()) - used(samples.front());
        },
        [then = std::move(then)](DetachedResult<std::optional<std::int64_t>> change) {
            then(std::move(change).valueOr(std::nullopt));
        });
}

void DiskWatchController::writeAgentStatus(std::chrono::seconds delay) {
    // The floor, the version and the time are read when this runs, so a delayed write uses the
    // settings of that moment and not those of the request.
    const auto write = [this] {
        runDetached(
            services_.pool, this,
            [store = store_, floor = settings_.freeFloorBytes(),
             version = AppVersionNote::version(services_.buildVersion),
             url = services_.statusURL.value_or(AgentStatusFile::defaultURL()),
             at = now()] { AgentStatusFile::refresh(*store, floor, version, url, at); },
            [](DetachedResult<void>) {});
    };
    if (delay > std::chrono::seconds(0)) {
        after(delay, write);
    } else {
        write();
    }
}

QVariantMap DiskWatchController::settingsMap() const {
    // Byte counts go to QML as doubles, the number type of JavaScript, which hold whole numbers
    // exactly up to 2^53, about 9 PB.
    return {{QStringLiteral("growthThresholdBytes"), static_cast<double>(settings_.growthThresholdBytes())},
            {QStringLiteral("freeFloorBytes"), static_cast<double>(settings_.freeFloorBytes())},
            {QStringLiteral("backgroundEnabled"), settings_.backgroundEnabled()},
            {QStringLiteral("notificationsEnabled"), settings_.notificationsEnabled()}};
}

QVariantList DiskWatchController::pointList(const std::vector<UsedPoint>& points) {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& point : points) {
        // Milliseconds since the epoch are what a JavaScript Date is made from; finer parts are
        // cut off, so a point 1.5 s after the epoch gives 1500.
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(point.date.time_since_epoch()).count();
        list.append(QVariantMap{{QStringLiteral("date"), static_cast<double>(ms)},
                                {QStringLiteral("used"), static_cast<double>(point.used)}});
    }
    return list;
}

}  // namespace velmora
