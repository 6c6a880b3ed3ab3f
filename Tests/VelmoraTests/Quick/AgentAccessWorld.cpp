// The Agent access page's test world.
#include "AgentAccessWorld.hpp"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <QCoreApplication>
#include <QMetaObject>

#include <nlohmann/json.hpp>

#include "../DelayedCallClock.hpp"
#include "Agents/AgentClientDetector.hpp"
#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Features/AgentAccess/AgentAccessPage.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "Platform/UserDefaults.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

struct AgentAccessWorld::Shared {
    std::mutex lock;
    std::condition_variable opened;
    bool holding = false;
    int probes = 0;
    MCPProbe::Outcome outcome{MCPProbeResult{17, 0.4213, 0.9, "1.0"}};
    std::set<AgentClientID> running;
};

AgentAccessWorld::AgentAccessWorld(QObject* parent)
    : QObject(parent), clock_(std::make_unique<TestClock>()), shared_(std::make_shared<Shared>()) {
    const fs::path root = dir_.path().toStdString();
    for (const char* folder : {"home/.config", "data/applications", "bin"}) fs::create_directories(root / folder);
    std::ofstream(root / "stand-in") << "#!/bin/sh\nexit 0\n";
    fs::permissions(root / "stand-in", fs::perms::owner_all);
    key_ = std::make_unique<APIKeySettings>();
    setServerBuilt(true);
}

AgentAccessWorld::~AgentAccessWorld() {
    releaseProbe();
    pool_.waitForDone();
    QCoreApplication::sendPostedEvents();
    model_.reset();
}

void AgentAccessWorld::make() {
    if (model_) return;
    const fs::path root = dir_.path().toStdString();
    const auto layout = macLayout_ ? AgentEnvironment::Layout::macOS : AgentEnvironment::Layout::linuxDesktop;
    AgentEnvironment environment = AgentEnvironment::make(
        root / "home", std::vector<fs::path>{root / "data/applications"}, root / "home/.config", layout);
    AgentsServices services = AgentsServices::system();
    services.detect = [](AgentClientID client, const AgentEnvironment& env) {
        return AgentClientDetector::detect(
            client, env, [](std::string_view) { return false; }, ConfigFileSystem::system());
    };
    services.openURL = [](const std::string&, std::function<void(bool)> done) { done(true); };
    services.openFile = [](const fs::path&, const std::optional<fs::path>&) {};
    services.copyText = [this](const std::string& text) {
        copied_.append(QString::fromStdString(text));
        Q_EMIT recorded();
    };
    services.reveal = [this](const std::string& path) {
        revealed_.append(QString::fromStdString(path));
        Q_EMIT recorded();
    };
    services.runningStarts = [shared = shared_](AgentClientID client, const AgentEnvironment&) {
        std::lock_guard held(shared->lock);
        return shared->running.contains(client) ? std::vector<double>{50.0} : std::vector<double>{};
    };
    services.bootNow = [] { return 100.0; };
    services.command = [root] { return root / "bin/velmora-mcp"; };
    services.mcpbURL = [] { return std::optional<fs::path>{}; };
    services.runCommand = [](const std::string&, double) { return LoginShell::Output{0, {}, {}, false}; };
    services.probe = [this, shared = shared_](const std::string&, double) {
        std::unique_lock held(shared->lock);
        ++shared->probes;
        QMetaObject::invokeMethod(this, &AgentAccessWorld::recorded, Qt::QueuedConnection);
        shared->opened.wait(held, [&] { return !shared->holding; });
        return shared->outcome;
    };
    services.schedule = clock_->schedule();
    services.pool = &pool_;
    model_ = std::make_unique<AgentsModel>(std::move(environment), UserDefaults(root / "defaults.json"),
                                           std::move(services));
}

void AgentAccessWorld::setMacLayout(bool value) {
    if (model_ || value == macLayout_) return;
    macLayout_ = value;
    Q_EMIT changed();
}

QObject* AgentAccessWorld::agents() {
    make();
    return model_.get();
}

QObject* AgentAccessWorld::keySettings() {
    return key_.get();
}

QString AgentAccessWorld::home() const {
    return dir_.path() + QStringLiteral("/home");
}

int AgentAccessWorld::probes() const {
    std::lock_guard held(shared_->lock);
    return shared_->probes;
}

std::string AgentAccessWorld::path(const QString& relative) const {
    return (dir_.path() + QLatin1Char('/') + relative).toStdString();
}

void AgentAccessWorld::attach(QObject* object) {
    auto* page = qobject_cast<AgentAccessPage*>(object);
    if (!page) return;
    make();
    const fs::path root = dir_.path().toStdString();
    AgentAccessPage::Services services;
    services.command = [root] { return root / "bin/velmora-mcp"; };
    services.copyText = [this](const std::string& text) {
        copied_.append(QString::fromStdString(text));
        Q_EMIT recorded();
    };
    services.schedule = clock_->schedule();
    page->setServices(std::move(services));
    page->setWords(macLayout_ ? PlatformWords::macOS() : PlatformWords::system());
    page->setAgents(model_.get());
    page->setKeySettings(key_.get());
}

void AgentAccessWorld::write(const QString& relative, const QString& text) {
    const fs::path file = path(relative);
    fs::create_directories(file.parent_path());
    const QByteArray bytes = text.toUtf8();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.constData(), bytes.size());
}

void AgentAccessWorld::installApp(const QString& id) {
    write(QStringLiteral("data/applications/") + id + QStringLiteral(".desktop"),
          QStringLiteral("[Desktop Entry]\nType=Application\nName=") + id + QStringLiteral("\nExec=") + dir_.path() +
              QStringLiteral("/stand-in %U\n"));
}

void AgentAccessWorld::setServerBuilt(bool built) {
    const fs::path command = path(QStringLiteral("bin/velmora-mcp"));
    std::error_code ignored;
    if (!built) {
        fs::remove(command, ignored);
        return;
    }
    std::ofstream(command) << "#!/bin/sh\nexit 0\n";
    fs::permissions(command, fs::perms::owner_all, ignored);
}

void AgentAccessWorld::probePasses(int tools, double seconds) {
    std::lock_guard held(shared_->lock);
    shared_->outcome = MCPProbeResult{tools, seconds, seconds + 0.5, "1.0"};
}

void AgentAccessWorld::probeFails(const QString& message) {
    std::lock_guard held(shared_->lock);
    shared_->outcome = MCPProbeError::launchFailed(message.toStdString());
}

void AgentAccessWorld::holdProbe() {
    std::lock_guard held(shared_->lock);
    shared_->holding = true;
}

void AgentAccessWorld::releaseProbe() {
    {
        std::lock_guard held(shared_->lock);
        shared_->holding = false;
    }
    shared_->opened.notify_all();
}

void AgentAccessWorld::setRunning(const QString& client, bool running) {
    const auto id = AgentClients::fromRawValue(client.toStdString());
    if (!id) return;
    std::lock_guard held(shared_->lock);
    running ? (void)shared_->running.insert(*id) : (void)shared_->running.erase(*id);
}

void AgentAccessWorld::setKey(bool enabled, bool hasKey) {
    key_->setHasKey(hasKey);
    key_->setEnabled(enabled);
}

void AgentAccessWorld::setError(const QString& text) {
    make();
    model_->setErrorText(text.toStdString());
}

void AgentAccessWorld::markLinkOpened(const QString& client) {
    // Read by the model when it is made: call before first use.
    UserDefaults(fs::path(path(QStringLiteral("defaults.json"))))
        .set(AgentsModel::linkOpenedKey, nlohmann::json::array({client.toStdString()}));
}

void AgentAccessWorld::advance(int milliseconds) {
    clock_->advance(std::chrono::milliseconds(milliseconds));
}

void AgentAccessWorld::refresh() {
    make();
    model_->refresh();
}

bool AgentAccessWorld::settled() const {
    const_cast<QThreadPool&>(pool_).waitForDone(0);
    return pool_.activeThreadCount() == 0 && (!model_ || (!model_->isRefreshing() &&
                                                          std::none_of(model_->states().begin(), model_->states().end(),
                                                                       [](const auto& each) { return each.second.testing; })));
}

}  // namespace velmora::test
