// The Ask page's world for its tests: a scanned fixture home, the state over
// it, the shared filter search on the test's own pool, and the controller's
// services as fakes (a scripted model and transport, a ladder and key the
// test sets, recorded links, copies and launches, a built-in answer that can
// be held or made to fail).
#pragma once

#include <QTest>
#include <QThreadPool>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppFakes.hpp"
#include "AskAnswers/BuiltInAnswerEngine.hpp"
#include "AskIndexFixture.hpp"
#include "Features/Ask/AskController.hpp"
#include "ScriptedHTTPTransport.hpp"
#include "ScriptedLanguageModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test::askworld {

using json = nlohmann::json;
using Step = ScriptedLanguageModel::Step;

// 1'718'445'600 is 10:00 UTC on that day. The controller's clock returns this same value for each
// call, so dates derived from it do not drift while a test runs.
inline const Date now = dateFromUnix(1'718'445'600, 0);  // 2024-06-15

// The body of a finished cloud reply: end_turn with a single text block, so nothing is left for
// the caller to run.
inline std::string cloudReply(const std::string& text) {
    return json{{"id", "msg_1"},
                {"type", "message"},
                {"stop_reason", "end_turn"},
                {"content", json::array({json{{"type", "text"}, {"text", text}}})}}
        .dump();
}

// The body of a cloud reply that stops to have a tool run. The id tu_1 is the handle by which a
// tool result is matched to this request.
inline std::string cloudToolUse() {
    return json{
        {"id", "msg_0"},
        {"type", "message"},
        {"stop_reason", "tool_use"},
        {"content",
         json::array({json{
             {"type", "tool_use"}, {"id", "tu_1"}, {"name", "top_apps"}, {"input", json{{"limit", 3}}}}})}}
        .dump();
}

class RecordingLauncher : public DesktopEntryLauncher {
public:
    // Mutable because start() is const in the base class and still has to record the words it was
    // given.
    mutable std::vector<std::vector<std::string>> started;
    bool start(const std::vector<std::string>& words) const override {
        started.push_back(words);
        return true;
    }
};

// A built-in answer that waits until the test lets it return.
struct SlowBuiltIn {
    // Guards reached and open, which the test's thread and the pool's worker both use.
    std::mutex lock;
    std::condition_variable changed;
    bool reached = false;
    bool open = false;

    void letGo() {
        // The flag changes under the lock, so a worker that has just found it false cannot miss
        // the notification. Once open, the gate stays open, and later answers pass straight
        // through.
        std::lock_guard guard(lock);
        open = true;
        changed.notify_all();
    }
};

struct World {
    AskIndexFixture index;
    TempDefaults defaults;
    QThreadPool pool;
    // Members initialise in declaration order, and makeState() reads index, defaults and pool, so
    // those three must stay above this line.
    std::unique_ptr<VelmoraAppState> state = makeState();
    std::unique_ptr<AskFiltersModel> filters = std::make_unique<AskFiltersModel>(AskFiltersServices::system(&pool));
    std::shared_ptr<ScriptedLanguageModel> model = std::make_shared<ScriptedLanguageModel>();
    std::shared_ptr<ScriptedHTTPTransport> transport = std::make_shared<ScriptedHTTPTransport>();
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    AnswerLadderState ladder{FoundationModelState::deviceNotEligible, {}, false, false};
    std::optional<std::string> key;
    int keyReads = 0;
    int ladderReads = 0;
    std::vector<QUrl> opened;
    std::vector<QString> copied;
    std::map<AgentClientID, std::filesystem::path> applications;
    std::shared_ptr<SlowBuiltIn> slow;
    bool builtInFails = false;
    std::unique_ptr<AskController> controller;

    std::unique_ptr<VelmoraAppState> makeState() {
        AppStateEnvironment environment{defaults.defaults(), index.home, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        auto made = std::make_unique<VelmoraAppState>(index.store, std::move(environment));
        made->setCurrentScanId(std::string(AskIndexFixture::scanId));
        return made;
    }

    // `systemModel`: the model the controller runs on instead of the scripted one.
    explicit World(std::shared_ptr<const OnDeviceLanguageModel> systemModel = nullptr) {
        // Built in the body, once all members exist, because the services capture this and hand
        // out pointers to the pool and the filters.
        controller = std::make_unique<AskController>(*state, services(std::move(systemModel)));
    }
    // Nothing but the state and the services' fakes (the page makes its own controller).
    struct NoController {};
    // Leaves controller null. ask() then does nothing, and settled() must not be called, since it
    // dereferences the controller.
    explicit World(NoController) {}

    AskControllerServices services(std::shared_ptr<const OnDeviceLanguageModel> systemModel = nullptr) {
        AskControllerServices services;
        services.pool = &pool;
        // Reads the member at call time and returns a copy, so a test can change ladder between
        // questions. The counter shows how often it was consulted.
        services.ladder = [this] {
            ++ladderReads;
            return ladder;
        };
        services.apiKey = [this] {
            ++keyReads;
            return key;
        };
        services.model = systemModel ? systemModel : model;
        services.transport = transport;
        services.now = [] { return now; };
        services.builtIn = [this](const IndexQuery& query, const AskIntent& intent, Date when) {
            // Set before the question is asked, read on the worker.
            if (const auto slow = this->slow) {
                // The local shared_ptr keeps the gate alive while the worker waits on it, and
                // wait() gives up the lock so that letGo() can take it.
                std::unique_lock guard(slow->lock);
                slow->reached = true;
                slow->changed.notify_all();
                slow->changed.wait(guard, [&] { return slow->open; });
            }
            // Checked after the wait, so an answer can be held first and then made to fail, if the
            // flag is set before letGo().
            if (builtInFails) throw std::runtime_error("The index could not be read.");
            return BuiltInAnswerEngine(query, when, Calendar("UTC", 1)).answer(intent);
        };
        services.openUrl = [this](const QUrl& url) { opened.push_back(url); };
        services.copy = [this](const QString& text) { copied.push_back(text); };
        services.appURL = [this](AgentClientID client) -> std::optional<std::filesystem::path> {
            const auto found = applications.find(client);
            if (found == applications.end()) return std::nullopt;
            return found->second;
        };
        services.launcher = launcher;
        // A plain pointer: World keeps ownership, so the filters have to outlive any controller
        // given these services.
        services.filters = filters.get();
        return services;
    }
    ~World() {
        // The order matters. A worker held at the gate would keep waitForDone() from ever
        // returning, so the gate opens first. The controller goes next, then its jobs drain while
        // the fields their lambdas read still exist. The filters share the pool, so it is drained
        // again after they are gone.
        if (slow) slow->letGo();
        controller.reset();
        pool.waitForDone();
        filters.reset();
        pool.waitForDone();
    }

    void ask(const std::string& question) {
        if (!controller) return;
        controller->setQuestion(question);
        controller->submit();
    }
    // Runs the event loop until both the answer and the filter search are idle. Returns false
    // after 30 seconds, so callers should check the result.
    bool settled() {
        return QTest::qWaitFor([&] { return !controller->running() && !filters->isLoading(); }, 30000);
    }
};


}  // namespace velmora::test::askworld
