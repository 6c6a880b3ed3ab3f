// The Docker panel's state: the latest check of Docker with the disk images
// of other container engines, and the following of Docker's disk image after
// a cleanup that pruned Docker (Docker hands freed space back to the computer
// only gradually). The application state owns one, made by App/ with the
// state's home folder; the panel checks on request, the reclaim sheet tells
// it before a plan runs and the state after a reclaim reloaded.
//
// Main thread only. A check's slow part (the docker commands, the index
// write, the other engines' measuring and the row reload) runs on the pool
// and comes back as one queued call; at most one pass runs at a time, forced
// requests during a pass coalesce into one more forced pass and others are
// dropped. Observed fields notify only on a real change. A fixed model shows
// the state it was made with and ignores every request.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "Docker/DockerDetector.hpp"
#include "Features/DevCaches/DockerFollowUp.hpp"
#include "Features/DevCaches/DockerPanelSnapshot.hpp"
#include "Model/Date.hpp"
#include "Model/DevCacheRecord.hpp"
#include "State/DelayedCall.hpp"
#include "State/DockerReclaimWatching.hpp"

class QThreadPool;

namespace velmora {

class DockerPanelModel final : public QObject, public DockerReclaimWatching {
    Q_OBJECT
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged)

public:
    using Snapshot = DockerPanelSnapshot;
    using FollowUp = DockerFollowUp;
    // The detector of one check, for its usage time-out in seconds; called
    // on the main thread, the detector used on the pool.
    using MakeDetector = std::function<DockerDetector(double usageTimeout)>;
    using Clock = std::function<Date()>;

    static constexpr const char* detectorName = "Docker";
    static constexpr std::chrono::seconds checkInterval{30};
    static constexpr double forcedUsageTimeout = 30;
    static constexpr double usageTimeout = 12;
    static constexpr std::chrono::seconds followUpWindow{300};
    static constexpr std::chrono::seconds followUpStep{20};

    struct Environment {
        std::string home;
        // The system's detector for the home folder when empty.
        MakeDetector makeDetector = nullptr;
        // The wall clock (the system's when empty).
        Clock now = nullptr;
        // The follow-up's waits (a timer on the boot clock when empty).
        DelayedCall::Schedule sleep = nullptr;
        // Where passes run (the state's pool when null).
        QThreadPool* pool = nullptr;
    };

    explicit DockerPanelModel(Environment environment, QObject* parent = nullptr);
    ~DockerPanelModel() override;

    // The live model of the application for the state's home folder.
    static std::unique_ptr<DockerReclaimWatching> make(VelmoraAppState& state);
    // One that shows the given state for its whole life.
    static std::unique_ptr<DockerPanelModel> fixed(std::optional<Snapshot> snapshot,
                                                   std::optional<FollowUp> followUp, bool checking);
    // The system's detector: the docker command on the tool search path,
    // Docker Desktop's sockets under the home folder, then the shared socket;
    // 4 s for the version query.
    static MakeDetector systemDetector(std::string home);

    const std::optional<Snapshot>& snapshot() const { return snapshot_; }
    bool isChecking() const { return isChecking_; }
    const std::optional<FollowUp>& followUp() const { return followUp_; }

    // `done` runs when the check and its queued passes ended, or at once when
    // it was skipped or only queued. A non-forced check is skipped within 30 s
    // of the last one for the same scan.
    void check(VelmoraAppState& state, bool force, Done done = nullptr);
    // The rows the panel shows for the current scan's stored Docker rows.
    std::vector<DevCacheRecord> planRows(const std::vector<DevCacheRecord>& stored,
                                         const std::optional<std::string>& scanId) const;

    void reclaimWillRun(const ReclaimPlan& plan) override;
    std::optional<std::string> pruneRefusal(const ReclaimPlan& plan) const override;
    // Why none of Docker's prunes can run now: Docker Desktop's socket is not
    // there (looked at on every call), or by the last check its engine is not
    // running, there is no docker command, or it does not start. None while
    // the socket is there and, before a check, or while the engine answers.
    // A fixed model goes by its snapshot alone.
    std::optional<std::string> pruneBlock() const;
    // False while `pruneBlock` gives a sentence.
    bool offersPrunes() const override;
    void reclaimFinished(VelmoraAppState& state, Done done) override;
    DockerPanelModel* panel() override { return this; }

    // Where Docker Desktop keeps its disk image under the home folder.
    std::string diskImagePath() const;

Q_SIGNALS:
    void snapshotChanged();
    void isCheckingChanged();
    void followUpChanged();

private:
    struct FollowUpTask;
    struct PassResult;

    DockerPanelModel();
    void setSnapshot(Snapshot value);
    void setIsChecking(bool value);
    void setFollowUp(std::optional<FollowUp> value);

    void runPasses(VelmoraAppState& state, bool force, Done done);
    void runCheck(VelmoraAppState& state, bool force, Done done);
    void applyPass(VelmoraAppState* state, const std::optional<std::string>& scanId, PassResult result);
    std::optional<std::int64_t> measureImage() const;
    void startFollowUp(VelmoraAppState& state);
    void continueFollowUp(const std::shared_ptr<FollowUpTask>& task);

    std::optional<Snapshot> snapshot_;
    bool isChecking_ = false;
    std::optional<FollowUp> followUp_;
    std::optional<std::int64_t> pendingBaseline_;
    bool queuedForce_ = false;
    std::shared_ptr<FollowUpTask> followUpTask_;
    Environment environment_;
    bool fixed_ = false;
};

}  // namespace velmora
