// The Overview page's model for QML: OverviewPageContent over the state's
// workflow, current scan, scans, mounted volumes and shown volume, worked out
// again when one of them changes, and the folders the shown scan skipped.
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "Features/Overview/OverviewPageContent.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class OverviewPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    // "empty", "scanning" or "results".
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString info READ info NOTIFY changed)
    Q_PROPERTY(QStringList skippedPaths READ skippedPaths NOTIFY changed)
    // The empty overview's Quick Scan line and "Scans" paragraph.
    Q_PROPERTY(QString quickScanLine READ quickScanLine CONSTANT)
    Q_PROPERTY(QString scansInfo READ scansInfo CONSTANT)

public:
    explicit OverviewPageModel(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    QString mode() const;
    QString subtitle() const { return QString::fromStdString(content_.subtitle); }
    QString info() const { return QString::fromStdString(content_.info); }
    QStringList skippedPaths() const { return skipped_; }
    QString quickScanLine() const;
    QString scansInfo() const;

    Q_INVOKABLE bool isWide(double width) const { return OverviewPageContent::isWide(width); }

Q_SIGNALS:
    void changed();

private:
    void connectSources();
    void update();

    QPointer<VelmoraAppState> state_;
    std::vector<QMetaObject::Connection> connections_;
    OverviewPageContent content_;
    QStringList skipped_;
};

}  // namespace velmora
