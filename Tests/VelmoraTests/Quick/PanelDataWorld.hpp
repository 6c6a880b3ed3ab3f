// The tray panel's value for the views, made from a map of its fields
// (absent keys keep the value's defaults), a real live scan progress fed with
// the reports of a scan, and the host's actions, which record each call.
// Registered as "PanelDataWorld".
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

Q_MOC_INCLUDE("State/LiveScanProgress.hpp")

namespace velmora {
class LiveScanProgress;
}

namespace velmora::test {

class PanelDataWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant data READ data NOTIFY dataChanged)
    Q_PROPERTY(velmora::LiveScanProgress* live READ live CONSTANT)
    // The actions called, "openEvent:<id or none>", "reviewRule:<source>", "adjustFloor"…
    Q_PROPERTY(QStringList calls MEMBER calls NOTIFY called)

public:
    explicit PanelDataWorld(QObject* parent = nullptr);

    // Keys: volumeName, usedBytes, freeBytes, totalBytes, segments ([{category, bytes}]),
    // rollup ([{category, bytes}] of a scan, split over usedBytes as the panel does, in place of segments),
    // lowFreeWarning, dayDelta, dayHeading, daySeries, forecastLine, eventText, eventIsWarning,
    // eventId, eventIsGrowth, hasScan, safeBytes, safeCount, unusedBytes, scanRow
    // ("none", "running", "idle", "justFinished"), scanDate (ms), scanFiles, watching,
    // ruleLine, ruleSource, update (phase name), updateVersion, updatesAvailable, appVersion.
    Q_INVOKABLE void show(const QVariantMap& fields);
    Q_INVOKABLE static QVariant make(const QVariantMap& fields);

    QVariant data() const { return data_; }
    LiveScanProgress* live() const { return live_; }
    QStringList calls;

    // The live progress: a scan of that kind begins; the workflow reports its
    // phase (0...5), overall fraction and estimate of seconds left (none when
    // undefined) at a time of the views' clock (seconds since 2001); the scan
    // returns its result.
    Q_INVOKABLE void beginScan(const QString& kind);
    Q_INVOKABLE void report(int phase, double fraction, const QVariant& secondsLeft, double clockSeconds);
    Q_INVOKABLE void finishScan();

    Q_INVOKABLE void refresh() { record(QStringLiteral("refresh")); }
    Q_INVOKABLE void quickScan() { record(QStringLiteral("quickScan")); }
    Q_INVOKABLE void openApp() { record(QStringLiteral("openApp")); }
    Q_INVOKABLE void reviewReclaim() { record(QStringLiteral("reviewReclaim")); }
    Q_INVOKABLE void openUnused() { record(QStringLiteral("openUnused")); }
    Q_INVOKABLE void adjustFloor() { record(QStringLiteral("adjustFloor")); }
    Q_INVOKABLE void openEvent(const QVariant& eventId);
    Q_INVOKABLE void reviewRule(const QString& source) { record(QStringLiteral("reviewRule:") + source); }
    Q_INVOKABLE void openSettings() { record(QStringLiteral("openSettings")); }
    Q_INVOKABLE void stopWatching() { record(QStringLiteral("stopWatching")); }
    Q_INVOKABLE void checkForUpdates() { record(QStringLiteral("checkForUpdates")); }
    Q_INVOKABLE void installUpdate() { record(QStringLiteral("installUpdate")); }
    Q_INVOKABLE void quit() { record(QStringLiteral("quit")); }

Q_SIGNALS:
    void dataChanged();
    void called();

private:
    void record(const QString& call) {
        calls.push_back(call);
        Q_EMIT called();
    }

    QVariant data_;
    LiveScanProgress* live_;
};

}  // namespace velmora::test
