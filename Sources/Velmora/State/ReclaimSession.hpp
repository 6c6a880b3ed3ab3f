// One reviewed reclaim plan carried out from the reclaim sheet: it runs the
// plan, retries the retriable failures and undoes a run, keeps the outcome,
// the undo result and the error line the sheet shows, measures free space
// around each run through its ledger session, and after each step has the
// index brought up to date and the application's figures refreshed.
//
// Main thread only; owned through std::shared_ptr by the sheet, the shared
// ReclaimActivity and every job of a running step, so closing the sheet
// loses nothing. A step's work and both free-space readings run on the
// host's pool, the index update after it as a second job there; results
// come back as queued calls and are dropped once the host's context (the
// application state) is gone. Nothing cancels a step. A later step waits for
// the previous index update and starts from its outcome; an index update
// that a newer one overtook never overwrites the outcome. Every field
// notifies changed() only when its value changes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include "Action/ReclaimOutcome.hpp"
#include "Action/ReclaimPlan.hpp"
#include "Action/ReclaimUndoResult.hpp"
#include "AppRemoval/AppRemovalPlan.hpp"
#include "State/ReclaimLedgerSession.hpp"
#include "State/ReclaimStepRunner.hpp"

namespace velmora {

class IndexStore;
class ReclaimActivity;
class VelmoraAppState;

// What a session's steps use of the application around them.
struct ReclaimSessionHost {
    QThreadPool* pool = nullptr;
    // The results of a step are dropped once it is gone.
    QObject* context = nullptr;
    std::shared_ptr<IndexStore> store;
    std::function<void()> refreshVolumeAfterFreeing;
    // Reloads what a reclaim changed; `done` once it has.
    std::function<void(std::function<void()> done)> reclaimChangedIndex;
    // The shared activity when none.
    ReclaimActivity* activity = nullptr;

    // The application state's pool, store and refreshes.
    static ReclaimSessionHost of(VelmoraAppState& state);
};

class ReclaimSession : public QObject, public std::enable_shared_from_this<ReclaimSession> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A reclaim session is made for a reviewed plan.")
    Q_PROPERTY(QString busy READ busyText NOTIFY changed)
    Q_PROPERTY(bool hasOutcome READ hasOutcome NOTIFY changed)
    Q_PROPERTY(bool updatingTotals READ updatingTotals NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorText NOTIFY changed)
    Q_PROPERTY(bool seen READ seen NOTIFY changed)

public:
    enum class Busy { running, retrying, undoing };

    static std::shared_ptr<ReclaimSession> make(ReclaimPlan plan,
                                                std::optional<AppRemovalPlan> appRemoval = {},
                                                ReclaimLedgerSession::Options ledger = {});

    const ReclaimPlan& plan() const { return plan_; }
    const std::string& id() const { return plan_.id; }
    const std::optional<AppRemovalPlan>& appRemoval() const { return appRemoval_; }
    ReclaimLedgerSession& ledger() const { return *ledger_; }

    const std::optional<Busy>& busy() const { return busy_; }
    const std::optional<ReclaimOutcome>& outcome() const { return outcome_; }
    const std::optional<ReclaimUndoResult>& undoResult() const { return undoResult_; }
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    bool updatingTotals() const { return updatingTotals_; }
    // The user has seen the current outcome.
    bool seen() const { return seen_; }
    // A step runs, or its totals are still being updated.
    bool isWorking() const { return busy_.has_value() || updatingTotals_; }

    // The steps: each returns at once and is ignored while another runs.
    void run(std::shared_ptr<ReclaimStepRunner> runner, const ReclaimSessionHost& host);
    void retry(std::shared_ptr<ReclaimStepRunner> runner, const ReclaimSessionHost& host);
    void undo(std::shared_ptr<ReclaimStepRunner> runner, const ReclaimSessionHost& host);

    // The sheet writes the error line of a step it refused; the activity marks
    // an outcome seen; tests and the gallery script a session with the rest.
    void setBusy(std::optional<Busy> value);
    void setOutcome(std::optional<ReclaimOutcome> value);
    void setUndoResult(std::optional<ReclaimUndoResult> value);
    void setErrorMessage(std::optional<std::string> value);
    void setUpdatingTotals(bool value);
    void setSeen(bool value);

    // For QML: "running", "retrying", "undoing", or empty while idle.
    QString busyText() const;
    bool hasOutcome() const { return outcome_.has_value(); }
    QString errorText() const { return QString::fromStdString(errorMessage_.value_or(std::string())); }

Q_SIGNALS:
    void changed();

private:
    struct StepOutput {
        ReclaimOutcome outcome;
        std::optional<ReclaimUndoResult> undo;
    };
    using Work =
        std::function<StepOutput(ReclaimStepRunner&, const ReclaimOutcome& base, const ReclaimPlan&)>;
    struct StepResult;
    struct IndexJob;

    ReclaimSession(ReclaimPlan plan, std::optional<AppRemovalPlan> appRemoval,
                   std::shared_ptr<ReclaimLedgerSession> ledger);

    void perform(Busy kind, std::shared_ptr<ReclaimStepRunner> runner, const ReclaimSessionHost& host,
                 Work work);
    void startStep(Busy kind, std::shared_ptr<ReclaimStepRunner> runner, const ReclaimSessionHost& host,
                   Work work, ReclaimOutcome base);
    void finishStep(const std::shared_ptr<ReclaimStepRunner>& runner, const ReclaimSessionHost& host,
                    const ReclaimOutcome& base, const std::set<std::string>& paths, StepResult result);
    void updateIndex(const std::shared_ptr<ReclaimStepRunner>& runner, const ReclaimSessionHost& host,
                     const ReclaimOutcome& outcome, std::optional<std::string> planId);

    ReclaimPlan plan_;
    std::optional<AppRemovalPlan> appRemoval_;
    std::shared_ptr<ReclaimLedgerSession> ledger_;
    std::optional<Busy> busy_;
    std::optional<ReclaimOutcome> outcome_;
    std::optional<ReclaimUndoResult> undoResult_;
    std::optional<std::string> errorMessage_;
    bool updatingTotals_ = false;
    bool seen_ = true;
    // The last index update started; kept after it ended, replaced by the next.
    std::shared_ptr<IndexJob> indexJob_;
};

}  // namespace velmora
