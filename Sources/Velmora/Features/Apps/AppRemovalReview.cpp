// One application's removal review for QML.
#include "Features/Apps/AppRemovalReview.hpp"

#include "Features/Apps/AppRemovalRefusalLineContent.hpp"
#include "Model/VisibleName.hpp"
#include "State/AppRemovalModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

// Following a model right away means removals_ is never null afterwards, which building(),
// refused() and line() rely on, as they use it unchecked.
AppRemovalReview::AppRemovalReview(QObject* parent) : QObject(parent) {
    follow(AppRemovalModel::shared());
}

// The model is held by plain pointer and not owned, so it must outlive this object or be replaced
// first. The old one is disconnected so that its changes no longer reach QML.
void AppRemovalReview::follow(AppRemovalModel& removals) {
    if (removals_ != nullptr) disconnect(removals_, nullptr, this, nullptr);
    removals_ = &removals;
    // Signals are connected to signals, so the model's changes are passed on without filtering by
    // bundle id; bound views simply read their own answer again.
    connect(removals_, &AppRemovalModel::buildingChanged, this, &AppRemovalReview::buildingChanged);
    connect(removals_, &AppRemovalModel::refusalsChanged, this, &AppRemovalReview::refusalChanged);
}

void AppRemovalReview::setRemovals(AppRemovalModel& removals) {
    follow(removals);
    // Another model may answer differently for the same application, so both are announced even if
    // nothing changed.
    Q_EMIT buildingChanged();
    Q_EMIT refusalChanged();
}

VelmoraAppState* AppRemovalReview::appState() const {
    return state_.data();
}

void AppRemovalReview::setAppState(VelmoraAppState* appState) {
    if (appState == state_) return;
    state_ = appState;
    Q_EMIT appStateChanged();
}

void AppRemovalReview::setBundleId(const QString& value) {
    if (value == bundleId_) return;
    bundleId_ = value;
    Q_EMIT appChanged();
    // Building and refusal are looked up by bundle id, so a new id can change both.
    Q_EMIT buildingChanged();
    Q_EMIT refusalChanged();
}

void AppRemovalReview::setDisplayName(const QString& value) {
    if (value == displayName_) return;
    displayName_ = value;
    Q_EMIT appChanged();
    // The refusal's sentence contains the name and must be read again. Building depends on the id
    // alone and isn't announced.
    Q_EMIT refusalChanged();
}

QString AppRemovalReview::shownName() const {
    return QString::fromStdString(VisibleName::of(displayName_.toStdString()));
}

bool AppRemovalReview::building() const {
    return removals_->isBuilding(bundleId_.toStdString());
}

bool AppRemovalReview::refused() const {
    return removals_->refusal(bundleId_.toStdString()).has_value();
}

QVariantMap AppRemovalReview::line() const {
    const std::string id = bundleId_.toStdString();
    const auto refusal = removals_->refusal(id);
    if (!refusal) return {};
    const auto content = AppRemovalRefusalLineContent::make(*refusal, displayName_.toStdString(),
                                                            removals_->refusedByUnreadableList(id), *words_);
    // A missing detail becomes an empty string, so QML tests for "" and not for an absent key.
    return {{QStringLiteral("symbol"), QString::fromStdString(content.symbol)},
            {QStringLiteral("sentence"), QString::fromStdString(content.sentence)},
            {QStringLiteral("detail"), QString::fromStdString(content.detail.value_or(std::string()))}};
}

// Needs a state, since state_ is used unchecked; review() makes sure of that before calling.
AppRollup AppRemovalReview::rollup() const {
    const std::string id = bundleId_.toStdString();
    for (const auto& app : state_->appRollups()) {
        if (app.bundleId == id) return app;
    }
    AppRollup made;
    made.scanId = state_->currentScanId().value_or(std::string());
    made.bundleId = id;
    made.displayName = displayName_.toStdString();
    return made;
}

void AppRemovalReview::review(bool openDrillDownOnRefusal) {
    // The state may have been destroyed meanwhile, which clears the QPointer; the call then does
    // nothing.
    if (state_ == nullptr || bundleId_.isEmpty()) return;
    removals_->review(rollup(), *state_, openDrillDownOnRefusal);
}

}  // namespace velmora
