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

public:
    QString phaseText = QStringLiteral("Opening the index…");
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
