/*
 * Turns the state's mounted volumes into the maps QML draws, and starts a scan of the volume
 * behind a row. Setting a state and its mountedVolumesChanged signal both lead to update, which
 * rebuilds the whole list from DrivePickerContent. refresh only asks the state to read its volumes
 * and leaves the rows to that signal. scan finds the volume by path, then defers the check and the
 * start to a later event-loop turn.
 */
#include "Features/Overview/DrivePickerModel.hpp"

#include <QTimer>

#include "Features/Overview/DrivePickerContent.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

DrivePickerModel::DrivePickerModel(QObject* parent) : QObject(parent) {}

VelmoraAppState* DrivePickerModel::appState() const {
    return state_.data();
}

void DrivePickerModel::setAppState(VelmoraAppState* state) {
    if (state == state_) return;
    // Cut the old state's connection before taking the new one, or the old state would go on
    // triggering rebuilds here.
    disconnect(connection_);
    state_ = state;
    if (state_)
        connection_ =
            connect(state_, &VelmoraAppState::mountedVolumesChanged, this, &DrivePickerModel::update);
    // Runs for a null state too, which leaves the rows empty.
    update();
    Q_EMIT appStateChanged();
}

QStringList DrivePickerModel::about() const {
    QStringList paragraphs;
    for (const auto& paragraph : DrivePickerContent::about())
        paragraphs.push_back(QString::fromStdString(paragraph));
    return paragraphs;
}

void DrivePickerModel::refresh() {
    if (state_) state_->refreshMountedVolumes();
}

void DrivePickerModel::scan(const QString& path) {
    if (!state_) return;
    for (const auto& volume : state_->mountedVolumes()) {
        // The first volume with exactly this path is taken; an unknown path starts nothing.
        if (volume.path != path.toStdString()) continue;
        // After the sheet has closed (it may go with this model), on the state's turn.
        QTimer::singleShot(0, state_.data(), [state = state_.data(), volume] {
            // The lambda owns a copy of the volume and has the state as its context, so it runs
            // even if this model is gone, and Qt drops it if the state goes first.
            if (auto root = DrivePickerContent::scanRoot(volume))
                state->startScan({*root}, ScanRequest::automatic);
        });
        return;
    }
}

void DrivePickerModel::update() {
    QVariantList rows;
    if (state_) {
        for (const auto& row : DrivePickerContent::rows(state_->mountedVolumes())) {
            QVariantMap map;
            map[QStringLiteral("path")] = QString::fromStdString(row.path);
            map[QStringLiteral("name")] = QString::fromStdString(row.name);
            map[QStringLiteral("glyph")] = QString::fromStdString(row.glyph);
            map[QStringLiteral("eligible")] = row.eligible;
            map[QStringLiteral("kindPill")] = QString::fromStdString(row.kindPill);
            map[QStringLiteral("readOnly")] = row.readOnly;
            map[QStringLiteral("hasMeter")] = row.hasMeter;
            map[QStringLiteral("fraction")] = row.fraction;
            map[QStringLiteral("capacityLine")] = QString::fromStdString(row.capacityLine);
            map[QStringLiteral("reason")] = QString::fromStdString(row.reason);
            map[QStringLiteral("detail")] = QString::fromStdString(row.detail);
            map[QStringLiteral("accessibleName")] = QString::fromStdString(row.accessibleName);
            map[QStringLiteral("scanHelp")] = QString::fromStdString(row.scanHelp);
            rows.push_back(map);
        }
    }
    rows_ = rows;
    Q_EMIT rowsChanged();
}

}  // namespace velmora
