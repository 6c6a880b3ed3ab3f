// Velmora's plugin in the coding agents that take it (Claude Code, Codex):
// per tool whether the plugin is installed, an install (the shipped plugin
// files staged into ~/.velmora/integrations/agent-plugin, then the agent's own
// command line in the login shell) or a removal, each verified afterwards
// from the agent's own records, with a failed command turned into one line;
// and, once per run, the staged copy brought up to date with the shipped
// files (re-registering it with Codex when anything changed).
//
// A tool without the plugin reads as installable once detection finds its
// agent, at the detection's end, not only at the next refresh.
//
// The state is the guard: install needs `notInstalled`, remove `installed`,
// and both put the tool into `working` before anything starts, so one tool
// never runs two operations at once; a refresh leaves a working tool alone.
// Refreshes may overlap: one that comes back after a later one has been
// applied read the records earlier, so its states are dropped.
//
// Threading: GUI thread. The installed-checks, the staging and the commands
// run on the worker pool and come back as queued calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "Agents/AgentPluginPlanner.hpp"
#include "Agents/AgentPluginTool.hpp"
#include "Platform/LoginShell.hpp"

class QThreadPool;

namespace velmora {

class AgentsModel;
class ConfigFileSystem;

// What the model asks of the machine; the system's by default, fakes in tests.
struct AgentPluginServices {
    // One command line in the login shell, on a worker.
    std::function<LoginShell::Output(const std::string& script, double timeoutSeconds)> runCommand;
    // The shipped plugin folder (AgentPluginModel::sourceURL), asked at each use.
    std::function<std::optional<std::filesystem::path>()> source;
    // The server command the staged configuration starts.
    std::function<std::filesystem::path()> mcpCommand;
    const ConfigFileSystem* fileSystem = nullptr;
    QThreadPool* pool = nullptr;

    static AgentPluginServices system();
};

class AgentPluginModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY hasLoadedChanged)

public:
    struct RowState {
        enum class Kind { notInstalled, unavailable, installed, working, failed };
        Kind kind = Kind::notInstalled;
        bool installing = false;  // working: an install (else a removal)
        std::string line;         // failed: the reason shown

        static RowState notInstalled() { return {}; }
        static RowState unavailable() { return {Kind::unavailable, false, {}}; }
        static RowState installed() { return {Kind::installed, false, {}}; }
        static RowState working(bool installing) { return {Kind::working, installing, {}}; }
        static RowState failed(std::string line) { return {Kind::failed, false, std::move(line)}; }
        bool operator==(const RowState&) const = default;
    };

    static constexpr double commandTimeoutSeconds = 30;

    AgentPluginModel(AgentsModel& agents, AgentPluginServices services, QObject* parent = nullptr);
    ~AgentPluginModel() override;
    // Over the shared AI client model, with the system's services.
    static AgentPluginModel& shared();

    const std::map<AgentPluginTool, RowState>& states() const { return states_; }
    bool hasLoaded() const { return hasLoaded_; }
    bool restaged() const { return restaged_; }
    AgentsModel& agents() const { return *agents_; }

    // A tool without an entry reads as notInstalled.
    RowState state(AgentPluginTool tool) const;
    void install(AgentPluginTool tool);
    void remove(AgentPluginTool tool);
    // Re-reads every tool's state; `then` runs once the once-per-run restage
    // (and its Codex install line, if any) has ended too.
    void refresh(std::function<void()> then = {});
    void dismissFailure(AgentPluginTool tool);

    // The shipped plugin folder for the running program, or none.
    static std::optional<std::filesystem::path> sourceURL();
    // The same for a program resolved at `executablePath`: the installed
    // tree's <prefix>/share/velmora/integrations/agent-plugin (the prefix
    // being the parent of the program's folder), where the folder suffices;
    // else, for a program inside a CMake build folder (the nearest folder
    // upward that holds a CMakeCache.txt), the integrations/agent-plugin of
    // the source tree that cache records, wherever the build lies, when it
    // holds the marketplace manifest; else the first of seven folders upward
    // from the program's folder that holds integrations/agent-plugin with
    // its manifest.
    static std::optional<std::filesystem::path> sourceURL(const std::optional<std::string>& executablePath);

Q_SIGNALS:
    void statesChanged();
    void hasLoadedChanged();

private:
    AgentPluginPlanner planner() const;
    void setState(AgentPluginTool tool, RowState state);
    // notInstalled where detection found the agent, else unavailable.
    RowState withoutPlugin(AgentPluginTool tool) const;
    void followDetection();
    void finish(AgentPluginTool tool, const LoginShell::Output& output, bool wantInstalled);
    void refreshCopy(const std::filesystem::path& source, const std::vector<AgentPluginTool>& installed,
                     std::function<void()> then);

    QPointer<AgentsModel> agents_;
    AgentPluginServices services_;
    std::map<AgentPluginTool, RowState> states_;
    bool hasLoaded_ = false;
    bool restaged_ = false;
    // Refreshes started so far, and the latest of them whose states were applied.
    std::uint64_t refreshesStarted_ = 0;
    std::uint64_t refreshApplied_ = 0;
};

}  // namespace velmora
