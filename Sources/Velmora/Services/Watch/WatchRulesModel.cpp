// Measuring, evaluating and persisting the watch rules.
#include "Services/Watch/WatchRulesModel.hpp"

#include <algorithm>
#include <set>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DiskWatch/WatchRuleCopy.hpp"
#include "DiskWatch/WatchRuleMeasure.hpp"
#include "DiskWatch/WatchRulePlan.hpp"
#include "DiskWatch/WatchWeekly.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/PowerSource.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/NotificationPoster.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"
#include "Workflow/DevCacheDetectors.hpp"

namespace velmora {

namespace {

using namespace std::chrono_literals;

// Feeds size readings from scans and live samples into the rule engine and posts the notices that
// result. Both paths meet in evaluate(), which works on a copy of the state, stores it with
// persist(), posts through the watch's poster and then plans a re-check if quiet time is holding
// something back. Edits follow the same pattern: copy the settings and state, change the copies,
// persist both. Samples also drive the weekly summary, after evaluation, while scan readings do
// not.
const std::vector<DevCacheRecord> noRows;

}  // namespace

// world_ is declared before settings_ and state_, so it is already initialised when both load from
// its defaults. Moving it below them in the class would break this.
WatchRulesModel::WatchRulesModel(World world, QObject* parent)
    : QObject(parent),
      world_(std::move(world)),
      settings_(WatchRuleSettings::load(world_.defaults)),
      state_(WatchRuleState::load(world_.defaults)) {}

WatchRulesModel::~WatchRulesModel() = default;

std::vector<WatchRuleStatus> WatchRulesModel::statuses() const {
    return WatchRuleEngine::statuses(settings_, state_, {}, std::nullopt);
}

std::optional<WatchRuleStatus> WatchRulesModel::status(const std::string& source) const {
    for (auto& status : statuses()) {
        if (status.source == source) return status;
    }
    return std::nullopt;
}

// Callers that change only the state pass settings_ itself, which compares equal and emits
// nothing. The comparisons must come before the assignments, and both values are stored and saved
// before either signal, so a slot on settingsChanged does not see new settings beside an old
// state.
void WatchRulesModel::persist(const WatchRuleSettings& settings, const WatchRuleState& state) {
    const bool settingsChanged_ = settings != settings_;
    const bool stateChanged_ = state != state_;
    settings_ = settings;
    state_ = state;
    settings_.save(world_.defaults);
    state_.save(world_.defaults);
    if (settingsChanged_) Q_EMIT settingsChanged();
    if (stateChanged_) Q_EMIT stateChanged();
}

bool WatchRulesModel::isQuiet() const {
    if (!watch) return false;
    const auto until = watch->scanQuietUntil();
    // The end is exclusive: at exactly `until` the quiet time is over.
    return until && world_.now() < *until;
}

bool WatchRulesModel::canNotify() const {
    return watch && watch->settings().notificationsEnabled() && !isQuiet();
}

const std::vector<DevCacheRecord>& WatchRulesModel::currentRows() const {
    // The result is a reference, so without an app it needs an empty vector that outlives the
    // call.
    return app ? app->devCaches() : noRows;
}

std::map<std::string, std::int64_t> WatchRulesModel::currentScanBytes() const {
    return WatchRuleMeasure::scanBytes(currentRows());
}

void WatchRulesModel::setLimit(std::int64_t bytes, const std::string& source) {
    auto settings = settings_;
    auto state = state_;
    settings.setLimit(bytes, source);
    WatchRuleEngine::ruleEdited(source, state);
    // A source that the current scan did not find either stays unmeasured here, whereas
    // scanReadings() would give a ruled one a reading of 0.
    if (!state.sources.contains(source)) {
        const auto sizes = currentScanBytes();
        if (const auto found = sizes.find(source); found != sizes.end()) {
            const Date now = world_.now();
            // The reading goes straight to apply() rather than through evaluate(), which is why
            // editing a limit posts no notice.
            WatchRuleEngine::apply(
                {{source, WatchRuleReading{found->second, now, WatchRuleState::Origin::scan, false}}}, state,
                now);
        }
    }
    persist(settings, state);
}

void WatchRulesModel::remove(const std::string& source) {
    auto settings = settings_;
    auto state = state_;
    settings.remove(source);
    WatchRuleEngine::ruleEdited(source, state);
    persist(settings, state);
}

void WatchRulesModel::setWeekly(bool on) {
    auto settings = settings_;
    auto state = state_;
    settings.setWeeklySummary(on);
    // Switching off does not clear weekStartedAt, so switching on again continues the old week:
    // one started three days ago still counts from that day.
    if (on && !state.weekStartedAt) WatchWeekly::startWeek(state, world_.now());
    persist(settings, state);
}

void WatchRulesModel::scanReadings(const std::vector<DevCacheRecord>& records, Date at) {
    lastReadingAt = at;
    lastReadingCount = records.size();
    ++readings;
    const auto sums = WatchRuleMeasure::scanBytes(records);
    // The union of ruled and found sources is read. With a rule for A only and a scan that found 5
    // GB of B, A gets 0 and B gets 5 GB, so a ruled source that has vanished is evaluated as empty
    // instead of being left out.
    std::set<std::string> sources = settings_.sources();
    for (const auto& [source, bytes] : sums) sources.insert(source);
    WatchRuleEngine::Readings taken;
    for (const auto& source : sources) {
        const auto found = sums.find(source);
        taken[source] = WatchRuleReading{found != sums.end() ? found->second : 0, at,
                                         WatchRuleState::Origin::scan, false};
    }
    evaluate(taken);
}

void WatchRulesModel::sampleTaken(bool liveRead) {
    lastLiveRead = liveRead;
    ++samplesTaken;
    // In quiet time nothing is evaluated here; the re-check or the readings of the finished scan
    // catch up later.
    if ((settings_.rules().empty() && !settings_.weeklySummary()) || isQuiet()) return;
    const auto sources = WatchRuleEngine::liveSources(settings_, state_);
    // Without a power source object the machine counts as running on mains.
    const bool mains = !world_.power || WatchRuleMeasure::allowsLiveRead(world_.power->isLowPowerMode(),
                                                                         world_.power->isOnBattery());
    // When no live measurement can start, the known state is still evaluated with no new readings,
    // so the weekly summary does not depend on one. This also covers a sample that arrives while
    // an earlier measurement is running.
    if (!liveRead || sources.empty() || readingLive_ || !mains || world_.pool == nullptr) {
        afterSample({});
        return;
    }
    readingLive_ = true;
    std::optional<std::string> scanId = app ? app->currentScanId() : std::nullopt;
    // The work captures copies and not the model, whose members belong to the main thread. The
    // scan id is the one current at the start, even if another scan lands meanwhile.
    auto work = [sources, store = world_.store, scanId, clock = world_.measureClock] {
        // Folders the current scan measured answer from its index.
        auto indexSize = [store, scanId](const std::string& folder) -> std::optional<std::int64_t> {
            if (!store || !scanId) return std::nullopt;
            try {
                // A failed index lookup counts as no indexed size, so it does not end the whole
                // measurement.
                return ScanRecordStore::indexedSize(*store, *scanId, folder);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        };
        const auto environment = DetectorEnvironment::live(indexSize);
        return WatchRuleMeasure::live(sources, {}, DevCacheDetectors::standard(environment), clock);
    };
    runDetached(world_.pool, this, std::move(work), [this](auto result) {
        // Cleared before afterSample() and whether or not there is a result; otherwise one failed
        // measurement would block all later ones. A failure goes on with empty readings.
        readingLive_ = false;
        WatchRuleEngine::Readings taken;
        if (result) {
            // All sources of one measurement share the time at which it landed, not the time it
            // began.
            const Date now = world_.now();
            for (const auto& [source, reading] : *result) {
                taken[source] =
                    WatchRuleReading{reading.bytes, now, WatchRuleState::Origin::live, reading.isSlow()};
            }
        }
        afterSample(taken);
    });
}

void WatchRulesModel::afterSample(const WatchRuleEngine::Readings& readings) {
    evaluate(readings);
    postWeeklyIfDue();
}

void WatchRulesModel::evaluate(const WatchRuleEngine::Readings& readings) {
    const Date now = world_.now();
    const bool notify = canNotify();
    // The marks from before evaluation are kept so that withdrawal() can put them back if a notice
    // is not shown.
    const WatchRuleState before = state_;
    auto state = state_;
    const auto notices = WatchRuleEngine::evaluate(settings_, state, readings, now, notify);
    // Stored before posting: a withdrawal called straight from the poster then edits the newly
    // marked state and is not overwritten afterwards.
    persist(settings_, state);
    if (notices.size() >= WatchRuleCopy::batchThreshold) {
        std::vector<std::string> sources;
        for (const auto& notice : notices) sources.push_back(notice.source);
        if (watch)
            watch->poster().postRuleBatch(WatchRuleCopy::batch(notices),
                                          withdrawal(std::move(sources), before, now));
    } else {
        for (const auto& notice : notices) {
            const bool planReady = !WatchRulePlan::rows(notice.source, currentRows()).empty();
            if (watch)
                watch->poster().postRule(WatchRuleCopy::notification(notice, planReady), notice.source,
                                         planReady, withdrawal({notice.source}, before, now));
        }
    }
    scheduleRecheckIfHeld();
}

// Only the marks of the named sources are copied from `before`; a source with no entry there gets
// an empty mark. The returned call starts from the state at the time it runs, so changes made
// since the notice are kept, and it does nothing once the model is gone.
std::function<void()> WatchRulesModel::withdrawal(std::vector<std::string> sources,
                                                  const WatchRuleState& before, Date notifiedAt) {
    std::map<std::string, std::optional<WatchRuleState::Source>> marks;
    for (const auto& source : sources) {
        const auto found = before.sources.find(source);
        marks[source] = found != before.sources.end() ? std::optional(found->second) : std::nullopt;
    }
    const QPointer<WatchRulesModel> model(this);
    return [model, marks = std::move(marks), notifiedAt] {
        if (!model) return;
        auto state = model->state_;
        for (const auto& [source, mark] : marks) WatchRuleEngine::withdraw(source, notifiedAt, mark, state);
        model->persist(model->settings_, state);
    };
}

void WatchRulesModel::scheduleRecheckIfHeld() {
    recheck_.reset();
    if (!watch) return;
    const auto until = watch->scanQuietUntil();
    const Date now = world_.now();
    if (!until || now >= *until) return;
    // With no source over its limit there is no held notice to bring back.
    if (WatchRuleEngine::overLimit(settings_, state_).empty()) return;
    // A scan still running brings its own readings when it ends.
    if (*until == DiskWatchController::distantFuture) return;
    // The extra 2 s place the re-check past the end of the quiet time, despite the rounding down
    // to milliseconds. With 1.5 s left, it runs after 3.5 s.
    auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(*until - now) + 2s;
    delay = std::max<std::chrono::milliseconds>(delay, 1s);
    const QPointer<WatchRulesModel> model(this);
    recheck_ = world_.schedule(delay, [model] {
        if (model) model->evaluate({});
    });
}

void WatchRulesModel::postWeeklyIfDue() {
    if (!settings_.weeklySummary()) return;
    const Date now = world_.now();
    // A summary that is on without a running week starts one now and posts nothing until it has
    // passed.
    if (!state_.weekStartedAt) {
        auto state = state_;
        WatchWeekly::startWeek(state, now);
        persist(settings_, state);
        return;
    }
    // A week that is due while notices are not allowed is not restarted, so a later sample tries
    // again. canNotify() also guarantees that `watch` is set for the call below.
    if (now - *state_.weekStartedAt < WatchWeekly::interval || !canNotify()) return;
    const QPointer<WatchRulesModel> model(this);
    watch->usedChange(*state_.weekStartedAt, [model, now](std::optional<std::int64_t> change) {
        if (!model) return;
        const auto summary = WatchWeekly::summary(change, model->state_, model->settings_);
        if (summary && model->watch)
            model->watch->poster().postWeekly(WatchRuleCopy::weekly(*summary), summary->overSource);
        // The next week begins even when there was nothing to post, and it counts from the moment
        // the summary fell due, not from when the answer arrived.
        auto state = model->state_;
        WatchWeekly::startWeek(state, now);
        model->persist(model->settings_, state);
    });
}

void WatchRulesModel::notePlan(const std::string& planId, const std::string& source,
                               std::int64_t confirmBytes) {
    // At most one note is kept. A plan with nothing to confirm clears it, even if it belonged to
    // another plan.
    if (confirmBytes >= 1) {
        planNote_ = PlanNote{planId, source, confirmBytes};
    } else {
        planNote_.reset();
    }
    Q_EMIT planNoteChanged();
}

std::optional<std::pair<std::string, std::int64_t>> WatchRulesModel::confirmNote(
    const std::string& planId) const {
    if (!planNote_ || planNote_->planId != planId) return std::nullopt;
    return std::pair(planNote_->source, planNote_->confirmBytes);
}

void WatchRulesModel::setFocusSource(std::optional<std::string> source) {
    // Setting the same source twice is silent. WatchRuleFocus empties it after taking it, so the
    // same rule can be focused again.
    if (source == focusSource_) return;
    focusSource_ = std::move(source);
    Q_EMIT focusSourceChanged();
}

}  // namespace velmora
