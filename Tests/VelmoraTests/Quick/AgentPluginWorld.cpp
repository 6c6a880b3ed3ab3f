// The plugin card's test world.
#include "AgentPluginWorld.hpp"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

#include "Agents/AgentClientDetector.hpp"
#include "Features/AgentAccess/AgentPluginModel.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Platform/UserDefaults.hpp"
#include "TestGate.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

// What the scripted detection and commands answer, and the holds they wait
// at: a hold is a fresh gate, none while nothing is held.
struct AgentPluginWorld::Gate {
    // Guards the fields below: the world's methods set them while detections and commands read
    // them on pool threads. Waiting at a gate must happen outside this lock, or nobody could get
    // in to open the gate.
    std::mutex lock;
    std::shared_ptr<TestGate> detectionHold;
    std::shared_ptr<TestGate> commandsHold;
    std::set<AgentClientID> present;
    std::optional<AgentPluginTool> recordTool;
    bool installedAfter = false;
    LoginShell::Output output{0, {}, {}, false};
    int commands = 0;

    // Holds `hold` with a new gate.
    void hold(std::shared_ptr<TestGate> Gate::*held) {
        std::lock_guard locked(lock);
        this->*held = std::make_shared<TestGate>();
    }
    // The hold's gate, taken under the lock, to wait at outside it.
    std::shared_ptr<TestGate> current(std::shared_ptr<TestGate> Gate::*held) {
        // The copied pointer keeps the gate alive for a waiting thread even after open() has
        // emptied the slot.
        std::lock_guard locked(lock);
        return this->*held;
    }
    // Empties the slot before opening the gate, so work that starts afterwards finds no hold. Does
    // nothing when nothing is held. The gate is opened after the lock is released, since a freed
    // command takes that lock next.
    void open(std::shared_ptr<TestGate> Gate::*held) {
        std::shared_ptr<TestGate> gate;
        {
            std::lock_guard locked(lock);
            gate = std::exchange(this->*held, nullptr);
        }
        if (gate) gate->open();
    }
};

namespace {

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Installing replaces the whole file and removing deletes it, so any other content of the agent's
// file is lost. Removing a file that isn't there is no error.
void writeRecord(const fs::path& home, AgentPluginTool tool, bool installed) {
    const fs::path file = tool == AgentPluginTool::claudeCode
                              ? home / ".claude/plugins/installed_plugins.json"
                              : home / ".codex/config.toml";
    if (!installed) {
        std::error_code ignored;
        fs::remove(file, ignored);
        return;
    }
    write(file, tool == AgentPluginTool::claudeCode
                    ? R"({"version":2,"plugins":{"velmora@velmora-local":[{"scope":"user"}]}})"
                    : "[plugins.\"velmora@velmora-local\"]\nenabled = true\n");
}

}  // namespace

// Builds the plugin source on disk first, then the client model, then the plugin model, which
// keeps working with the client model passed to it.
AgentPluginWorld::AgentPluginWorld(QObject* parent) : QObject(parent), gate_(std::make_shared<Gate>()) {
    // Two held commands and a refresh at once, however few cores the machine has.
    pool_.setMaxThreadCount(4);
    const fs::path root = dir_.path().toStdString();
    const fs::path home = root / "home";
    fs::create_directories(home);
    const fs::path source = root / "repo/integrations/agent-plugin";
    write(source / ".claude-plugin/marketplace.json",
          R"({"name":"velmora-local","plugins":[{"name":"velmora","source":"./plugins/velmora"}]})");
    write(source / "plugins/velmora/.mcp.json", R"({"mcpServers":{"velmora":{"command":"velmora-mcp"}}})");

    AgentsServices services = AgentsServices::system();
    // Reads `present` only after the hold, so a held detection reports the agents named last
    // before it goes on, not those named when it started.
    services.detect = [gate = gate_](AgentClientID client, const AgentEnvironment&) {
        if (const auto held = gate->current(&Gate::detectionHold)) held->pass();
        std::lock_guard locked(gate->lock);
        AgentClientDetection detection;
        detection.client = client;
        detection.installed = gate->present.contains(client);
        return detection;
    };
    services.runningStarts = [](AgentClientID, const AgentEnvironment&) { return std::vector<double>{}; };
    services.command = [root] { return root / "bin/velmora-mcp"; };
    services.pool = &detectionPool_;
    agents_ = std::make_unique<AgentsModel>(
        AgentEnvironment::make(home, std::vector<fs::path>{root / "applications"}, root / "config"),
        UserDefaults(root / "defaults.json"), std::move(services));

    AgentPluginServices plugin;
    // The hold is picked up before the count rises and waited at after it. A held command is thus
    // already counted, and a hold set after the count was seen no longer catches that command. The
    // reply is read after the wait, so reply() can still change what a held command does.
    plugin.runCommand = [this, gate = gate_, home](const std::string&, double) {
        const auto held = gate->current(&Gate::commandsHold);
        {
            std::lock_guard locked(gate->lock);
            ++gate->commands;
        }
        // Queued, because this runs on a pool thread and the signal belongs on the world's own
        // thread; it arrives only once events are processed.
        QMetaObject::invokeMethod(this, &AgentPluginWorld::commandsChanged, Qt::QueuedConnection);
        if (held) held->pass();
        std::lock_guard locked(gate->lock);
        if (gate->recordTool) writeRecord(home, *gate->recordTool, gate->installedAfter);
        return gate->output;
    };
    // Looks at the flag on each call, so setHasSource() takes effect on the existing model.
    plugin.source = [this, source] { return hasSource_ ? std::optional<fs::path>(source) : std::nullopt; };
    plugin.mcpCommand = [root] { return root / "bin/velmora-mcp"; };
    plugin.pool = &pool_;
    model_ = std::make_unique<AgentPluginModel>(*agents_, std::move(plugin));
}

AgentPluginWorld::~AgentPluginWorld() {
    // Both gates must open before the waits below, which have no time limit: a thread still held
    // would block them forever. The waits in turn come before the members go, since commands use
    // `this`.
    gate_->open(&Gate::detectionHold);
    gate_->open(&Gate::commandsHold);
    pool_.waitForDone();
    detectionPool_.waitForDone();
    // Delivers the results already queued while both models still exist. The plugin model then
    // goes first, as it was built over the client model.
    QCoreApplication::sendPostedEvents();
    model_.reset();
    agents_.reset();
}

QObject* AgentPluginWorld::model() const {
    return model_.get();
}

QObject* AgentPluginWorld::agents() const {
    return agents_.get();
}

int AgentPluginWorld::commandCount() const {
    std::lock_guard locked(gate_->lock);
    return gate_->commands;
}

void AgentPluginWorld::setHasSource(bool value) {
    if (value == hasSource_) return;
    hasSource_ = value;
    Q_EMIT hasSourceChanged();
}

void AgentPluginWorld::detect(const QStringList& present, bool held) {
    {
        // Replaces the earlier list; names that are no known client are skipped. The hold is in
        // place before refresh() below, so the detection it starts meets the gate. Without `held`,
        // a hold set earlier stays.
        std::lock_guard locked(gate_->lock);
        gate_->present.clear();
        for (const auto& each : present)
            if (const auto client = AgentClients::fromRawValue(each.toStdString()))
                gate_->present.insert(*client);
        if (held) gate_->detectionHold = std::make_shared<TestGate>();
    }
    agents_->refresh();
}

void AgentPluginWorld::releaseDetection() {
    gate_->open(&Gate::detectionHold);
}

void AgentPluginWorld::record(const QString& tool, bool installed) {
    // Changes only the disk and asks neither model to read it again; an unknown tool name does
    // nothing.
    if (const auto each = AgentPluginTools::fromRawValue(tool.toStdString()))
        writeRecord(dir_.path().toStdString() + "/home", *each, installed);
}

void AgentPluginWorld::reply(const QString& tool, bool installedAfter, int status, const QString& errorText) {
    // Stays in force for each later command until the next reply. An unknown tool name leaves the
    // records alone. Record and status are independent: installedAfter true with status 1 is a
    // command that fails yet leaves the plugin recorded.
    std::lock_guard locked(gate_->lock);
    gate_->recordTool = AgentPluginTools::fromRawValue(tool.toStdString());
    gate_->installedAfter = installedAfter;
    gate_->output = LoginShell::Output{status, {}, errorText.toStdString(), false};
}

void AgentPluginWorld::holdCommands() {
    gate_->hold(&Gate::commandsHold);
}

void AgentPluginWorld::releaseCommands() {
    gate_->open(&Gate::commandsHold);
}

void AgentPluginWorld::refresh() {
    model_->refresh();
}

bool AgentPluginWorld::settled() const {
    // Asks without waiting. The refreshing check covers a detection whose thread has ended but
    // whose result is not yet taken in.
    return pool_.activeThreadCount() == 0 && detectionPool_.activeThreadCount() == 0 &&
           !agents_->isRefreshing();
}

// Results come back as queued calls, which may start more work: enough
// rounds for every chain the models make (a detection, a refresh, a restage).
void AgentPluginWorld::settle() {
    // Each round first lets the threads finish, then delivers their queued results, whose
    // follow-up work the next round waits for. With a gate closed and work waiting at it,
    // waitForDone() would never return.
    for (int round = 0; round < 20; ++round) {
        detectionPool_.waitForDone();
        pool_.waitForDone();
        QCoreApplication::sendPostedEvents();
    }
}

void AgentPluginWorld::settlePlugins() {
    for (int round = 0; round < 20; ++round) {
        pool_.waitForDone();
        QCoreApplication::sendPostedEvents();
    }
}

bool AgentPluginWorld::waitForCommands(int count) {
    // With a hold, only commands that came to this gate count, and the call waits for them.
    // Without one, it compares the total since construction at once: after two commands, a count
    // of 2 gives true and 3 gives false.
    if (const auto held = gate_->current(&Gate::commandsHold)) return held->reached(count);
    return commandCount() >= count;
}

}  // namespace velmora::test
