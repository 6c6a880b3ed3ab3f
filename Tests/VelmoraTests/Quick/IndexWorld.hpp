// The Index settings tab's phases for the views: a compaction model over a
// scripted service, put into one phase by name (loading, ready, worth,
// nothing, scan, confirming, compacting, done, failed, readFailed), and what
// the tab asked of it. Registered as "IndexWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QThreadPool>

namespace velmora {
class IndexMaintenanceModel;
}

namespace velmora::test {

class ScriptedIndexMaintaining;

class IndexWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* model READ modelObject CONSTANT)
    Q_PROPERTY(int compactCalls READ compactCalls NOTIFY asked)

public:
    explicit IndexWorld(QObject* parent = nullptr);
    ~IndexWorld() override;

    QObject* modelObject() const;
    int compactCalls() const;

    // Puts the model in the scene's phase; the figures are `reclaimable` of
    // `fileBytes` (10 GB of index files unless given).
    Q_INVOKABLE void show(const QString& scene, double reclaimable = 2.6e9, double fileBytes = 10e9);

Q_SIGNALS:
    void asked();

private:
    QThreadPool pool_;
    std::shared_ptr<ScriptedIndexMaintaining> maintenance_;
    IndexMaintenanceModel* model_;
};

}  // namespace velmora::test
