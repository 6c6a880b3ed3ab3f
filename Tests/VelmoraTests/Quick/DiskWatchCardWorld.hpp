// The disk watch card over a real application state on a temporary index:
// the disk watch made as the application makes it (never started) on a
// clock that stands at 1,800,000,000 s, the samples a test or scene stores,
// and the home volume as read now. Registered as "DiskWatchCardWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QQmlParserStatus>
#include <QTemporaryDir>

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {
class VelmoraAppState;
}  // namespace velmora

namespace velmora::test {

class WatchedState;

class DiskWatchCardWorld : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(velmora::VelmoraAppState* state READ state NOTIFY stateChanged)

public:
    explicit DiskWatchCardWorld(QObject* parent = nullptr);
    ~DiskWatchCardWorld() override;

    VelmoraAppState* state() const;
    void classBegin() override {}
    void componentComplete() override;

    // Stores a sample of the home volume taken `minutesAgo` before the
    // clock's time, `used` of `total` bytes (no reserve), and has the watch
    // read its figures again.
    Q_INVOKABLE void sample(double minutesAgo, double used, double total);
    // The home volume as read now: `used` of `total` bytes; none for a
    // total of 0.
    Q_INVOKABLE void readNow(double used, double total);

Q_SIGNALS:
    void stateChanged();

private:
    QTemporaryDir dir_;
    std::unique_ptr<WatchedState> watched_;
};

}  // namespace velmora::test
