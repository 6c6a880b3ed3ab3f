// The application state's unused items: loading the current scan's stored
// items (Trash items whose path is gone left out), recomputing them with the
// unused engine while the progress rises and partial items fill in, the
// scan-log lines of a recompute after a scan, and plans for chosen paths.
//
// Everything here runs on the main thread; the reads, the existence tests and
// the engine run on the worker pool. A recompute's partial reports pass the
// gate on the engine's threads and reach the state as queued calls, applied
// only while that recompute still runs for the current scan.
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include "Model/L10n.hpp"
#include "Model/ScanProgressFormat.hpp"
#include "Platform/AppLog.hpp"
#include "Platform/FileExistence.hpp"
#include "State/AppPlanBuilder.hpp"
#include "State/Detached.hpp"
#include "State/PartialGate.hpp"
#include "State/VelmoraAppState.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora {

std::shared_ptr<UnusedRefreshing> VelmoraAppState::unusedSource() const {
    return environment_.unused ? environment_.unused : UnusedRefreshing::system(store_);
}

std::vector<UnusedItem> VelmoraAppState::shownUnusedItems(std::vector<UnusedItem> items,
                                                          const FileExistence& existence) {
    // A command acts on what it names, file or not; a Trash move needs its
    // path. A link counts as there: the Trash move takes the link itself.
    std::vector<UnusedItem> shown;
    shown.reserve(items.size());
    for (auto& item : items) {
        const auto& action = item.suggestedAction;
        if (action.kind == UnusedAction::Kind::shell || existence.exists(action.path)) {
            shown.push_back(std::move(item));
        }
    }
    return shown;
}

void VelmoraAppState::loadUnused(Done done) {
    if (!currentScanId_) {
        setUnusedItems({});
        setUnusedRun(std::nullopt);
        if (done) done();
        return;
    }
    const std::string scanId = *currentScanId_;
    runDetached(
        environment_.pool, this,
        [source = unusedSource(), scanId] {
            auto stored = source->load(scanId);
            stored.items = shownUnusedItems(std::move(stored.items), FileExistence::system());
            return stored;
        },
        [this, scanId, done = std::move(done)](DetachedResult<UnusedRefreshing::Result> result) {
            // A failed read counts as nothing stored; another scan's values are dropped.
            if (!result) AppLog::error("Could not read the unused items: " + result.error());
            if (currentScanId_ == scanId) {
                auto loaded = std::move(result).valueOr({});
                setUnusedItems(std::move(loaded.items));
                setUnusedRun(std::move(loaded.run));
            }
            if (done) done();
        });
}

void VelmoraAppState::applyUnusedPartial(std::uint64_t generation, const std::string& scanId,
                                         std::vector<UnusedItem> items, int finished, int total,
                                         bool showsItems) {
    if (generation != unusedGeneration_ || !isComputingUnused_ || currentScanId_ != scanId || total <= 0) return;
    const double fraction = static_cast<double>(finished) / static_cast<double>(total);
    if (!(fraction > unusedProgress_.value_or(0.0))) return;
    setUnusedProgress(fraction);
    if (showsItems) setUnusedItems(std::move(items));
}

void VelmoraAppState::refreshUnused(UnusedRefreshing::OnCollector onCollector, Done done) {
    // One recompute at a time, none once the application quits.
    if (!currentScanId_ || isComputingUnused_ || quit_.stop_requested()) {
        if (done) done();
        return;
    }
    const std::string scanId = *currentScanId_;
    const std::uint64_t generation = ++unusedGeneration_;
    setIsComputingUnused(true);
    setUnusedProgress(0.0);
    // A stored run of this scan stays on screen until the end; otherwise the
    // partial items show as the collectors finish.
    const bool showsItems = !unusedRun_ || unusedRun_->scanId != scanId;
    auto gate = std::make_shared<PartialGate>();
    QPointer<VelmoraAppState> self(this);
    UnusedRefreshing::OnPartial onPartial = [self, gate, generation, scanId, showsItems](
                                                const UnusedReport& report, int finished, int total) {
        if (!gate->admit(finished)) return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, scanId, items = report.items, finished, total, showsItems]() mutable {
                if (self) self->applyUnusedPartial(generation, scanId, std::move(items), finished, total, showsItems);
            },
            Qt::QueuedConnection);
    };
    unusedStop_ = std::stop_source();
    runDetached(
        environment_.pool, this,
        [source = unusedSource(), scanId, onCollector = std::move(onCollector), onPartial = std::move(onPartial),
         stop = unusedStop_.get_token()] { source->refresh(scanId, onCollector, onPartial, stop); },
        [this, scanId, done = std::move(done)](DetachedResult<void> result) mutable {
            // A failed or stopped evaluation stores nothing: what was stored reloads.
            if (!result) AppLog::error("Could not evaluate the unused items: " + result.error());
            loadUnused([this, scanId, done = std::move(done)] {
                setIsComputingUnused(false);
                setUnusedProgress(std::nullopt);
                if (done) done();
                recomputeAfterScanSwitch(scanId);
            });
        });
}

void VelmoraAppState::recomputeAfterScanSwitch(const std::string& computedScanId) {
    // A scan opened while another one was computed found the recompute busy;
    // without a stored run of its own it would show no items and no work.
    if (!currentScanId_ || *currentScanId_ == computedScanId || isComputingUnused_) return;
    if (unusedRun_ && unusedRun_->scanId == *currentScanId_) return;
    refreshUnused({});
}

void VelmoraAppState::refreshUnusedWithLog(Done done) {
    const auto started = std::chrono::steady_clock::now();
    appendLog(ScanLogLine::Kind::start, L10n::tr("Checking for unused items"));
    // Each collector's line is a queued call of its own, in the order they end.
    QPointer<VelmoraAppState> self(this);
    auto onCollector = [self](const UnusedEngine::CollectorReport& report) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, report] {
                if (!self) return;
                const std::string candidates = L10n::group(
                    L10n::plural(report.candidates, "{} candidate", "{} candidates"), report.candidates);
                self->appendLog(ScanLogLine::Kind::step,
                                L10n::tr("Unused, {}: {} ({})", report.name, candidates,
                                         ScanProgressFormat::duration(report.seconds)));
            },
            Qt::QueuedConnection);
    };
    refreshUnused(std::move(onCollector), [this, self, started, done = std::move(done)] {
        // Behind the collector lines already queued (to the same receiver, so
        // that no delivery of one object's events runs it first).
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, self, started, done] {
                if (!self) return;
                std::int64_t bytes = 0;
                for (const auto& item : *unusedItems_) {
                    if (item.countsTowardTotal()) bytes += item.allocSize;
                }
                const auto count = static_cast<std::int64_t>(unusedItems_->size());
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
                appendLog(ScanLogLine::Kind::finish,
                          L10n::group(L10n::tr("Found {} unused items, {} in {}", count,
                                               ScanProgressFormat::bytes(bytes),
                                               ScanProgressFormat::duration(took.count())),
                                      count));
                if (done) done();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace velmora
