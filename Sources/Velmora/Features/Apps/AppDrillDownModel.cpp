#include "Features/Apps/AppDrillDownModel.hpp"

#include "Features/Overview/CategoryDrillDownModel.hpp"
#include "Features/Overview/DrillDownPathRows.hpp"
#include "Model/L10n.hpp"
#include "Query/StreamingTopPaths.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

AppDrillDownModel::AppDrillDownModel(QObject* parent) : QObject(parent) {}

AppDrillDownModel::~AppDrillDownModel() = default;

AppDrillDownModel::Read AppDrillDownModel::indexRead() {
    return [](IndexStore& store, const std::string& scanId, const std::string& bundleId, std::int64_t limit,
              const StreamOptions<PathRows>& options) {
        StreamingTopPaths::topPaths(store, scanId, TopPathsFilter::bundle(bundleId), limit, options);
    };
}

QObject* AppDrillDownModel::appStateObject() const {
    return state_.data();
}

void AppDrillDownModel::setAppStateObject(QObject* state) {
    state_ = qobject_cast<VelmoraAppState*>(state);
    Q_EMIT changed();
}

void AppDrillDownModel::setBundleId(const QString& value) {
    bundleId_ = value.toStdString();
    Q_EMIT changed();
}

QVariantList AppDrillDownModel::rows() const {
    return DrillDownPathRows::maps(rows_);
}

QString AppDrillDownModel::emptyText() const {
    if (fetching_ || !rows_.empty()) return {};
    return QString::fromStdString(failed_ ? CategoryDrillDownModel::failureText()
                                          : L10n::tr("Nothing here in this scan."));
}

void AppDrillDownModel::start() {
    if (started_) return;
    started_ = true;
    if (!state_ || !state_->currentScanId() || bundleId_.empty()) {
        fetching_ = false;
        Q_EMIT changed();
        return;
    }
    const auto store = state_->sharedStore();
    const std::string scanId = *state_->currentScanId();
    auto read = read_;
    const std::string bundleId = bundleId_;
    stream_ =
        IndexStream<PathRows>::read(state_->pool(), std::nullopt,
                                    [store, scanId, bundleId, read](const StreamOptions<PathRows>& options) {
                                        read(*store, scanId, bundleId, pathLimit, options);
                                    });
    stream_->consume(
        this,
        [this](StreamProgress<PathRows> progress) {
            rows_ = std::move(progress.value);
            fraction_ = progress.fraction();
            if (progress.done) fetching_ = false;
            Q_EMIT changed();
        },
        [this](bool failed) {
            failed_ = failed;
            fetching_ = false;
            Q_EMIT changed();
        });
}

}  // namespace velmora
