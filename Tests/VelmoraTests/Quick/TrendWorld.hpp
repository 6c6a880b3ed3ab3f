// The storage trend card over a ToolbarWorld's real application state, its
// scans and reclaim history set directly, with the card's clock and calendar
// fixed: "both" (four scans of the home folder over 80 days, a folder scan
// that is no peer, and two reclaim runs), "recent" (older scans and only one
// in the last 30 days) and "none" (no scan). Registered as "TrendWorld".
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace velmora::test {

class ToolbarWorld;

class TrendWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* world READ worldObject WRITE setWorldObject NOTIFY worldChanged)

public:
    explicit TrendWorld(QObject* parent = nullptr);

    QObject* worldObject() const;
    void setWorldObject(QObject* world);

    Q_INVOKABLE void fill(const QString& scene);
    // Fixes a StorageTrendModel's clock (31 January 2027, 15:40 UTC) and
    // calendar (Europe/Berlin, weeks from Monday).
    Q_INVOKABLE void pin(QObject* trendModel);

Q_SIGNALS:
    void worldChanged();

private:
    QPointer<ToolbarWorld> world_;
};

}  // namespace velmora::test
