/*
 * Turns one shortcut action into one answer. Free space is answered on the spot; the other actions
 * go through withState(), which starts the index boot and has check() and schedule() poll it until
 * there is a state, a reason to give up or a passed deadline. The two reading actions then gather
 * their data in a single job on the worker pool and word the answer afterwards from what came
 * back. Waits are told apart by a number, so several can overlap, each with its own handle in
 * polls_.
 */
#include "Services/Intents/ShortcutRunner.hpp"

#include "DateRange/DateRangeQueries.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "IndexStore/DefaultScan.hpp"
#include "IndexStore/IndexActivity.hpp"
#include "Investigation/GrowthIndexExplainer.hpp"
#include "Services/Intents/IntentLaunch.hpp"
#include "Services/Intents/ShortcutBoot.hpp"
#include "Shortcuts/ShortcutAnswers.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// What the what-grew and developer-cache answers read of the index; a read
// that fails leaves its part empty.
struct Gathered {
    std::optional<UsedSpaceChange> change;
    std::optional<ShortcutGrowthDetail> detail;
    std::optional<Date> scanDate;
    // Unset when no scan was found, which devCaches() answers with noScan; an empty list means
    // that there is a scan but no caches were read from it.
    std::optional<std::vector<DevCacheRecord>> caches;
};

// A look-up that throws counts as no scan.
std::optional<ScanSummary> defaultScan(IndexStore& store, const std::string& home) {
    try {
        return DefaultScan::defaultScan(store, std::nullopt, {}, home);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<Date> scanDate(const ScanSummary& scan) {
    return scan.completedAt ? scan.completedAt : scan.createdAt;
}

// Each part is read under its own try, so a failure in the volume samples still leaves the growth
// detail, and the other way round.
Gathered gatherGrowth(IndexStore& store, Date now, const std::string& home) {
    Gathered gathered;
    const Date since = now - std::chrono::days(ShortcutAnswers::windowDays);
    try {
        // The newest sample decides the volume, so that samples of different volumes are not mixed
        // into one change.
        if (const auto latest = DiskWatchStore::latestVolumeSample(store, std::nullopt)) {
            const auto samples = DiskWatchStore::volumeSamples(store, latest->volumeUUID, since, now);
            gathered.change = ShortcutAnswers::usedChange(samples, now, ShortcutAnswers::windowDays);
        }
    } catch (...) {
    }
    const auto scan = defaultScan(store, home);
    if (!scan) return gathered;
    // Modification dates are the fallback, also when the look-up of added dates throws.
    auto field = FileDateField::modified;
    try {
        if (DateRangeQueries::hasAddedDates(store, scan->scanId)) field = FileDateField::added;
    } catch (...) {
    }
    try {
        const auto explanation = GrowthIndexExplainer::explainPeriod(
            store, scan->scanId, DateInterval{since, now}, field, std::nullopt, home, std::nullopt);
        gathered.detail = ShortcutGrowthDetail(explanation.totalBytes, explanation.headline);
    } catch (...) {
    }
    gathered.scanDate = scanDate(*scan);
    return gathered;
}

Gathered gatherCaches(IndexStore& store, const std::string& home) {
    Gathered gathered;
    const auto scan = defaultScan(store, home);
    if (!scan) return gathered;
    try {
        gathered.caches = DevCacheStore::devCaches(store, scan->scanId);
    } catch (...) {
        // An empty list, not none: the scan exists, so devCaches() must not answer that there is
        // no scan.
        gathered.caches = std::vector<DevCacheRecord>{};
    }
    gathered.scanDate = scanDate(*scan);
    return gathered;
}

}  // namespace

ShortcutRunner::ShortcutRunner(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
    if (!services_.now)
        services_.now = [] {
            return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
        };
}

ShortcutRunner::~ShortcutRunner() = default;

void ShortcutRunner::schedule(int wait, std::function<void()> call) {
    // The handle is moved out of the map and lives until the end of this callback, since
    // destroying it sooner could destroy the closure that is still running. The call itself is
    // queued, so it runs after the handle is gone, and Qt drops it if the runner is destroyed
    // first.
    auto wrapped = [this, wait, call = std::move(call)] {
        // The handle goes first; the check may schedule the next one.
        auto done = std::move(polls_[wait]);
        polls_.erase(wait);
        QMetaObject::invokeMethod(this, call, Qt::QueuedConnection);
    };
    polls_[wait] = services_.schedule ? services_.schedule(poll, std::move(wrapped))
                                      : DelayedCall::timer(this, poll, std::move(wrapped));
}

void ShortcutRunner::appState(std::chrono::milliseconds timeout, std::function<void(const Readiness&)> then) {
    // Called for each request; the boot ignores it once the index is opening or open.
    services_.boot->start();
    const Date deadline = services_.now() + timeout;
    check(nextWait_++, deadline, std::move(then));
}

// The state is looked at first and the deadline last, so an index that opened just in time is
// still used and a timeout of zero still gets one look. With 20 s, a 250 ms poll and exact timers,
// the looks fall at 0, 0.25 and so on up to 20 s, 81 in all.
void ShortcutRunner::check(int wait, Date deadline, std::function<void(const Readiness&)> then) {
    auto& boot = *services_.boot;
    if (auto* state = boot.state()) return then(Readiness{state, std::nullopt});
    switch (boot.phase()) {
        case IndexBootPhase::Kind::updating:
            return then(Readiness{nullptr, ShortcutAnswers::indexUpdating});
        case IndexBootPhase::Kind::needsSpace:
            return then(Readiness{nullptr, ShortcutAnswers::indexNeedsSpace});
        case IndexBootPhase::Kind::failed:
            return then(Readiness{nullptr, ShortcutAnswers::indexFailed});
        case IndexBootPhase::Kind::opening:
        // Ready without a state is treated like opening: polling goes on, bounded by the deadline.
        case IndexBootPhase::Kind::ready:
            break;
    }
    if (services_.now() >= deadline) return then(Readiness{nullptr, ShortcutAnswers::indexNotReady});
    schedule(wait, [this, wait, deadline, then = std::move(then)]() mutable {
        check(wait, deadline, std::move(then));
    });
}

ShortcutAnswer ShortcutRunner::freeSpace() {
    // Tells IntentLaunch::graceCheck that an intent came, so it does not bring up the main window.
    IntentLaunch::actionArrived = true;
    // Only the volume: no wait for the index.
    return ShortcutAnswers::freeSpace(services_.homeVolume ? services_.homeVolume() : std::nullopt);
}

void ShortcutRunner::withState(Answered done, std::function<void(VelmoraAppState&, Answered)> then) {
    // Set before the wait, not after it, so that a slow index cannot make the grace check show the
    // window.
    IntentLaunch::actionArrived = true;
    // Here `wait` is the class's 20-second limit; in check() and schedule() the parameter of that
    // name is a key of polls_.
    appState(wait, [done = std::move(done), then = std::move(then)](const Readiness& ready) {
        if (ready.notReady) return done(*ready.notReady);
        then(*ready.state, done);
    });
}

void ShortcutRunner::whatGrew(Answered done) {
    withState(std::move(done), [this](VelmoraAppState& state, Answered done) {
        // One clock reading serves both the period that is read and the wording of the answer.
        const Date now = services_.now();
        runDetached(
            services_.pool, this,
            [store = state.sharedStore(), now, home = services_.home] {
                return gatherGrowth(*store, now, home);
            },
            [done, now](DetachedResult<Gathered> read) {
                const auto gathered = std::move(read).valueOr({});
                done(ShortcutAnswers::whatGrew(gathered.change, gathered.detail, gathered.scanDate, now));
            });
    });
}

void ShortcutRunner::devCaches(Answered done) {
    withState(std::move(done), [this](VelmoraAppState& state, Answered done) {
        const Date now = services_.now();
        runDetached(
            services_.pool, this,
            [store = state.sharedStore(), home = services_.home] { return gatherCaches(*store, home); },
            [done, now](DetachedResult<Gathered> read) {
                const auto gathered = std::move(read).valueOr({});
                // Also taken when the job itself failed, because the fallback is an empty
                // Gathered.
                if (!gathered.caches) return done(ShortcutAnswers::noScan);
                done(ShortcutAnswers::devCaches(*gathered.caches, gathered.scanDate, now));
            });
    });
}

void ShortcutRunner::startScan(Answered done) {
    withState(std::move(done), [](VelmoraAppState& state, Answered done) {
        using Start = ShortcutAnswers::ScanStart;
        if (state.isScanning()) return done(ShortcutAnswers::startScan(Start::alreadyRunning));
        if (IndexActivity::isCompacting(state.store()))
            return done(ShortcutAnswers::startScan(Start::compacting));
        // The outcome is read back from the state: scanning now means that this call started it,
        // and a failed workflow supplies its own message.
        state.startScan(VelmoraAppState::quickScanRoots(), ScanRequest::automatic);
        if (state.isScanning()) return done(ShortcutAnswers::startScan(Start::started));
        // No scan ran before the call: a refused start says why, not that one runs.
        if (const auto* failed = std::get_if<WorkflowState::Failed>(&state.workflow().value())) {
            return done(ShortcutAnswer{failed->message});
        }
        done(ShortcutAnswers::startScan(Start::alreadyRunning));
    });
}

// `done` may run before this returns, for example for free space or when the boot has already
// failed, so callers must be ready for the answer at once.
void ShortcutRunner::run(ShortcutAction action, Answered done) {
    switch (action) {
        case ShortcutAction::freeSpace:
            return done(freeSpace());
        case ShortcutAction::whatGrew:
            return whatGrew(std::move(done));
        case ShortcutAction::devCaches:
            return devCaches(std::move(done));
        case ShortcutAction::startScan:
            return startScan(std::move(done));
    }
}

}  // namespace velmora
