/*
 * Feeds an application's sheet from two sources: the state's rollups, looked up anew by each
 * getter that needs them, and a file list that start() streams once from the index. The state and
 * bundle id must be set before start(), which copies what the read needs at that moment. Batches
 * arrive through the stream's callbacks, which update the rows, fraction and flags. One changed()
 * signal serves all properties, so any update makes bound views read them again.
 */
#include "Features/Apps/AppDrillDownModel.hpp"

#include "Design/Formatting/Formatting.hpp"
#include "Features/Apps/AppFootprintFigures.hpp"
#include "Features/Apps/BreakdownSlice.hpp"
#include "Features/Explain/DrillDownPathRows.hpp"
#include "Features/Overview/CategoryDrillDownModel.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Query/StreamingTopPaths.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

AppDrillDownModel::AppDrillDownModel(QObject* parent) : QObject(parent) {}

AppDrillDownModel::~AppDrillDownModel() = default;

AppDrillDownModel::Read AppDrillDownModel::indexRead() {
    // Captures nothing, so it can run on a worker without reaching into the model.
    return [](IndexStore& store, const std::string& scanId, const std::string& bundleId, std::int64_t limit,
              const StreamOptions<PathRows>& options) {
        StreamingTopPaths::topPaths(store, scanId, TopPathsFilter::bundle(bundleId), limit, options);
    };
}

VelmoraAppState* AppDrillDownModel::appState() const {
    return state_.data();
}

void AppDrillDownModel::setAppState(VelmoraAppState* state) {
    // Without this a replaced state would go on triggering changed() here. The null check is
    // needed because the QPointer clears itself when the state is destroyed.
    if (state_) disconnect(state_, nullptr, this, nullptr);
    state_ = state;
    // The figures and the breakdown follow the state's rollups; the list loads once.
    if (state_) connect(state_, &VelmoraAppState::appRollupsChanged, this, &AppDrillDownModel::changed);
    Q_EMIT changed();
}

// Changes the rollup shown at once, but not a list already started: start() took its own copy of
// the id.
void AppDrillDownModel::setBundleId(const QString& value) {
    bundleId_ = value.toStdString();
    Q_EMIT changed();
}

QVariantList AppDrillDownModel::rows() const {
    return DrillDownPathRows::maps(rows_);
}

QString AppDrillDownModel::emptyText() const {
    // No text while the read runs, as an empty list then means only that nothing has arrived yet.
    // A failure that still delivered rows shows those rows and no text.
    if (fetching_ || !rows_.empty()) return {};
    return QString::fromStdString(failed_ ? CategoryDrillDownModel::failureText()
                                          : L10n::tr("No file rows found"));
}

// Returns a copy, found by a linear search. In the fallback only the id, name and total size are
// filled in; other fields keep their defaults, so the breakdown comes from whatever AppRollup
// starts with.
AppRollup AppDrillDownModel::rollup() const {
    if (state_) {
        for (const auto& app : state_->appRollups()) {
            if (app.bundleId == bundleId_) return app;
        }
    }
    AppRollup shown;
    shown.bundleId = bundleId_;
    shown.displayName = fallbackName_.toStdString();
    shown.totalAllocSize = byteCount(fallbackBytes_);
    return shown;
}

QString AppDrillDownModel::displayName() const {
    return QString::fromStdString(VisibleName::of(rollup().displayName));
}

QString AppDrillDownModel::appName() const {
    return QString::fromStdString(rollup().displayName);
}

QString AppDrillDownModel::bundleText() const {
    return QString::fromStdString(VisibleName::of(bundleId_));
}

QVariantMap AppDrillDownModel::figures() const {
    const auto figures = AppFootprintFigures::make(rollup());
    return {{QStringLiteral("total"), QString::fromStdString(figures.total)},
            {QStringLiteral("binary"), QString::fromStdString(figures.binary)},
            {QStringLiteral("timesBinary"), QString::fromStdString(figures.timesBinary)}};
}

QVariantList AppDrillDownModel::slices() const {
    const auto slices = parsedBreakdown(rollup().breakdownJSON);
    const auto shares = breakdownShares(slices);
    QVariantList list;
    // Shares are matched to slices by position, so breakdownShares must return one text per slice
    // in the same order.
    for (std::size_t i = 0; i < slices.size(); ++i) {
        list.push_back(
            QVariantMap{{QStringLiteral("key"), QString::fromStdString(slices[i].key)},
                        {QStringLiteral("label"), QString::fromStdString(slices[i].label)},
                        {QStringLiteral("color"), slices[i].color},
                        {QStringLiteral("bytesText"), QString::fromStdString(formatBytes(slices[i].bytes))},
                        {QStringLiteral("shareText"), QString::fromStdString(shares[i])}});
    }
    return list;
}

QVariantList AppDrillDownModel::segmentWidths(double width) const {
    QVariantList list;
    // The qualifier picks the free function; the bare name would find this member instead.
    for (const double each : velmora::segmentWidths(parsedBreakdown(rollup().breakdownJSON), width))
        list.push_back(each);
    return list;
}

QString AppDrillDownModel::subtitle() const {
    // Counts the rows held now, so it can grow during the stream: 40 rows read "40 largest, by
    // size" even before the read is done.
    if (!rows_.empty()) return QString::number(rows_.size()) + QStringLiteral(" largest, by size");
    if (!fetching_) return QStringLiteral("0 paths");
    return QString::fromStdString(L10n::tr("Largest first"));
}

void AppDrillDownModel::start() {
    if (started_) return;
    // Set before the checks below, so a call without a scan or bundle id also uses up the one
    // start, and later calls return at once.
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
    // The job captures copies and not `this`, so the worker shares no members with the main
    // thread.
    stream_ =
        IndexStream<PathRows>::read(state_->pool(), std::nullopt,
                                    [store, scanId, bundleId, read](const StreamOptions<PathRows>& options) {
                                        read(*store, scanId, bundleId, pathLimit, options);
                                    });
    stream_->consume(
        this,
        [this](StreamProgress<PathRows> progress) {
            // Each progress value replaces the rows instead of being appended, so it has to carry
            // the full list so far.
            rows_ = std::move(progress.value);
            fraction_ = progress.fraction();
            if (progress.done) fetching_ = false;
            Q_EMIT changed();
        },
        [this](bool failed) {
            // The rows are left alone here, which keeps what arrived before a failure.
            failed_ = failed;
            fetching_ = false;
            Q_EMIT changed();
        });
}

}  // namespace velmora
