/*
 * Carries one question at a time from submit to an answer, an error text or the no-match state.
 * submit clears the previous result, then picks the filter search, the built-in answer or the
 * model rungs. Slow work runs on the pool with copied values, and its completion writes the fields
 * and emits changed. running_ keeps a second submit out, while task_ is both the stop handle and
 * the mark by which a cloud run's callbacks tell whether they still belong to the current request.
 */
#include "Features/Ask/AskController.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include "Agents/MCPDeepLinks.hpp"
#include "Ask/AskRoute.hpp"
#include "AskAnswers/AnthropicAskRunner.hpp"
#include "AskAnswers/BuiltInAnswerEngine.hpp"
#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Features/AgentAccess/AnswerLadderProvider.hpp"
#include "Features/AgentAccess/ClientHandOff.hpp"
#include "Features/Ask/AskEngine.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Model/Date.hpp"
#include "Model/DescribeError.hpp"
#include "Model/L10n.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/SpotlightReading.hpp"
#include "Platform/TextDecoding.hpp"
#include "State/AIErrorText.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// What a built-in answer or a cloud run gave, or why it gave nothing.
template <class T>
struct Outcome {
    std::optional<T> value;
    // Brings an exception from the pool thread to the completion, where it becomes a text for the
    // page.
    std::exception_ptr error;
};

// Rethrows because the type behind an exception_ptr can be found only by catching it.
bool isCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

AskControllerServices AskControllerServices::system(const std::string& home) {
    AskControllerServices services;
    services.ladder = [] { return AnswerLadderProvider::current(); };
    services.apiKey = [] { return APIKeySettings::shared().key(); };
    services.model = OnDeviceLanguageModel::system();
    services.transport = HTTPTransport::system();
    services.now = &currentDate;
    services.builtIn = [](const IndexQuery& query, const AskIntent& intent, Date now) {
        // Calendar and search support are read at each call, so the function holds no state of its
        // own when it runs on the pool.
        const Calendar calendar = Calendar::system();
        return BuiltInAnswerEngine(query, now, calendar, SpotlightReading::system().hasSearch()).answer(intent);
    };
    const ClientHandOff handOff = ClientHandOff::system(home);
    // The functions are copied out of the local hand-off, and handoff later builds a new one from
    // them.
    services.openUrl = handOff.openUrl;
    services.copy = handOff.copy;
    services.appURL = handOff.appURL;
    services.launcher = handOff.launcher;
    services.filters = &AskFiltersModel::shared();
    services.agents = &AgentsModel::shared();
    return services;
}

AskController::AskController(VelmoraAppState& state, AskControllerServices services, QObject* parent)
    : QObject(parent),
      state_(state),
      services_(std::move(services)),
      ladder_(FoundationModelState::osTooOld, {}, false, false) {
    // The hand-off clients are known once the first detection is in.
    if (services_.agents) connect(services_.agents, &AgentsModel::hasLoadedChanged, this, &AskController::refreshLadder);
}

// The pool work shares ownership of its stop object, so the request to stop still reaches it after
// the controller is gone. The filter search is not touched here; leave cancels it.
AskController::~AskController() {
    cancelTask();
}

void AskController::setQuestion(std::string question) {
    // An unchanged text emits nothing, so a view that writes back what it has just read does not
    // set off another update.
    if (question == question_) return;
    question_ = std::move(question);
    Q_EMIT changed();
}

QThreadPool* AskController::pool() const {
    return services_.pool ? services_.pool : state_.pool();
}

// Empty before the first scan; callers check this or the scan id before using it.
std::optional<IndexQuery> AskController::query() const {
    if (!state_.currentScanId()) return std::nullopt;
    return IndexQuery(state_.sharedStore(), *state_.currentScanId(), state_.home());
}

void AskController::refreshLadder() {
    auto ladder = services_.ladder();
    // The page is told only when the ladder differs, so repeated refreshes cost no redraw.
    if (ladder == ladder_) return;
    ladder_ = std::move(ladder);
    Q_EMIT changed();
}

void AskController::appear() {
    // Detection is started first but not waited for: the ladder read below uses what is known now,
    // and hasLoadedChanged brings a second read.
    if (services_.agents && !services_.agents->hasLoaded()) services_.agents->refresh();
    refreshLadder();
    const auto& parse = filters().parse();
    // While a request runs, the page keeps showing that request's question and not the kept
    // filter's.
    if (!parse || running_) return;
    asked_ = parse->text;
    source_ = LadderRung::builtIn;
    Q_EMIT changed();
    if (!filters().result() && !filters().isLoading() && !filters().stopped() && state_.currentScanId())
        filters().run(state_.sharedStore(), *state_.currentScanId());
}

void AskController::leave() {
    stop();
    filters().cancel();
}

void AskController::filterParseChanged() {
    const auto& parse = filters().parse();
    if (!parse || running_) return;
    // submit sets both fields before it starts the search, so a matching parse has nothing new to
    // announce.
    if (asked_ == parse->text && source_ == LadderRung::builtIn) return;
    asked_ = parse->text;
    source_ = LadderRung::builtIn;
    Q_EMIT changed();
}

void AskController::historyHeadChanged() {
    if (!filters().parse() || !state_.currentScanId()) return;
    // Picks are dropped before the new read, since a reclaim can have removed the files they stand
    // for.
    filters().clearSelection();
    filters().run(state_.sharedStore(), *state_.currentScanId());
}

void AskController::submit() {
    // The copy is routed and stored without outer blanks, while question_ keeps the user's typing:
    // "  large videos " is asked as "large videos".
    const std::string trimmed(trimmingSpacesAndLineBreaks(question_));
    if (trimmed.empty() || running_ || !state_.currentScanId()) return;
    // Runs before routing, so whichever path follows starts with the old result gone.
    reset(trimmed);
    refreshLadder();
    const AskRoute route = AskRoute::route(trimmed, services_.now(), Calendar::system());
    if (const auto* parse = route.filterParse()) {
        source_ = LadderRung::builtIn;
        // running_ stays false on this path, because the filter model keeps its own loading state.
        Q_EMIT changed();
        filters().start(*parse, state_.sharedStore(), *state_.currentScanId());
    } else if (const auto* intent = route.builtInIntent()) {
        source_ = LadderRung::builtIn;
        // The query is present, as the scan id was checked at the top.
        runBuiltIn(*intent, *query());
    } else {
        runOpenQuestion(trimmed);
    }
}

// Stops the old work before clearing what it filled. running_ is left alone: submit comes here
// only when it is false.
void AskController::reset(const std::string& question) {
    cancelTask();
    asked_ = question;
    source_.reset();
    builtIn_.reset();
    events_.clear();
    remoteCalls_.clear();
    answer_.clear();
    errorText_.reset();
    noMatch_ = false;
    filters().clear();
    Q_EMIT changed();
}

void AskController::runBuiltIn(const AskIntent& intent, IndexQuery query) {
    running_ = true;
    // Linked to the quit token, so quitting the application stops the request as well as the user
    // can.
    task_ = std::make_shared<LinkedStop>(state_.quitToken());
    Q_EMIT changed();
    // The answer has no stop point of its own: a stop drops it when it returns.
    runDetached(
        pool(), this,
        [builtIn = services_.builtIn, query = std::move(query), intent, now = services_.now()]() {
            Outcome<BuiltInAnswer> outcome;
            try {
                outcome.value = builtIn(query, intent, now);
            } catch (...) {
                // Caught here so that the failure travels as a value and is described in the
                // completion.
                outcome.error = std::current_exception();
            }
            return outcome;
        },
        [this, intent, task = task_](DetachedResult<Outcome<BuiltInAnswer>> done) {
            Outcome<BuiltInAnswer> outcome = std::move(done).valueOr({});
            // Cleared for a stopped answer too, because stop leaves running_ set until this work
            // returns.
            running_ = false;
            if (!task->stopped()) {
                if (outcome.value) {
                    builtIn_ = std::move(outcome.value);
                } else {
                    // A failed read still gives the page an answer to draw, with the empty notice,
                    // and the cause goes to errorText_.
                    builtIn_ = BuiltInAnswer{
                        intent, L10n::tr("Index read failed"), {AnswerBlock::notice(AnswerNotice::empty)}};
                    errorText_ = describeError(outcome.error);
                }
            }
            Q_EMIT changed();
        });
}

void AskController::runOpenQuestion(const std::string& question, std::optional<LadderRung> forceRung) {
    const auto indexQuery = query();
    if (!indexQuery) return;
    refreshLadder();
    // The starting value has no run of its own: if nothing better is found, both branches below
    // are skipped and noMatch_ is set.
    LadderRung rung = LadderRung::yourAgent;
    // A forced rung changes the choice, not the conditions. Forcing apiKey while the key is not
    // active fails the check below and ends in noMatch_, without trying the on-device model.
    if (forceRung) {
        rung = *forceRung;
    } else if (ladder_.foundationModel == FoundationModelState::available) {
        rung = LadderRung::appleIntelligence;
    } else if (ladder_.apiKeyActive()) {
        rung = LadderRung::apiKey;
    }
    // This method can be called without submit, so leftover tool cards, answer and error text are
    // cleared here as well.
    cancelTask();
    events_.clear();
    remoteCalls_.clear();
    answer_.clear();
    errorText_.reset();
    if (rung == LadderRung::apiKey && ladder_.apiKeyActive()) {
        // An active key that cannot be read gives none, and the question then ends as no match.
        if (auto key = services_.apiKey()) {
            source_ = LadderRung::apiKey;
            runAPIKey(question, std::move(*key), *indexQuery);
            return;
        }
    }
    if (rung == LadderRung::appleIntelligence && ladder_.foundationModel == FoundationModelState::available) {
        source_ = LadderRung::appleIntelligence;
        runFoundationModels(question, *indexQuery);
        return;
    }
    noMatch_ = true;
    Q_EMIT changed();
}

void AskController::runFoundationModels(const std::string& question, IndexQuery query) {
    running_ = true;
    stream_ = AskEngine::run(question, std::move(query), pool(), services_.model, state_.quitToken(),
                             std::chrono::system_clock::time_point(services_.now()));
    // Connected right after the start, as Qt does not replay a signal to a late listener.
    connect(stream_.get(), &AskStream::tool, this, [this](const AskToolEvent& event) {
        events_.push_back(event);
        Q_EMIT changed();
    });
    connect(stream_.get(), &AskStream::answer, this, [this](const QString& text) {
        // Each signal replaces the text and does not append, so the latest one is what the page
        // shows.
        answer_ = text.toStdString();
        Q_EMIT changed();
    });
    connect(stream_.get(), &AskStream::finished, this, [this](std::exception_ptr error) {
        if (error) errorText_ = AIErrorText::describe(error);
        running_ = false;
        Q_EMIT changed();
    });
    Q_EMIT changed();
}

void AskController::runAPIKey(const std::string& question, std::string key, IndexQuery query) {
    running_ = true;
    task_ = std::make_shared<LinkedStop>(state_.quitToken());
    Q_EMIT changed();
    // The tool calls are posted to the application object, which outlives the page, so they need
    // their own way to notice that the controller is gone.
    const QPointer<AskController> guard(this);
    const auto task = task_;
    // Each tool call comes back in the order the runner reports it.
    auto onToolCall = [guard, task](const AskToolCall& call) {
        // Called from the pool thread; the queued call moves a copy of the tool call to the GUI
        // thread, where the fields may be changed.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, task, call] {
                // Drops calls that arrive after the run finished, when task_ is empty, or after
                // another run took its place.
                if (!guard || guard->task_ != task) return;
                guard->remoteCalls_.push_back(call);
                Q_EMIT guard->changed();
            },
            Qt::QueuedConnection);
    };
    runDetached(
        pool(), this,
        [runner = AnthropicAskRunner(std::move(key), std::string(AnthropicAsk::defaultModel),
                                     std::move(query), services_.now(), services_.transport),
         question, onToolCall = std::move(onToolCall), task]() {
            Outcome<std::string> outcome;
            try {
                // The token is how stop reaches a run in progress on the pool.
                outcome.value = runner.run(question, onToolCall, task->token());
            } catch (...) {
                outcome.error = std::current_exception();
            }
            return outcome;
        },
        [this, task](DetachedResult<Outcome<std::string>> done) {
            Outcome<std::string> outcome = std::move(done).valueOr({});
            // A replaced run writes nothing, not even running_, which now belongs to its
            // successor.
            if (task_ != task) return;
            if (outcome.value) {
                // An empty reply becomes a visible sentence, so success does not look like a blank
                // page.
                answer_ = outcome.value->empty() ? L10n::tr("No answer.") : std::move(*outcome.value);
            } else {
                // A cancelled run reads as stopped, the same text an on-device stop gives, and not
                // as a failure.
                errorText_ = isCancellation(outcome.error) ? std::string(AIErrorText::stopped)
                                                           : describeError(outcome.error);
            }
            running_ = false;
            task_.reset();
            Q_EMIT changed();
        });
}

// Changes no field of the controller, since the answer will appear in the other application.
void AskController::handoff(const std::string& question, AgentClientID client) {
    const ClientHandOff handOff{services_.openUrl, services_.copy, services_.appURL, services_.launcher};
    handOff.handOff(MCPDeepLinks::handoffPrompt(question), client);
}

// The two kinds of run end differently. The stream is destroyed here, so its state is settled at
// once; a pool task is only asked to stop and stays in task_, so its completion still counts as
// current and can clear running_.
void AskController::stop() {
    if (stream_) {
        // The on-device run ends at once, as a stopped request.
        stream_->cancel();
        stream_.reset();
        running_ = false;
        errorText_ = std::string(AIErrorText::stopped);
        Q_EMIT changed();
    }
    // A built-in answer keeps the page busy until it returns; a cloud run
    // ends at its next check.
    if (task_) task_->stop();
}

// The silent form of stop: it sets no text, emits nothing and leaves running_ as it is, because
// its callers set up the next state themselves or are being destroyed.
void AskController::cancelTask() {
    if (stream_) {
        stream_->cancel();
        stream_.reset();
    }
    if (task_) task_->stop();
}

}  // namespace velmora
