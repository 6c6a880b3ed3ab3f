// Real index boots for the boot screen and the windows, each started over
// scripted services and brought to one phase before the call returns:
// opening (the open never ends while the boot is shown), updating an index
// of the given size (16 s per GiB), refused for lack of space (an index of
// the given size needs half of it plus 1 GiB free), failed (the migration
// fails with the given message), or ready over the given application state.
// The index file is /home/ada/.velmora/index.sqlite unless set; each call
// makes a new boot, and the one it replaces is stopped and goes. A retry runs the same
// script again; attempts() counts the attempts of every boot. Registered as
// "BootWorld".
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

#include <QObject>
#include <QString>

Q_MOC_INCLUDE("State/Boot/IndexBoot.hpp")
Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {
class IndexBoot;
struct IndexBootServices;
class VelmoraAppState;
}  // namespace velmora

namespace velmora::test {

class BootWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmora::IndexBoot* boot READ boot NOTIFY bootChanged)

public:
    explicit BootWorld(QObject* parent = nullptr);
    ~BootWorld() override;

    IndexBoot* boot() const;
    // The index file of the boots made from now on.
    void setDatabasePath(std::filesystem::path path) { databasePath_ = std::move(path); }

    Q_INVOKABLE void showOpening();
    Q_INVOKABLE void showUpdating(double indexBytes);
    Q_INVOKABLE void showNeedsSpace(double indexBytes, double availableBytes);
    Q_INVOKABLE void showFailed(const QString& message);
    Q_INVOKABLE void showReady(velmora::VelmoraAppState* state);
    Q_INVOKABLE int attempts() const { return attempts_.load(); }

Q_SIGNALS:
    void bootChanged();

private:
    struct Gate;
    struct Attempt;

    // The services every script shares: the file, the log, the clock, the
    // count of attempts and an index up to date.
    IndexBootServices services();
    // Starts a boot over the services and waits until it shows `phase`.
    void begin(IndexBootServices script, const std::shared_ptr<Gate>& gate, const QString& phase);
    void stop(std::unique_ptr<Attempt> attempt);

    std::filesystem::path databasePath_ = "/home/ada/.velmora/index.sqlite";
    std::atomic<int> attempts_{0};
    std::unique_ptr<Attempt> current_;
};

}  // namespace velmora::test
