// An application state for the Time Range page's views: a temporary index,
// and the time range and storage map stores on scripted reads (a year of
// modified dates, day buckets with categories, a growth event, results with
// files, folders and undated files). Scenes: none (no scan), loading (the
// extent read waits until the world goes), noDated, full, reading (the
// results read waits), failed (the results cannot be read), added (Date
// Added recorded, two roots), strips (full, with three growth events).
// Counts the extent reads, so a view test sees a fresh page served from the
// store's memo, and a page that reads again after a reclaim. Registered as "TimeRangePageWorld".
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <semaphore>

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QThreadPool>

namespace velmora {
class IndexStore;
class VelmoraAppState;
}  // namespace velmora

namespace velmora::test {

class TimeRangePageWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* state READ stateObject CONSTANT)
    Q_PROPERTY(int extentReads READ extentReads NOTIFY changed)

public:
    explicit TimeRangePageWorld(QObject* parent = nullptr);
    ~TimeRangePageWorld() override;

    QObject* stateObject() const;
    int extentReads() const { return extentReads_; }
    Q_INVOKABLE void scene(const QString& name);
    // What a reclaim does to the state: a new time range store (on the same
    // reads, its memo empty) and a new index revision.
    Q_INVOKABLE void bumpRevision();
    // Lets every read started so far finish and hands its answer to the
    // page, so a test sees the page as it settles.
    Q_INVOKABLE void settle();
    // Shows on an explain view's controller the explanation of its period,
    // made of the same days as the page's chart and sides.
    Q_INVOKABLE void explain(QObject* controller) const;

Q_SIGNALS:
    void changed();

private:
    struct Shared {
        std::atomic<bool> holdExtent{false};
        std::atomic<bool> holdResults{false};
        std::atomic<bool> noDates{false};
        std::atomic<bool> failResults{false};
        std::atomic<bool> hasAdded{false};
        std::atomic<bool> twoRoots{false};
        std::atomic<bool> manyEvents{false};
        std::atomic<bool> released{false};
        std::counting_semaphore<64> gate{0};
        std::atomic<int>* extentReads = nullptr;
        void wait() {
            if (!released) gate.acquire();
        }
    };

    QTemporaryDir dir_;
    QThreadPool pool_;
    std::atomic<int> extentReads_{0};
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<IndexStore> store_;
    std::unique_ptr<VelmoraAppState> state_;
    std::function<void()> renewTimeRange_;
};

}  // namespace velmora::test
