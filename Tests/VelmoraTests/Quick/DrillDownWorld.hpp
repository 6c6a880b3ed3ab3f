// The category and application sheets over a ToolbarWorld's real application
// state: a current scan whose index holds System Data in four buckets (two
// of equal size), 150 developer-cache paths (one a folder), media files and
// two applications with files of their own; the state's category and app
// rollups are the index's. "noscan" leaves the state without a current scan.
// Registered as "DrillDownWorld".
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace velmora::test {

class ToolbarWorld;

class DrillDownWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* world READ worldObject WRITE setWorldObject NOTIFY worldChanged)

public:
    explicit DrillDownWorld(QObject* parent = nullptr);

    QObject* worldObject() const;
    void setWorldObject(QObject* world);

    // "full" or "noscan".
    Q_INVOKABLE void fill(const QString& scene);
    // The state's active sheet as "category:<raw>", "app:<bundle id>" or "".
    Q_INVOKABLE QString sheet() const;
    Q_INVOKABLE void openCategory(const QString& raw);

Q_SIGNALS:
    void worldChanged();

private:
    QPointer<ToolbarWorld> world_;
};

}  // namespace velmora::test
