#include "AskPageWorld.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AnswerSamples.hpp"
#include "AskAnswers/BuiltInAnswer.hpp"
#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Features/Ask/AskController.hpp"
#include "Features/Ask/AskFilterCard.hpp"
#include "Features/Ask/AskFiltersModel.hpp"
#include "Features/Ask/AskPage.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/UserDefaults.hpp"
#include "ScanFixture.hpp"
#include "ScriptedLanguageModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

using json = nlohmann::json;

const Date now = dateFromUnix(1'718'445'600, 0);  // 2024-06-15
constexpr const char* askScanId = "S";
constexpr const char* filterQuestion = "videos over 1 GB from the trip";

}  // namespace

// A point the fakes' work waits at while the test holds it.
struct AskPageWorld::Hold {
    std::mutex lock;
    std::condition_variable_any opened;
    bool held = false;

    void set(bool value) {
        {
            std::lock_guard guard(lock);
            held = value;
        }
        opened.notify_all();
    }
    // Waits while held; false when `stop` came first.
    bool pass(std::stop_token stop) {
        std::unique_lock guard(lock);
        return opened.wait(guard, stop, [this] { return !held; });
    }
};

namespace {

// The cloud: each request waits while held, then takes the next scripted
// body; the last one answers every request after it.
class HeldTransport : public HTTPTransport {
public:
    explicit HeldTransport(std::shared_ptr<AskPageWorld::Hold> hold) : hold_(std::move(hold)) {}

    void script(std::vector<std::string> bodies) {
        std::lock_guard guard(lock_);
        bodies_.assign(bodies.begin(), bodies.end());
    }

    HTTPResponse send(const HTTPRequest&, std::stop_token stop) const override {
        if (!hold_->pass(stop)) throw CancellationError();
        std::lock_guard guard(lock_);
        if (bodies_.empty()) throw HTTPTransportError("Could not resolve host: api.anthropic.com.");
        HTTPResponse response{200, bodies_.front()};
        if (bodies_.size() > 1) bodies_.pop_front();
        return response;
    }

private:
    std::shared_ptr<AskPageWorld::Hold> hold_;
    mutable std::mutex lock_;
    mutable std::deque<std::string> bodies_;
};

class RecordingLauncher : public DesktopEntryLauncher {
public:
    bool start(const std::vector<std::string>&) const override { return true; }
};

std::string cloudToolUse(const std::string& tool, int index) {
    json input = json::object();
    if (tool == "app_cost") input = {{"app", "Editor"}};
    if (tool == "changes_in_range") input = {{"start", "2024-01-01"}, {"end", "2024-06-15"}};
    if (tool == "top_apps" || tool == "search_files") input = {{"limit", 3}};
    return json{{"id", "msg_" + std::to_string(index)},
                {"type", "message"},
                {"stop_reason", "tool_use"},
                {"content", json::array({json{{"type", "tool_use"},
                                              {"id", "tu_" + std::to_string(index)},
                                              {"name", tool},
                                              {"input", input}}})}}
        .dump();
}

std::string cloudReply(const std::string& text) {
    return json{{"id", "msg_end"},
                {"type", "message"},
                {"stop_reason", "end_turn"},
                {"content", json::array({json{{"type", "text"}, {"text", text}}})}}
        .dump();
}

AskFilterParse sampleParse(const std::string& name) {
    if (name == "words") return AskFilterParse{"files from the trip", {}, {"from the trip"}};
    AskFilterParse parse{filterQuestion, {AnswerSamples::chip("implicit"), AnswerSamples::chip("parsed")},
                         {"from the trip"}};
    if (name == "opened") parse.chips.push_back(AnswerSamples::chip("opened"));
    return parse;
}

// Six large files of the home (or thirty downloads for "words"), largest first.
AskFilterResult sampleResult(const std::string& name, const std::string& home) {
    AskFilterResult result;
    if (name == "nothing") return result;
    if (name == "words") {
        for (int i = 0; i < 30; ++i)
            result.rows.push_back({home + "/Downloads/part-" + std::to_string(i + 1) + ".bin",
                                   90'000'000 - 1'000'000 * i, now - std::chrono::hours(24 * (i + 1))});
    } else {
        const char* names[] = {"Holiday in the mountains.mov", "Ubuntu 24.04.iso", "Photos backup.zip",
                               "Screen recording.webm", "org.blender.Blender", "Wedding RAW files.tar"};
        const LargeFileKind kinds[] = {LargeFileKind::video, LargeFileKind::diskImage, LargeFileKind::archive,
                                       LargeFileKind::video, LargeFileKind::app,       LargeFileKind::archive};
        const char* folders[] = {"/Videos/", "/Downloads/", "/Documents/Backups/", "/Desktop/",
                                 "/.local/share/flatpak/app/", "/Pictures/"};
        for (int i = 0; i < 6; ++i) {
            // All over the filter's 1 GB.
            AskFilterRow row{home + folders[i] + names[i], 4'200'000'000 - std::int64_t{600'000'000} * i,
                             now - std::chrono::hours(24 * 40 * (i + 1))};
            row.kind = kinds[i];
            row.neverOpened = name == "opened";
            result.rows.push_back(row);
        }
        // Nine candidates checked: the three desktop search did not know are left out.
        if (name == "opened") result.opened = AskFilterResult::OpenedCheck{9, 9, 3};
    }
    for (const auto& row : result.rows) result.matchBytes += row.bytes;
    result.matchCount = static_cast<std::int64_t>(result.rows.size());
    return result;
}

}  // namespace

struct AskPageWorld::Parts {
    std::string home;
    std::shared_ptr<IndexStore> store;
    std::unique_ptr<VelmoraAppState> state;
    std::shared_ptr<Hold> hold = std::make_shared<Hold>();
    std::shared_ptr<ScriptGate> deviceGate;
    std::vector<ScriptedLanguageModel::Step> deviceSteps;
    std::shared_ptr<HeldTransport> transport = std::make_shared<HeldTransport>(hold);
    std::shared_ptr<ScriptedLanguageModel> model = std::make_shared<ScriptedLanguageModel>();
    AnswerLadderState ladder = AnswerSamples::ladder("linux");
    // What the built-in answers and the filter search give, set on the GUI thread, read on workers.
    std::mutex lock;
    std::string builtInTitle = "What fills the disk";
    std::vector<std::string> builtInBlocks{"stats", "categories", "files"};
    AskFilterResult result;
    int searches = 0;
    std::unique_ptr<AskFiltersModel> filters;
    std::unique_ptr<AskPage> page;
    std::unique_ptr<AskFilterCard> card;

    void playOnDevice() {
        std::vector<ScriptedLanguageModel::Step> steps;
        if (deviceGate) steps.push_back(ScriptedLanguageModel::Step::wait(deviceGate));
        steps.insert(steps.end(), deviceSteps.begin(), deviceSteps.end());
        model->steps = std::move(steps);
    }
};

AskPageWorld::AskPageWorld(QObject* parent) : QObject(parent), parts_(std::make_unique<Parts>()) {
    Parts& parts = *parts_;
    const std::filesystem::path folder(dir_.path().toStdString());
    parts.home = (folder / "home").string();
    writeFixtureHome(parts.home);
    parts.store = std::make_shared<IndexStore>(folder / "index.sqlite");
    workflowScan(*parts.store, askScanId, parts.home);
    AppStateEnvironment environment{UserDefaults(folder / "defaults.json"), parts.home, &pool_, {}};
    environment.volumes = std::make_shared<FixedMountedVolumes>();
    parts.state = std::make_unique<VelmoraAppState>(parts.store, std::move(environment));
    parts.state->setCurrentScanId(std::string(askScanId));

    AskFiltersServices filterServices;
    filterServices.pool = &pool_;
    filterServices.search = [this, hold = parts.hold](IndexStore&, const std::string&, const AskFilterCriteria&,
                                                      std::stop_token stop) {
        if (!hold->pass(stop)) throw CancellationError();
        std::lock_guard guard(parts_->lock);
        return parts_->result;
    };
    filterServices.now = [] { return now; };
    // The scripted searches answer opened dates as a desktop search would.
    filterServices.desktopSearch = true;
    parts.filters = std::make_unique<AskFiltersModel>(std::move(filterServices));
    connect(parts.filters.get(), &AskFiltersModel::isLoadingChanged, this, [this] {
        if (!parts_->filters->isLoading()) return;
        ++parts_->searches;
        Q_EMIT changed();
    });

    AskControllerServices services;
    services.pool = &pool_;
    services.ladder = [this] {
        ++ladderReads_;
        Q_EMIT changed();
        return parts_->ladder;
    };
    services.apiKey = [] { return std::optional<std::string>("sk-ant-test"); };
    services.model = parts.model;
    services.transport = parts.transport;
    services.now = [] { return now; };
    services.builtIn = [this, hold = parts.hold](const IndexQuery&, const AskIntent& intent, Date) {
        hold->pass({});
        std::lock_guard guard(parts_->lock);
        BuiltInAnswer answer{intent, parts_->builtInTitle, {}};
        for (const auto& name : parts_->builtInBlocks) answer.blocks.push_back(AnswerSamples::block(name));
        return answer;
    };
    services.openUrl = [this](const QUrl& url) {
        opened_.append(url.toString());
        Q_EMIT changed();
    };
    services.copy = [this](const QString& text) {
        copied_.append(text);
        Q_EMIT changed();
    };
    services.appURL = [](AgentClientID) { return std::optional<std::filesystem::path>(); };
    services.launcher = std::make_shared<RecordingLauncher>();
    services.filters = parts.filters.get();
    parts.page = std::make_unique<AskPage>(*parts.state, std::move(services), PlatformWords::system());
    parts.card = std::make_unique<AskFilterCard>(*parts.filters, [] { return now; }, PlatformWords::system());
    parts.card->setAppState(parts.state.get());
    // As the view does with its own card: gaps are filled where the page can.
    connect(parts.page.get(), &AskPage::changed, this,
            [this] { parts_->card->setCanFillGaps(parts_->page->canFillGaps()); });
}

AskPageWorld::~AskPageWorld() {
    Parts& parts = *parts_;
    parts.hold->set(false);
    if (parts.deviceGate) parts.deviceGate->open();
    parts.card.reset();
    parts.page.reset();
    pool_.waitForDone();
    parts.filters.reset();
    pool_.waitForDone();
    parts.state->stopWork(std::chrono::seconds(10));
    parts.state.reset();
    pool_.waitForDone();
    if (keySet_) {
        APIKeySettings::shared().setEnabled(false);
        APIKeySettings::shared().setHasKey(false);
    }
}

AskPage* AskPageWorld::page() const {
    return parts_->page.get();
}

AskFilterCard* AskPageWorld::card() const {
    return parts_->card.get();
}

VelmoraAppState* AskPageWorld::state() const {
    return parts_->state.get();
}

QString AskPageWorld::home() const {
    return QString::fromStdString(parts_->home);
}

int AskPageWorld::searches() const {
    return parts_->searches;
}

void AskPageWorld::setLadder(const QString& name) {
    parts_->ladder = AnswerSamples::ladder(name.toStdString());
    parts_->page->controller()->refreshLadder();
}

void AskPageWorld::setHasScan(bool hasScan) {
    parts_->state->setCurrentScanId(hasScan ? std::optional<std::string>(askScanId) : std::nullopt);
}

void AskPageWorld::setKeyStored(bool stored) {
    keySet_ = true;
    APIKeySettings::shared().setEnabled(stored);
    APIKeySettings::shared().setHasKey(stored);
}

void AskPageWorld::setBuiltIn(const QString& title, const QStringList& blocks) {
    std::lock_guard guard(parts_->lock);
    parts_->builtInTitle = title.toStdString();
    parts_->builtInBlocks.clear();
    for (const auto& block : blocks) parts_->builtInBlocks.push_back(block.toStdString());
}

void AskPageWorld::hold() {
    parts_->hold->set(true);
    if (!parts_->deviceGate) parts_->deviceGate = std::make_shared<ScriptGate>();
    parts_->playOnDevice();
}

void AskPageWorld::release() {
    parts_->hold->set(false);
    if (parts_->deviceGate) parts_->deviceGate->open();
    parts_->deviceGate.reset();
}

void AskPageWorld::replyFromCloud(const QString& text, const QStringList& tools) {
    std::vector<std::string> bodies;
    for (const auto& tool : tools) bodies.push_back(cloudToolUse(tool.toStdString(), static_cast<int>(bodies.size())));
    bodies.push_back(cloudReply(text.toStdString()));
    parts_->transport->script(std::move(bodies));
}

void AskPageWorld::replyOnDevice(const QString& text, const QStringList& tools) {
    parts_->deviceSteps.clear();
    for (const auto& tool : tools)
        parts_->deviceSteps.push_back(ScriptedLanguageModel::Step::call(tool.toStdString(), json{{"limit", 3}}));
    parts_->deviceSteps.push_back(ScriptedLanguageModel::Step::snapshot(text.toStdString()));
    parts_->playOnDevice();
}

void AskPageWorld::showFilter(const QString& asked) {
    Parts& parts = *parts_;
    const std::string name = asked.toStdString();
    {
        std::lock_guard guard(parts.lock);
        parts.result = sampleResult(name, parts.home);
    }
    const bool held = name == "loading" || name == "stopped";
    if (held) parts.hold->set(true);
    const AskFilterParse parse = sampleParse(name);
    parts.page->setQuestion(QString::fromStdString(parse.text));
    parts.filters->start(parse, parts.store, askScanId);
    if (name == "stopped") parts.filters->stop();
    if (name != "selected") return;
    // Rows one and three picked once the rows are in, then reviewed: the plan refuses them.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(parts.filters.get(), &AskFiltersModel::resultChanged, this, [this, once] {
        disconnect(*once);
        const auto rows = parts_->filters->rows();
        parts_->card->toggleRow(QString::fromStdString(rows[0].path));
        parts_->card->toggleRow(QString::fromStdString(rows[2].path));
        parts_->page->review();
    });
}

void AskPageWorld::setScene(const QString& scene) {
    if (scene == scene_) return;
    scene_ = scene;
    applyScene();
    Q_EMIT changed();
}

void AskPageWorld::applyScene() {
    const std::string scene = scene_.toStdString();
    AskPage& page = *parts_->page;
    if (scene == "noscan") {
        setHasScan(false);
    } else if (scene == "preview") {
        page.setQuestion(QString::fromUtf8(filterQuestion));
    } else if (scene.rfind("filter-", 0) == 0) {
        showFilter(QString::fromStdString(scene.substr(7)));
    } else if (scene == "builtin") {
        // The follow-up asks with the key, which the ladder then shows on.
        setLadder(QStringLiteral("cloud"));
        page.ask(QStringLiteral("What is using the most space?"));
    } else if (scene == "nomatch" || scene == "nomatch-clients") {
        if (scene == "nomatch-clients") setLadder(QStringLiteral("clients"));
        // An open question: no filter, no built-in answer, and no model to ask.
        page.ask(QStringLiteral("Which of my shots are blurry?"));
    } else if (scene == "cloud") {
        setLadder(QStringLiteral("cloud"));
        setKeyStored(true);
        replyFromCloud(QStringLiteral("Editor grew the most: it added about 1.2 GB since January, mostly in its "
                                      "caches. Viewer stayed the same size."),
                       {QStringLiteral("top_apps"), QStringLiteral("changes_in_range")});
        // An open question: "this year" would make it a built-in answer of the changes.
        page.ask(QStringLiteral("Which app grew the most?"));
    }
}

}  // namespace velmora::test
