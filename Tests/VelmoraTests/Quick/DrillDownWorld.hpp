// The category and application sheets over a ToolbarWorld's real application
// state: a current scan whose index holds System Data in four buckets (two
// of equal size; 2,600 rows in all, so a read reports before it ends), 150
// developer-cache paths (one a folder), media files and two applications
// with files of their own; the state's category and app rollups are the
// index's. "noscan" leaves the state without a current scan. Goes before the
// ToolbarWorld: reads it holds end with it. Registered as "DrillDownWorld".
#pragma once

#include <stop_token>

#include <QObject>
#include <QString>

#include "ToolbarWorldHolder.hpp"

namespace velmora::test {

class DrillDownWorld : public ToolbarWorldHolder {
    Q_OBJECT

public:
    explicit DrillDownWorld(QObject* parent = nullptr);
    // Lets every held read go on.
    ~DrillDownWorld() override;

    // "full" or "noscan".
    Q_INVOKABLE void fill(const QString& scene);
    // The state's active sheet as "category:<raw>", "app:<bundle id>" or "".
    Q_INVOKABLE QString sheet() const;
    Q_INVOKABLE void openCategory(const QString& raw);
    // The category sheet model's reads stop after their first report and
    // wait there until the sheet or this world goes; an application sheet
    // model's read reports its whole list as not yet done and waits so.
    Q_INVOKABLE void holdAfterFirstReport(QObject* model) const;
    // An application sheet model's read reports the first `rows` of its list
    // (nothing for 0) as not yet done, then fails as an unreadable index does.
    Q_INVOKABLE void failAfter(QObject* model, int rows) const;
    // The state refreshes its apps part, or refreshes nothing.
    Q_INVOKABLE void setAppsRefreshing(bool refreshing);

private:
    std::stop_source release_;
};

}  // namespace velmora::test
