// The part of the application state the welcome guide reads and calls: the
// scan workflow (running or not), the stored scans and the current scan id,
// and startQuickScan(), which records the call and, while `compacting`,
// refuses as the state does (the workflow fails with the compaction message).
#pragma once

#include <QObject>
#include <QString>

namespace velmora::test {

class GuideAppState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isScanning MEMBER isScanning NOTIFY changed)
    Q_PROPERTY(int scanCount MEMBER scanCount NOTIFY changed)
    Q_PROPERTY(QString currentScanId MEMBER currentScanId NOTIFY changed)
    Q_PROPERTY(bool compacting MEMBER compacting NOTIFY changed)
    Q_PROPERTY(int quickScans MEMBER quickScans NOTIFY changed)
    Q_PROPERTY(QString failure MEMBER failure NOTIFY changed)

public:
    using QObject::QObject;

    bool isScanning = false;
    int scanCount = 0;
    QString currentScanId;
    bool compacting = false;
    int quickScans = 0;
    QString failure;

    Q_INVOKABLE void startQuickScan();

Q_SIGNALS:
    void changed();
};

}  // namespace velmora::test
