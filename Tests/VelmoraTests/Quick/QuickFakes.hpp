// Stand-ins for the objects the views read: an index boot and an application
// state whose fields the tests set directly. Registered as "VelmoraFakes".
#pragma once

#include <QObject>
#include <QString>

class QQmlEngine;

namespace velmora::test {

class FakeBoot : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString phaseText MEMBER phaseText NOTIFY changed)
    Q_PROPERTY(bool canRetry MEMBER canRetry NOTIFY changed)
    Q_PROPERTY(QObject* state MEMBER state NOTIFY changed)
    Q_PROPERTY(int starts MEMBER starts NOTIFY changed)
    Q_PROPERTY(QString phaseName MEMBER phaseName NOTIFY changed)
    Q_PROPERTY(double estimatedSeconds MEMBER estimatedSeconds NOTIFY changed)
    Q_PROPERTY(double requiredBytes MEMBER requiredBytes NOTIFY changed)
    Q_PROPERTY(double availableBytes MEMBER availableBytes NOTIFY changed)
    Q_PROPERTY(QString detail MEMBER detail NOTIFY changed)
    Q_PROPERTY(double updateStartedAtMs MEMBER updateStartedAtMs NOTIFY changed)

public:
    QString phaseText = QStringLiteral("Opening the index…");
    QString phaseName = QStringLiteral("opening");
    double estimatedSeconds = 0;
    double requiredBytes = 0;
    double availableBytes = 0;
    QString detail;
    double updateStartedAtMs = -1;
    bool canRetry = false;
    QObject* state = nullptr;
    int starts = 0;

    Q_INVOKABLE void start() { ++starts; }

Q_SIGNALS:
    void changed();
};

class FakeAppState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentScanId MEMBER currentScanId NOTIFY changed)
    Q_PROPERTY(int scanCount MEMBER scanCount NOTIFY changed)
    Q_PROPERTY(int restores MEMBER restores NOTIFY changed)

public:
    QString currentScanId;
    int scanCount = 0;
    int restores = 0;

    Q_INVOKABLE void restoreLastScan() { ++restores; }

Q_SIGNALS:
    void changed();
};

void registerQuickFakes(QQmlEngine& engine);

}  // namespace velmora::test
