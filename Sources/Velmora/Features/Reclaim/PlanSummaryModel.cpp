/*
 * Runs one summary generation on a thread pool and brings its text back to the GUI thread. The run
 * takes copies of the plan, home folder and model, so the worker reads no member of this object.
 * task_ names the running generation: each result carries the task it came from and is dropped
 * once task_ is something else. Stopping therefore means both asking the worker to end and
 * clearing task_.
 */
#include "Features/Reclaim/PlanSummaryModel.hpp"

#include <QCoreApplication>
#include <QMetaObject>

#include "Explain/PlanSummaryEngine.hpp"
#include "Platform/CancellationError.hpp"
#include "State/AIErrorText.hpp"
#include "State/Detached.hpp"
#include "State/ReclaimSession.hpp"
#include "State/VelmoraAI.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

// Pool and home folder stay unset here, so run takes them from the app state.
PlanSummaryModel::PlanSummaryModel(QObject* parent)
    : QObject(parent), model_(OnDeviceLanguageModel::system()) {}

PlanSummaryModel::PlanSummaryModel(std::shared_ptr<const OnDeviceLanguageModel> model, QThreadPool* pool,
                                   std::string home, QObject* parent)
    : QObject(parent), model_(std::move(model)), pool_(pool), home_(std::move(home)) {}

// Only asks the worker to stop and does not wait for it; the snapshots still queued find their
// guard null.
PlanSummaryModel::~PlanSummaryModel() {
    if (task_) task_->stop();
}

VelmoraAppState* PlanSummaryModel::appState() const {
    return state_.data();
}

void PlanSummaryModel::setAppState(VelmoraAppState* state) {
    if (state == state_.data()) return;
    state_ = state;
    Q_EMIT changed();
}

ReclaimSession* PlanSummaryModel::session() const {
    return session_.data();
}

void PlanSummaryModel::setSession(ReclaimSession* session) {
    if (session == session_.data()) return;
    session_ = session;
    Q_EMIT changed();
}

void PlanSummaryModel::setPlanId(const QString& id) {
    if (id == planId_) return;
    planId_ = id;
    // Stopped before the signal, so listeners already read streaming as false.
    stop();
    Q_EMIT changed();
}

void PlanSummaryModel::useModel(std::shared_ptr<const OnDeviceLanguageModel> model) {
    model_ = std::move(model);
    Q_EMIT changed();
}

bool PlanSummaryModel::available() const {
    return model_ && VelmoraAI::isAvailable(*model_);
}

std::optional<ReclaimPlan> PlanSummaryModel::currentPlan() const {
    // A plan given by setPlan goes before the session's.
    if (plan_) return plan_;
    if (session_) return session_->plan();
    return std::nullopt;
}

void PlanSummaryModel::stop() {
    if (!task_) return;
    task_->stop();
    // Clearing the task makes the queued snapshots and the end handler of this generation return
    // without effect.
    task_.reset();
    streaming_ = false;
}

void PlanSummaryModel::run() {
    if (started_) return;
    // Set before the checks below, so a call that finds no model, pool or plan also counts as the
    // one run.
    started_ = true;
    QThreadPool* pool = pool_ ? pool_ : (state_ ? state_->pool() : nullptr);
    const auto plan = currentPlan();
    const std::string home = home_ ? *home_ : (state_ ? state_->home() : std::string());
    if (!available() || !pool || !plan) {
        Q_EMIT changed();
        return;
    }
    streaming_ = true;
    // Without an app state the token is empty, and an empty stop token never asks for a stop.
    const auto task = std::make_shared<LinkedStop>(state_ ? state_->quitToken() : std::stop_token{});
    task_ = task;
    Q_EMIT changed();
    // Every snapshot comes back in order as a queued call, before the end's.
    const QPointer<PlanSummaryModel> guard(this);
    auto onSnapshot = [guard, task](const std::string& text) {
        // Posted to the application object, since this model may be gone by then; the guard is
        // read only inside the queued call.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, task, text = QString::fromStdString(text)] {
                if (!guard || guard->task_ != task) return;
                guard->text_ = text;
                Q_EMIT guard->changed();
            },
            Qt::QueuedConnection);
    };
    // The model is held by a shared pointer of the worker's own, so useModel can replace model_
    // while a generation runs.
    runDetached(
        pool, this,
        [model = model_, plan = *plan, home, onSnapshot = std::move(onSnapshot),
         task]() -> std::exception_ptr {
            // Errors are returned as a value, to be put into words on the GUI thread.
            try {
                PlanSummaryEngine::stream(*model, plan, home, onSnapshot, task->token());
            } catch (const CancellationError&) {
                return nullptr;  // a stop ends the stream quietly
            } catch (...) {
                return std::current_exception();
            }
            return nullptr;
        },
        [this, task](DetachedResult<std::exception_ptr> done) {
            if (task_ != task) return;
            task_.reset();
            // Two kinds of failure meet here: the detached call itself gave no result, or it
            // returned the exception that ended the stream. A null exception is a normal end.
            if (!done) {
                errorText_ = QString::fromStdString(AIErrorText::failed(done.error()));
            } else if (*done) {
                errorText_ = QString::fromStdString(AIErrorText::describe(*done));
            }
            streaming_ = false;
            Q_EMIT changed();
        });
}

}  // namespace velmora
