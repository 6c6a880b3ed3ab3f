// Opens the index once at launch and only then creates the application state.
// A pending slow migration is checked first: refused when the disk lacks half
// the live bytes plus 1 GiB, otherwise announced with its estimate. The open
// runs on the worker pool under a sleep inhibitor; every result comes back to
// the main thread before a field changes. A failure keeps the boot screen up
// with a detail and Retry; nothing here ever quits the application.
// Fields notify only on real change, except `state`, which always notifies.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>

#include "IndexStore/IndexMigrationStatus.hpp"
#include "Platform/SleepInhibitor.hpp"
#include "State/Boot/IndexBootPhase.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class IndexStore;
class VelmoraAppState;

// What the boot uses of the world, injectable for tests.
struct IndexBootServices {
    std::filesystem::path databaseURL;
    std::function<IndexMigrationStatus(const std::filesystem::path&)> readStatus;
    std::function<std::optional<std::int64_t>(const std::filesystem::path&)> availableBytes;
    // Opens and migrates the index (every migration, the slow one included).
    std::function<std::shared_ptr<IndexStore>(const std::filesystem::path&)> openStore;
    std::shared_ptr<SleepInhibitor> inhibitor;
    std::function<void(const std::string&)> log;
    std::function<std::chrono::system_clock::time_point()> now;
    // Creates the application state over the open store (on the main thread).
    std::function<VelmoraAppState*(std::shared_ptr<IndexStore>)> makeState;
    // Starts what serves beside the windows once the state exists, before its
    // disk watch starts (the application's bridge host); nothing when absent.
    std::function<void(std::shared_ptr<IndexStore>, VelmoraAppState&)> startServices;
    QThreadPool* pool = nullptr;

    // The default index, the real file system, logind and the system log.
    static IndexBootServices system(QThreadPool* pool, std::function<VelmoraAppState*(std::shared_ptr<IndexStore>)> makeState);
};

class IndexBoot : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The index boot is the application's.")
    Q_PROPERTY(QString phaseText READ phaseText NOTIFY phaseChanged)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY phaseChanged)
    // The phase's parts for the boot screen: "opening", "updating", "needsSpace", "failed", "ready".
    Q_PROPERTY(QString phaseName READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(double estimatedSeconds READ estimatedSeconds NOTIFY phaseChanged)
    Q_PROPERTY(double requiredBytes READ requiredBytes NOTIFY phaseChanged)
    Q_PROPERTY(double availableBytes READ availableBytes NOTIFY phaseChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY phaseChanged)
    // Milliseconds since the Unix epoch; -1 before the update starts.
    Q_PROPERTY(double updateStartedAtMs READ updateStartedAtMs NOTIFY updateStartedAtChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(velmora::VelmoraAppState* state READ state NOTIFY stateChanged)

public:
    static constexpr const char* activityReason = "Opening the Velmora index";

    explicit IndexBoot(IndexBootServices services, QObject* parent = nullptr);

    const IndexBootPhase& phase() const { return phase_; }
    VelmoraAppState* state() const { return state_; }
    const std::optional<std::chrono::system_clock::time_point>& updateStartedAt() const { return updateStartedAt_; }
    bool running() const { return running_; }
    const std::filesystem::path& databaseURL() const { return services_.databaseURL; }

    // Begins an attempt; nothing while one runs or once the state exists.
    Q_INVOKABLE void start();

    // The failure detail: the path, the error's description, and for a failed
    // migration the underlying error's own text, one per line.
    static std::string describe(std::exception_ptr error, const std::filesystem::path& url);

    QString phaseText() const;
    bool canRetry() const;
    QString phaseName() const;
    double estimatedSeconds() const { return phase_.estimatedSeconds; }
    double requiredBytes() const { return static_cast<double>(phase_.required); }
    double availableBytes() const { return static_cast<double>(phase_.available); }
    QString detail() const { return QString::fromStdString(phase_.detail); }
    double updateStartedAtMs() const;

Q_SIGNALS:
    void phaseChanged();
    void runningChanged();
    void stateChanged();
    void updateStartedAtChanged();

private:
    void beginUpdate(double estimate);
    void show(IndexBootPhase phase);
    void finish(std::shared_ptr<IndexStore> store);
    void setPhase(IndexBootPhase phase);
    void setRunning(bool running);

    IndexBootServices services_;
    IndexBootPhase phase_;
    VelmoraAppState* state_ = nullptr;
    std::optional<std::chrono::system_clock::time_point> updateStartedAt_;
    bool running_ = false;
};

}  // namespace velmora
