// The Ask page's state and the logic behind its buttons: a submitted
// question goes to the filter search, to a built-in answer from the index,
// or, as an open question, up the answer ladder (the on-device model when
// available, else the user's own API key when switched on and stored, else
// no answer, with the offer to hand the question to a connected AI app).
// Stop cancels what runs. Lives as long as the page; the filter search it
// drives outlives it.
//
// Threading: GUI thread. The built-in answer and the cloud run go on the
// state's pool with values and the shared store, never this object; the
// on-device run streams back through its AskStream. The API key is read on
// the GUI thread and handed to the runner only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QUrl>

#include "Ask/AskIntent.hpp"
#include "AskAnswers/AnswerLadderState.hpp"
#include "AskAnswers/AskToolCall.hpp"
#include "AskAnswers/BuiltInAnswer.hpp"
#include "Features/Ask/AskFiltersModel.hpp"
#include "Features/Ask/AskStream.hpp"
#include "Features/Ask/AskToolEvent.hpp"
#include "Platform/DesktopEntryLauncher.hpp"
#include "Platform/HTTPTransport.hpp"
#include "Platform/OnDeviceLanguageModel.hpp"
#include "Query/IndexQuery.hpp"
#include "State/LinkedStop.hpp"

namespace velmora {

class AgentsModel;
class VelmoraAppState;

// What the controller reads of the world besides the state.
struct AskControllerServices {
    using BuiltIn = std::function<BuiltInAnswer(const IndexQuery&, const AskIntent&, Date)>;

    // The work of the built-in answers and the cloud run (the state's pool when absent).
    QThreadPool* pool = nullptr;
    std::function<AnswerLadderState()> ladder;
    // The stored API key; none when it cannot be read.
    std::function<std::optional<std::string>()> apiKey;
    std::shared_ptr<const OnDeviceLanguageModel> model;
    std::shared_ptr<const HTTPTransport> transport;
    std::function<Date()> now;
    // The built-in answer of an intent; may throw.
    BuiltIn builtIn;
    // Opens a link (the desktop chat application's).
    std::function<void(const QUrl&)> openUrl;
    // Puts the text on the clipboard, alone.
    std::function<void(const QString&)> copy;
    // The client's installed application (its desktop file), when there is one.
    std::function<std::optional<std::filesystem::path>(AgentClientID)> appURL;
    std::shared_ptr<const DesktopEntryLauncher> launcher;
    AskFiltersModel* filters = nullptr;
    // The AI clients the ladder's hand-off list comes from: detected when
    // the section appears before any detection finished (none: never).
    AgentsModel* agents = nullptr;

    // The ladder from the availability check, the connected clients and the
    // key's settings; the on-device model and libcurl; the desktop's
    // clipboard, links and desktop entries started in the home folder.
    static AskControllerServices system(const std::string& home);
};

class AskController : public QObject {
    Q_OBJECT

public:
    AskController(VelmoraAppState& state, AskControllerServices services, QObject* parent = nullptr);
    ~AskController() override;

    // Fields.
    const AnswerLadderState& ladder() const { return ladder_; }
    const std::string& question() const { return question_; }
    void setQuestion(std::string question);
    const std::optional<std::string>& asked() const { return asked_; }
    const std::optional<LadderRung>& source() const { return source_; }
    const std::optional<BuiltInAnswer>& builtIn() const { return builtIn_; }
    const std::vector<AskToolEvent>& events() const { return events_; }
    const std::vector<AskToolCall>& remoteCalls() const { return remoteCalls_; }
    const std::string& answer() const { return answer_; }
    const std::optional<std::string>& errorText() const { return errorText_; }
    bool noMatch() const { return noMatch_; }
    bool running() const { return running_; }
    AskFiltersModel& filters() const { return *services_.filters; }
    Date now() const { return services_.now(); }

    // Operations.
    // Routes `question`: nothing for blanks, while a request runs or before
    // the first scan.
    void submit();
    // The model rungs: the forced one, else the on-device model when
    // available, else the key when switched on and stored; else no match.
    void runOpenQuestion(const std::string& question, std::optional<LadderRung> forceRung = std::nullopt);
    // Gives the question to another AI app: a link for Claude, the clipboard
    // and the app's own start for the others.
    void handoff(const std::string& question, AgentClientID client);
    // Cancels what runs.
    void stop();
    void refreshLadder();

    // The page's hooks.
    // The section appears: the ladder read again (and once more when the
    // first detection of the AI clients, started here if none ran, finishes);
    // a kept filter search shows
    // its question again and is read again when it has no result, is not
    // loading and was not stopped.
    void appear();
    // The section goes: the request and a running filter search are cancelled.
    void leave();
    // The filter search took a new question: it becomes the asked one.
    void filterParseChanged();
    // A new reclaim run heads the history: the filter search is read again
    // with nothing picked.
    void historyHeadChanged();
    // The key sheet closed: the ladder read again.
    void keySheetClosed() { refreshLadder(); }

Q_SIGNALS:
    void changed();

private:
    void reset(const std::string& question);
    void runBuiltIn(const AskIntent& intent, IndexQuery query);
    void runFoundationModels(const std::string& question, IndexQuery query);
    void runAPIKey(const std::string& question, std::string key, IndexQuery query);
    std::optional<IndexQuery> query() const;
    void cancelTask();
    QThreadPool* pool() const;

    VelmoraAppState& state_;
    AskControllerServices services_;
    AnswerLadderState ladder_;
    std::string question_;
    std::optional<std::string> asked_;
    std::optional<LadderRung> source_;
    std::optional<BuiltInAnswer> builtIn_;
    std::vector<AskToolEvent> events_;
    std::vector<AskToolCall> remoteCalls_;
    std::string answer_;
    std::optional<std::string> errorText_;
    bool noMatch_ = false;
    bool running_ = false;
    // The request in flight: its stop, and the stream of an on-device run.
    std::shared_ptr<LinkedStop> task_;
    std::unique_ptr<AskStream> stream_;
};

}  // namespace velmora
