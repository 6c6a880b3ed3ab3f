// The scan progress card's model for QML: ScanProgressContent over the state's
// workflow, scans, mounted volumes and live scan progress, worked out again on
// every change of one of them; the log and failure rows; dismissing a
// finished or failed scan's card.
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "Features/Overview/ScanProgressContent.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class ScanProgressModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    // "focused" or "compact".
    Q_PROPERTY(QString style READ style WRITE setStyle NOTIFY changed)
    // {layout: "none" | "focused" | "compact" | "failure", running, markIndex,
    // markLabel, title, kindText, chips: [{name, state, accessible}],
    // accentRules, activity, summaryTitle, summaryHelp, durationText,
    // changedPill, filesPill, bytesPill, appsPill, cachesPill, failureMessage,
    // hasLog, logCount, hasFailures, failuresTitle}
    Q_PROPERTY(QVariantMap content READ content NOTIFY changed)
    // The live scan's fraction done, 0 without a state.
    Q_PROPERTY(double fraction READ fraction NOTIFY fractionChanged)
    // [{id, time, phase, kind, detail}], oldest first.
    Q_PROPERTY(QVariantList logRows READ logRows NOTIFY logChanged)
    // [{where, help, why}]
    Q_PROPERTY(QVariantList failureRows READ failureRows NOTIFY failuresChanged)

public:
    explicit ScanProgressModel(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    QString style() const;
    void setStyle(const QString& style);
    QVariantMap content() const { return map_; }
    QVariantList logRows() const { return logRows_; }
    QVariantList failureRows() const { return failureRows_; }
    double fraction() const;

    // The summary or failure card goes: the workflow is idle again.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();
    void logChanged();
    void failuresChanged();
    void fractionChanged();

private:
    void connectSources();
    void update();
    void updateLog();
    void updateFailures();

    QPointer<VelmoraAppState> state_;
    ScanProgressContent::Style style_ = ScanProgressContent::Style::focused;
    std::vector<QMetaObject::Connection> connections_;
    QVariantMap map_;
    QVariantList logRows_;
    QVariantList failureRows_;
};

}  // namespace velmora
