// The boot screen's world.
#include "BootWorld.hpp"

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThreadPool>

#include "IndexStore/IndexMigrationStatus.hpp"
#include "IndexStore/IndexSchema.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "QuickOwnership.hpp"
#include "State/Boot/IndexBoot.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestGate.hpp"

namespace velmora::test {

// Holds an open back until the boot goes (or gives up, so a fault fails
// the test instead of hanging it).
struct BootWorld::Gate : TestGate {};

// One boot with the pool its attempts run on.
struct BootWorld::Attempt {
    // Members go in reverse order, so the boot is destroyed before the pool its attempts run on.
    std::unique_ptr<QThreadPool> pool = std::make_unique<QThreadPool>();
    std::shared_ptr<Gate> gate;
    std::unique_ptr<IndexBoot> boot;
};

namespace {

// Reports one pending migration and the same figure for live and file bytes, so the whole file
// counts as data in use. The size arrives as a double and its fraction is cut off.
IndexMigrationStatus slowUpdate(double indexBytes) {
    IndexMigrationStatus status;
    status.pendingMigrations = {IndexSchema::scanRecordsByScanAndPathMigration};
    status.liveBytes = static_cast<std::int64_t>(indexBytes);
    status.fileBytes = status.liveBytes;
    return status;
}

}  // namespace

BootWorld::BootWorld(QObject* parent) : QObject(parent) {}

BootWorld::~BootWorld() {
    // The attempt may still be waiting at its gate, and a QThreadPool waits for its tasks when
    // destroyed. stop() opens the gate first, and it also ends the callbacks that use this world.
    if (current_) stop(std::move(current_));
}

IndexBoot* BootWorld::boot() const {
    return current_ ? current_->boot.get() : nullptr;
}

IndexBootServices BootWorld::services() {
    IndexBootServices base;
    base.databaseURL = databasePath_;
    // Callbacks like this one run on the attempt's pool thread, which is why the counter is
    // atomic. The default status has no pending migration; scripts that need an update replace
    // this callback and must count the attempt themselves, because begin() waits for the count to
    // move.
    base.readStatus = [this](const std::filesystem::path&) {
        ++attempts_;
        return IndexMigrationStatus{};
    };
    base.availableBytes = [](const std::filesystem::path&) { return std::optional<std::int64_t>(); };
    base.log = [](const std::string&) {};
    base.now = [] { return std::chrono::system_clock::now(); };
    base.makeState = [](std::shared_ptr<IndexStore>) -> VelmoraAppState* { return nullptr; };
    return base;
}

void BootWorld::showOpening() {
    auto gate = std::make_shared<Gate>();
    auto script = services();
    // The lambda shares ownership of the gate, so the gate lives as long as the script does. The
    // throw ends the open without a store once stop() lets it through.
    script.openStore = [gate](const std::filesystem::path&) -> std::shared_ptr<IndexStore> {
        gate->pass();
        throw std::runtime_error("The boot went.");
    };
    begin(std::move(script), gate, QStringLiteral("opening"));
}

void BootWorld::showUpdating(double indexBytes) {
    auto gate = std::make_shared<Gate>();
    auto script = services();
    script.readStatus = [this, indexBytes](const std::filesystem::path&) {
        ++attempts_;
        return slowUpdate(indexBytes);
    };
    // 2^50 bytes is 1 PiB, so free space does not keep the attempt from reaching the held open.
    script.availableBytes = [](const std::filesystem::path&) {
        return std::optional<std::int64_t>(std::int64_t{1} << 50);
    };
    script.openStore = [gate](const std::filesystem::path&) -> std::shared_ptr<IndexStore> {
        gate->pass();
        throw std::runtime_error("The boot went.");
    };
    begin(std::move(script), gate, QStringLiteral("updating"));
}

// The two figures must lead to a refusal, because begin() waits for that phase and otherwise runs
// to its deadline. No open is scripted, and the gate is there only because stop() opens one for
// each attempt.
void BootWorld::showNeedsSpace(double indexBytes, double availableBytes) {
    auto script = services();
    script.readStatus = [this, indexBytes](const std::filesystem::path&) {
        ++attempts_;
        return slowUpdate(indexBytes);
    };
    script.availableBytes = [availableBytes](const std::filesystem::path&) {
        return std::optional<std::int64_t>(static_cast<std::int64_t>(availableBytes));
    };
    begin(std::move(script), std::make_shared<Gate>(), QStringLiteral("needsSpace"));
}

void BootWorld::showFailed(const QString& message) {
    auto script = services();
    script.openStore =
        [text = message.toStdString()](const std::filesystem::path&) -> std::shared_ptr<IndexStore> {
        throw IndexStoreError::migrationFailed(std::make_exception_ptr(std::runtime_error(text)));
    };
    begin(std::move(script), std::make_shared<Gate>(), QStringLiteral("failed"));
}

void BootWorld::showReady(VelmoraAppState* state) {
    auto script = services();
    // The state is captured as a plain pointer and dereferenced here, so it must not be null and
    // must outlive the boot, retries included.
    script.openStore = [state](const std::filesystem::path&) { return state->sharedStore(); };
    script.makeState = [state](std::shared_ptr<IndexStore>) { return state; };
    begin(std::move(script), std::make_shared<Gate>(), QStringLiteral("ready"));
}

void BootWorld::begin(IndexBootServices script, const std::shared_ptr<Gate>& gate, const QString& phase) {
    auto attempt = std::make_unique<Attempt>();
    attempt->gate = gate;
    attempt->pool->setMaxThreadCount(1);
    script.pool = attempt->pool.get();
    attempt->boot = std::make_unique<IndexBoot>(std::move(script));
    auto* boot = keptByCpp(attempt->boot.get());
    // The count runs on across boots, so a new attempt shows as a change from this value: with two
    // attempts made before, the loop waits for the third.
    const int before = attempts_;
    boot->start();
    // The attempt has read the status, and its phases came back as queued calls on the boot.
    const QDeadlineTimer deadline(10000);
    // Both conditions are needed, since the boot can already show the phase name before its
    // attempt has read the status. Only this boot's queued calls are delivered, so other objects'
    // events stay in their queue. After 10 seconds the boot is shown in whatever phase it has
    // reached.
    while ((attempts_ == before || boot->phaseName() != phase) && !deadline.hasExpired()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QCoreApplication::sendPostedEvents(boot, QEvent::MetaCall);
    }
    // The new boot is in place and announced before the old one is stopped, so views can move off
    // the old pointer while it is still valid.
    auto previous = std::move(current_);
    current_ = std::move(attempt);
    Q_EMIT bootChanged();
    if (previous) stop(std::move(previous));
}

void BootWorld::stop(std::unique_ptr<Attempt> attempt) {
    // The gate has to open before the wait, or the wait would last until the gate gave up by
    // itself.
    attempt->gate->open();
    attempt->pool->waitForDone();
    // What the attempt still sent the boot goes with it.
    attempt->boot.reset();
}

}  // namespace velmora::test
