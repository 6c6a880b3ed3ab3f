// The Dev Caches page's model, bound to the application state: the header's
// subtitle and reading status, which content the page's card shows, and the
// listed rows as one flat list of detector group headers and rows (each row
// with its cache-row facts, its hairline and its lock), and the review of one
// row as a plan of its path.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

namespace velmora {

class VelmoraAppState;

class DevCachesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appState READ appStateObject WRITE setAppStateObject NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool isReading READ isReading NOTIFY changed)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
    // "scanning", "skeleton", "empty", "groups" or "none" (no card).
    Q_PROPERTY(QString content READ content NOTIFY changed)
    // {kind: "header", detectorName, count, totalBytes} and {kind: "row", facts, hairline}.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)

public:
    explicit DevCachesModel(QObject* parent = nullptr);

    QObject* appStateObject() const;
    void setAppStateObject(QObject* state);

    QString subtitle() const;
    bool isReading() const;
    bool isScanning() const;
    QString content() const;
    QVariantList items() const;

    Q_INVOKABLE void review(const QString& path);

Q_SIGNALS:
    void changed();

private:
    QPointer<VelmoraAppState> state_;
};

}  // namespace velmora
