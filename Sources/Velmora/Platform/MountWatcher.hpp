// Tells when the system's mount table changed: the kernel flags
// /proc/self/mountinfo with POLLPRI on every mount, unmount and move, which a
// socket notifier of the main thread turns into one call. A relabel does not
// change the table, so it is not seen here.
#pragma once

#include <functional>

#include <QObject>

class QSocketNotifier;

namespace velmora {

class MountWatcher : public QObject {
    Q_OBJECT

public:
    // Calls `changed` on the main thread after every change of the table; does
    // nothing when the table cannot be opened.
    MountWatcher(std::function<void()> changed, QObject* parent = nullptr);
    ~MountWatcher() override;

    bool isWatching() const { return fd_ >= 0; }

private:
    void drain();

    std::function<void()> changed_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velmora
