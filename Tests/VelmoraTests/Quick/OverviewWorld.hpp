// The Overview's result cards over a ToolbarWorld's real application state:
// "banner" (12.35 GB safe to reclaim, every category, nine apps, caches of
// three tiers), "calm" (0.6 GB safe), "incomplete" (the
// banner scene on a scan that stopped early), "drive" (a scan of a drive that
// is not mounted), "loading" (refreshing, nothing read yet) and "empty" (a
// scan with no rollups); and lines and failures for the live scan progress.
// Registered as "OverviewWorld".
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "ToolbarWorldHolder.hpp"

namespace velmora::test {

class OverviewWorld : public ToolbarWorldHolder {
    Q_OBJECT

public:
    explicit OverviewWorld(QObject* parent = nullptr);

    Q_INVOKABLE void fill(const QString& scene);
    // The banner scene's rows arrive on a filled scene, and its refresh ends.
    Q_INVOKABLE void arrive();
    // The state's selected tab and the kind of its active sheet ("" for none,
    // "category:Media", "app:<bundle id>", "plan").
    Q_INVOKABLE int selectedTab() const;
    // The live scan progress: `count` log lines of a kind ("step", "problem"
    // ...), and one failure (at the path, or of the index write of 1000 rows
    // without one).
    Q_INVOKABLE void addLogLines(int count, const QString& kind);
    Q_INVOKABLE void addFailure(const QString& path);
    // The folders the shown scan skipped.
    Q_INVOKABLE void skip(const QStringList& paths);
    Q_INVOKABLE QString sheet() const;
    // A mounted volume of a kind: "drive" (an eligible external disk, `free`
    // of its 1 TB available), "readOnly", "network", "timeMachine",
    // "unchecked" or "unsized" (an eligible disk of unknown size).
    Q_INVOKABLE void addVolume(const QString& name, const QString& kind, double free);
    // "idle", "running", "finished" or "failed".
    Q_INVOKABLE QString workflow() const;

private:
    // The caches, categories and apps of the banner scene, or the calm one's.
    void fillRows(bool calm);
};

}  // namespace velmora::test
