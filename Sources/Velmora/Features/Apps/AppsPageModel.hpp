// The Apps page for QML: what its card shows (the in-progress state while a
// scan runs, skeleton rows while the first rollups load, the table, or the
// empty state), the header's "Reading" and its count and total, the table's
// rows in the chosen order with the one bar scale, the column titles with
// their arrow, and the installed application each row's explain button
// explains (read once per appearance on the worker pool, matched by bundle
// id ignoring ASCII case). Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "AppRemoval/InstalledApp.hpp"
#include "Features/Apps/AppSort.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class AppsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    // "running", "skeleton", "table" or "empty".
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(bool reading READ reading NOTIFY changed)
    // "2 apps · 3.10 GB", or "" without rollups.
    Q_PROPERTY(QString trailingText READ trailingText NOTIFY changed)
    Q_PROPERTY(QString infoText READ infoText CONSTANT)
    // [{key, index, name, bundleId, segments, binaryText, totalText, binaryBytes, appPath, first}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    // [{key, title, active, symbol, tooltip}] of "App", "Binary", "Total".
    Q_PROPERTY(QVariantList columns READ columns NOTIFY changed)
    // [{label, color}]
    Q_PROPERTY(QVariantList legend READ legend CONSTANT)

public:
    // The installed applications, read on a worker; tests give their own.
    using InstalledRead = std::function<std::vector<InstalledApp>(const std::string& home)>;

    explicit AppsPageModel(QObject* parent = nullptr);

    void setInstalledRead(InstalledRead read) { installedRead_ = std::move(read); }
    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);

    QString content() const;
    bool reading() const;
    QString trailingText() const;
    static QString infoText();
    QVariantList rows() const;
    double scale() const;
    QVariantList columns() const;
    static QVariantList legend();
    AppSort sort() const { return sort_; }

    // The page shows: the installed applications are read again.
    Q_INVOKABLE void appear();
    // A column title clicked: "name", "binary" or "size".
    Q_INVOKABLE void sortBy(const QString& column);
    // The row's application opens its drill-down sheet.
    Q_INVOKABLE void open(int index);

Q_SIGNALS:
    void changed();

private:
    std::vector<AppRollup> sorted() const;

    QPointer<VelmoraAppState> state_;
    std::vector<QMetaObject::Connection> connections_;
    InstalledRead installedRead_;
    AppSort sort_;
    // Lower-cased bundle id → the installed bundle's path.
    std::map<std::string, std::string> installed_;
};

}  // namespace velmora
