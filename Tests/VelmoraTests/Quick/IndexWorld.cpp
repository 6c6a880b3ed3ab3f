// The Index settings tab's phases for the views.
#include "IndexWorld.hpp"

#include <chrono>

#include "ScriptedIndexMaintaining.hpp"
#include "State/IndexMaintenanceModel.hpp"

namespace velmora::test {

namespace {

// 10:00:00 on a day in 2026; the compacting scene started 37 s before.
const Date now{std::chrono::seconds{1'790'000'000}};

IndexFileStats figures(std::int64_t reclaimable, std::int64_t fileBytes) {
    IndexFileStats stats;
    stats.pageSize = 4096;
    stats.walBytes = 4096 * 10;
    stats.databaseBytes = fileBytes - stats.walBytes;
    stats.pageCount = stats.databaseBytes / stats.pageSize;
    // Whole pages, at least the bytes asked for.
    stats.freelistCount = (reclaimable + stats.pageSize - 1) / stats.pageSize;
    return stats;
}

}  // namespace

IndexWorld::IndexWorld(QObject* parent)
    : QObject(parent),
      maintenance_(std::make_shared<ScriptedIndexMaintaining>()),
      model_(new IndexMaintenanceModel(
          maintenance_, &pool_, [] { return now; }, this)) {
    connect(model_, &IndexMaintenanceModel::phaseChanged, this, &IndexWorld::asked);
}

IndexWorld::~IndexWorld() {
    maintenance_->endPendingCompaction();
    pool_.waitForDone();
}

QObject* IndexWorld::modelObject() const {
    return model_;
}

int IndexWorld::compactCalls() const {
    return maintenance_->compactCalls;
}

void IndexWorld::show(const QString& scene, double reclaimable, double fileBytes) {
    using Model = IndexMaintenanceModel;
    const auto stats = figures(static_cast<std::int64_t>(reclaimable), static_cast<std::int64_t>(fileBytes));
    maintenance_->figures = stats;
    if (scene == QStringLiteral("loading")) {
        model_->setPhase(Model::Loading{});
    } else if (scene == QStringLiteral("ready") || scene == QStringLiteral("worth")) {
        model_->setPhase(Model::Ready{stats, std::nullopt});
    } else if (scene == QStringLiteral("nothing")) {
        model_->setPhase(Model::Ready{stats, IndexCompactError::nothingToCompact()});
    } else if (scene == QStringLiteral("scan")) {
        model_->setPhase(Model::Ready{stats, IndexCompactError::scanRunning()});
    } else if (scene == QStringLiteral("confirming")) {
        model_->setPhase(Model::Confirming{stats});
    } else if (scene == QStringLiteral("compacting")) {
        model_->setPhase(Model::Compacting{stats, now - std::chrono::seconds(37)});
    } else if (scene == QStringLiteral("done")) {
        model_->setPhase(
            Model::Done{{stats, figures(0, static_cast<std::int64_t>(fileBytes - reclaimable)), 48, true}});
    } else if (scene == QStringLiteral("failed")) {
        model_->setPhase(
            Model::Failed{stats, IndexCompactError::failed("disk I/O error").errorDescription()});
    } else if (scene == QStringLiteral("readFailed")) {
        model_->setPhase(Model::Failed{std::nullopt, "The index could not be read."});
    }
    Q_EMIT asked();
}

}  // namespace velmora::test
