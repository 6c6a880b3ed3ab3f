// Reclaim sessions in given states for the outcome views' tests and the
// gallery: scripted outcomes (all gone, failures, totals updating then at
// next scan, a clone swap, undo failures, 201 items, an item whose title is
// markup), free space settling, a settled shortfall with local snapshots
// counted, and a Trash run as it ran, after the Trash was emptied and after
// an undo, and a run during which free space fell. Trashed items have their
// copies in a Trash folder of the world's own. Registered as "OutcomeWorld".
#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QThreadPool>

namespace velmora {
class ReclaimSession;
}

namespace velmora::test {

class OutcomeWorld : public QObject {
    Q_OBJECT

public:
    explicit OutcomeWorld(QObject* parent = nullptr);
    ~OutcomeWorld() override;

    // A session of the named state: empty, gone, failures, updating, clone,
    // undoFailures, many, markup, settling, shortfall, trashRun, trashEmptied,
    // undone, fell.
    Q_INVOKABLE QObject* session(const QString& state);
    // The session's totals finished updating.
    Q_INVOKABLE void finishTotals(QObject* session);
    // The outcome model shows the Mac's words (the reasons Linux never has).
    Q_INVOKABLE void useMacWords(QObject* model);
    // Counts the calls of the Trash action the views are given.
    Q_INVOKABLE void openTrash() { ++trashOpened_; }
    Q_INVOKABLE int trashOpened() const { return trashOpened_; }

private:
    // A Trash copy of the item at `url`, made in the world's Trash folder
    // unless `there` is false; its URL.
    std::string trashCopy(const std::string& url, bool there);

    QTemporaryDir trash_;
    QThreadPool pool_;
    std::vector<std::shared_ptr<ReclaimSession>> sessions_;
    int trashOpened_ = 0;
};

}  // namespace velmora::test
