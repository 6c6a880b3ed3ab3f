// The part of the application state the welcome guide reads and calls, over
// an empty temporary index: the scan workflow (running or not), the stored
// scans and the current scan id as the tests set them, and startQuickScan(),
// which records the call and, while `compacting`, refuses as the state does
// (the workflow fails with the compaction message).
#pragma once

#include <filesystem>
#include <memory>

#include <QString>
#include <QThreadPool>

#include "State/VelmoraAppState.hpp"

namespace velmora::test {

class GuideAppState : public VelmoraAppState {
    Q_OBJECT
    Q_PROPERTY(bool isScanning MEMBER scanning NOTIFY guideChanged)
    Q_PROPERTY(int scanCount MEMBER scans NOTIFY guideChanged)
    Q_PROPERTY(QString currentScanId MEMBER scanId NOTIFY guideChanged)
    Q_PROPERTY(bool compacting MEMBER compacting NOTIFY guideChanged)
    Q_PROPERTY(int quickScans MEMBER quickScans NOTIFY guideChanged)
    Q_PROPERTY(QString failure MEMBER failure NOTIFY guideChanged)

public:
    // The index and the defaults file in `folder`, reads on `pool`.
    GuideAppState(const std::filesystem::path& folder, QThreadPool& pool, QObject* parent = nullptr);

    bool scanning = false;
    int scans = 0;
    QString scanId;
    bool compacting = false;
    int quickScans = 0;
    QString failure;

    Q_INVOKABLE void startQuickScan();

Q_SIGNALS:
    void guideChanged();
};

}  // namespace velmora::test
