// The index boot.
#include "State/Boot/IndexBoot.hpp"

#include <QMetaObject>

#include <fmt/format.h>

#include "Action/KilledRuns.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "Platform/AppLog.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

// Fills every service except startServices, which stays empty unless the caller sets it; finish
// tests for that before calling it.
IndexBootServices IndexBootServices::system(QThreadPool* pool,
                                            std::function<VelmoraAppState*(std::shared_ptr<IndexStore>)> makeState) {
    IndexBootServices services;
    services.databaseURL = VelmoraPaths::defaultDatabaseURL();
    services.readStatus = [](const std::filesystem::path& url) { return IndexMigrationStatus::read(url); };
    services.availableBytes = [](const std::filesystem::path& url) { return IndexMigrationStatus::availableBytes(url); };
    services.openStore = [](const std::filesystem::path& url) {
        // The store is settled before it is returned, so makeState never receives one whose killed
        // runs are still open.
        auto store = std::make_shared<IndexStore>(url, IndexStore::MigrationPolicy::all);
        // A reclaim killed before its end is on record as it is on the disk.
        KilledRuns::settleWhileNoRun(*store);
        return store;
    };
    services.inhibitor = SleepInhibitor::system();
    services.log = [](const std::string& line) { AppLog::info(line); };
    services.now = [] { return std::chrono::system_clock::now(); };
    services.makeState = std::move(makeState);
    services.pool = pool;
    return services;
}

IndexBoot::IndexBoot(IndexBootServices services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

void IndexBoot::start() {
    // After a refusal or failure running_ is false and state_ still null, so a retry passes here;
    // once finish has set state_, no further attempt begins.
    if (running_ || state_ != nullptr) return;
    setRunning(true);
    setPhase(IndexBootPhase::opening());

    // The task holds copies of what it needs; it reaches the boot only
    // through queued calls on the main thread.
    services_.pool->start([this, services = services_] {
        try {
            const auto status = services.readStatus(services.databaseURL);
            // Only a slow update needs the space check and the announcement; otherwise the phase
            // stays at opening until the store is open.
            if (status.needsSlowUpdate()) {
                const auto free = services.availableBytes(services.databaseURL);
                const auto required = status.requiredFreeBytes();
                // An unknown amount of free space does not block the update, and an amount equal
                // to the requirement is enough. With 3000 bytes required, 2999 stops here and 3000
                // goes on.
                if (free && *free < required) {
                    QMetaObject::invokeMethod(
                        this, [this, required, available = *free] { show(IndexBootPhase::needsSpace(required, available)); },
                        Qt::QueuedConnection);
                    // Leaves before the store is opened, so a refused update has changed nothing
                    // in the index; the queued show clears running_, which makes a retry possible.
                    return;
                }
                // Queued before the open begins. Queued calls to one object arrive in the order
                // they were posted, so beginUpdate runs ahead of the finish or show that ends this
                // attempt.
                QMetaObject::invokeMethod(
                    this, [this, estimate = status.estimatedSeconds()] { beginUpdate(estimate); }, Qt::QueuedConnection);
            }
        } catch (const std::exception&) {
            // An unreadable status does not stop the boot: the open shows any problem.
        }

        // Shared so that the queued lambda can carry the hold to the main thread; the worker's own
        // copy goes when the task returns, which may be before that lambda runs.
        std::shared_ptr<SleepInhibitor::Hold> hold;
        if (services.inhibitor) hold = services.inhibitor->begin(activityReason);
        try {
            auto store = services.openStore(services.databaseURL);
            // The hold ends once the main thread has taken the store.
            QMetaObject::invokeMethod(
                this, [this, store, hold]() mutable { finish(std::move(store)); hold.reset(); }, Qt::QueuedConnection);
        } catch (...) {
            // The text is built here, while the exception is still being handled, so only a string
            // crosses to the main thread.
            const auto detail = describe(std::current_exception(), services.databaseURL);
            QMetaObject::invokeMethod(
                this, [this, detail, hold]() mutable { show(IndexBootPhase::failed(detail)); hold.reset(); },
                Qt::QueuedConnection);
        }
    });
}

// Runs on the main thread while the worker may already be migrating. The start time is set before
// the phase, so whoever reacts to phaseChanged already finds it.
void IndexBoot::beginUpdate(double estimate) {
    updateStartedAt_ = services_.now();
    Q_EMIT updateStartedAtChanged();
    setPhase(IndexBootPhase::updating(estimate));
    services_.log(fmt::format("IndexBoot: updating the index (about {} s)", static_cast<long long>(estimate)));
}

// Ends an attempt that produced no store. Running is cleared before the phase changes, so a
// start() called in answer to phaseChanged is not turned away.
void IndexBoot::show(IndexBootPhase phase) {
    setRunning(false);
    // The text is taken first because the next line moves the phase away.
    services_.log("IndexBoot: " + phase.text());
    setPhase(std::move(phase));
}

// Builds everything on the open store before publishing it: state_ is set only after the services
// and the disk watch have started, so a receiver of stateChanged gets a state already at work.
void IndexBoot::finish(std::shared_ptr<IndexStore> store) {
    VelmoraAppState* state = services_.makeState(store);
    if (services_.startServices) services_.startServices(store, *state);
    state->watch().start(*state);
    state_ = state;
    Q_EMIT stateChanged();
    setRunning(false);
    if (updateStartedAt_) {
        // Measured from beginUpdate to this point, so the logged time also covers making the state
        // and starting the services.
        const double seconds = std::chrono::duration<double>(services_.now() - *updateStartedAt_).count();
        services_.log(fmt::format("IndexBoot: index updated in {:.1f} s", seconds));
    }
    // Comes last, so that at "ready" the state is set and running is already false.
    setPhase(IndexBootPhase::ready());
}

// For a failed migration the result has the path, then the store error's description, then the
// underlying error's; other errors stop after the second part.
std::string IndexBoot::describe(std::exception_ptr error, const std::filesystem::path& url) {
    std::string detail = url.string() + "\n" + IndexStoreError::describe(error);
    try {
        // An exception_ptr cannot be inspected directly, so it is thrown again to reach its type.
        // Whatever is not an IndexStoreError is swallowed below and adds nothing.
        std::rethrow_exception(error);
    } catch (const IndexStoreError& indexError) {
        if (indexError.kind() == IndexStoreError::Kind::migrationFailed && indexError.underlying()) {
            detail += "\n" + IndexStoreError::describe(indexError.underlying());
        }
    } catch (...) {
    }
    return detail;
}

void IndexBoot::setPhase(IndexBootPhase phase) {
    // Compares all fields, not just the kind. The first start() therefore emits nothing for
    // opening, which is the initial phase, while a retry after a failure does.
    if (phase == phase_) return;
    phase_ = std::move(phase);
    Q_EMIT phaseChanged();
}

void IndexBoot::setRunning(bool running) {
    if (running == running_) return;
    running_ = running;
    Q_EMIT runningChanged();
}

QString IndexBoot::phaseText() const {
    switch (phase_.kind) {
    case IndexBootPhase::Kind::opening: return tr("Opening the index…");
    case IndexBootPhase::Kind::updating:
        // The cast drops the fraction, so 64.9 shows as 64.
        return tr("Updating the index (about %1 s)…").arg(static_cast<long long>(phase_.estimatedSeconds));
    case IndexBootPhase::Kind::needsSpace: return tr("Not enough free space to update the index.");
    case IndexBootPhase::Kind::failed: return QString::fromStdString(phase_.detail);
    case IndexBootPhase::Kind::ready: return tr("Ready");
    }
    return {};
}

bool IndexBoot::canRetry() const {
    // Both phases are set through show, which has already cleared running_, so start() accepts the
    // retry.
    return phase_.kind == IndexBootPhase::Kind::needsSpace || phase_.kind == IndexBootPhase::Kind::failed;
}


// Fixed, untranslated names, unlike phaseText, so that QML can compare them in any language.
QString IndexBoot::phaseName() const {
    switch (phase_.kind) {
    case IndexBootPhase::Kind::opening: return QStringLiteral("opening");
    case IndexBootPhase::Kind::updating: return QStringLiteral("updating");
    case IndexBootPhase::Kind::needsSpace: return QStringLiteral("needsSpace");
    case IndexBootPhase::Kind::failed: return QStringLiteral("failed");
    case IndexBootPhase::Kind::ready: return QStringLiteral("ready");
    }
    return {};
}

double IndexBoot::updateStartedAtMs() const {
    // IndexBootScreen::updateLine reads a start below 0 as no start, so this value can be handed
    // to it directly.
    if (!updateStartedAt_) return -1;
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(updateStartedAt_->time_since_epoch()).count());
}

}  // namespace velmora
