// The AI client applications that can start velmora-mcp: for each client of
// the environment what detection found, whether a test or setup command runs
// and how the last test ended; the derived status and the clients a question
// can be handed to; a connect or disconnect request planned by the core and
// held as one pending action until the user confirms it; the confirmed
// action carried out (a configuration write, an install link or file opened,
// a setup command in the login shell run by the program's path where
// detection found one, a snippet copied), where a link no application took is
// an error and is not remembered as opened; which running client must be
// restarted to read an edited configuration; and the connection probe. Every field notifies only on a real change; a change of
// one client's entry always notifies.
//
// Threading: GUI thread. Detection, commands and the probe run on the worker
// pool and come back as queued calls; the delayed refreshes run on the
// injected schedule.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <QObject>

#include "Agents/AgentClientDetector.hpp"
#include "Agents/AgentClientID.hpp"
#include "Agents/AgentConnectAction.hpp"
#include "Agents/AgentConnectPlanner.hpp"
#include "Agents/AgentEnvironment.hpp"
#include "Agents/MCPProbe.hpp"
#include "Features/AgentAccess/AgentClientStatus.hpp"
#include "Platform/LoginShell.hpp"
#include "Platform/UserDefaults.hpp"
#include "State/DelayedCall.hpp"

class QThreadPool;

namespace velmora {

class ConfigFileSystem;
class RunningInstances;

// What the model asks of the machine; the system's by default, fakes in tests.
struct AgentsServices {
    // One client's detection, on a worker.
    std::function<AgentClientDetection(AgentClientID, const AgentEnvironment&)> detect;
    // Hands an install link to the desktop; `done` learns, on the GUI thread,
    // whether an application took it.
    std::function<void(const std::string& url, std::function<void(bool opened)> done)> openURL;
    // Opens a file with the application (its default one without).
    std::function<void(const std::filesystem::path& file, const std::optional<std::filesystem::path>& app)>
        openFile;
    // Clears the clipboard and puts the plain text on it.
    std::function<void(const std::string& text)> copyText;
    // One setup command line in the login shell, on a worker.
    std::function<LoginShell::Output(const std::string& script, double timeoutSeconds)> runCommand;
    // One connection test of the server program, on a worker.
    std::function<MCPProbe::Outcome(const std::string& executable, double timeoutSeconds)> probe;
    // Shows the file (or folder) in the file manager.
    std::function<void(const std::string& path)> reveal;
    // The start times, on the boot clock, of the running instances of a client's application.
    std::function<std::vector<double>(AgentClientID, const AgentEnvironment&)> runningStarts;
    // Now on the boot clock.
    std::function<double()> bootNow;
    // The server command clients are configured with, and the desktop extension bundle.
    std::function<std::filesystem::path()> command;
    std::function<std::optional<std::filesystem::path>()> mcpbURL;
    DelayedCall::Schedule schedule;
    const ConfigFileSystem* fileSystem = nullptr;
    QThreadPool* pool = nullptr;

    static AgentsServices system();
};

class AgentsModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY hasLoadedChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY isRefreshingChanged)

public:
    struct TestOutcome {
        std::variant<MCPProbeResult, std::string> value;  // passed, or failed with its sentence
        bool passed() const { return value.index() == 0; }
        bool operator==(const TestOutcome&) const = default;
    };
    struct ClientState {
        AgentClientDetection detection;
        bool testing = false;
        std::optional<TestOutcome> lastTest;
        bool operator==(const ClientState&) const = default;
    };
    struct Pending {
        std::string id;  // new for every request
        AgentClientID client = AgentClientID::claudeDesktop;
        bool connecting = true;
        AgentConnectAction action;
        bool operator==(const Pending&) const = default;
    };
    using Status = AgentClientStatus;

    static constexpr std::string_view linkOpenedKey = "velmora.agents.linkOpened";
    static constexpr double commandTimeoutSeconds = 30;
    static constexpr double probeTimeoutSeconds = 10;
    // The delayed refreshes after a link or file was opened, each after the one before.
    static constexpr std::array<std::chrono::milliseconds, 3> refreshDelays = {
        std::chrono::seconds(3), std::chrono::seconds(8), std::chrono::seconds(20)};

    AgentsModel(AgentEnvironment environment, UserDefaults defaults, AgentsServices services,
                QObject* parent = nullptr);
    explicit AgentsModel(AgentEnvironment environment = AgentEnvironment::current(),
                         QObject* parent = nullptr);
    ~AgentsModel() override;
    static AgentsModel& shared();
    // "No application here could open the Cursor install link."
    static std::string linkFailureSentence(AgentClientID client);

    const AgentEnvironment& environment() const { return environment_; }
    const std::map<AgentClientID, ClientState>& states() const { return states_; }
    bool isRefreshing() const { return isRefreshing_; }
    bool hasLoaded() const { return hasLoaded_; }
    const std::optional<Pending>& pending() const { return pending_; }
    const std::optional<std::string>& errorText() const { return errorText_; }
    void setErrorText(std::optional<std::string> text);
    bool restartNeeded(AgentClientID client) const { return restartNeeded_.contains(client); }
    bool linkOpened(AgentClientID client) const { return linkOpened_.contains(client); }

    Status status(AgentClientID client) const;
    // Of the clients that take a hand-off, those connected or waiting for a restart, in display order.
    const std::vector<AgentClientID>& handoffClients() const { return handoffClients_; }

    // Detects every client of the environment; `then` runs once the states
    // are in, or at once when a refresh already runs.
    void refresh(std::function<void()> then = {});
    void requestConnect(AgentClientID client);
    void requestDisconnect(AgentClientID client);
    void perform(AgentClientID client, bool connecting, const AgentConnectAction& action);
    // The sheet's answers: Confirm performs the pending action (nothing
    // without one), Cancel drops it.
    void confirmPending();
    void cancelPending();
    // One probe at a time per client; `then` runs when it ended or was refused.
    void test(AgentClientID client, std::function<void()> then = {});
    void revealConfig(AgentClientID client);

Q_SIGNALS:
    void statesChanged();
    void isRefreshingChanged();
    void hasLoadedChanged();
    void pendingChanged();
    void errorTextChanged();
    void restartNeededChanged();
    void linkOpenedChanged();
    void handoffClientsChanged();

private:
    AgentConnectPlanner planner() const;
    void setPending(std::optional<Pending> value);
    void setIsRefreshing(bool value);
    // Changes one client's entry, when it has one.
    void changeState(AgentClientID client, const std::function<void(ClientState&)>& change);
    void setRestart(AgentClientID client, std::optional<double> editTime);
    void linkHandled(AgentClientID client, bool opened);
    void markLinkOpened(AgentClientID client);
    void clearRestartsForRelaunchedApps();
    void scheduleRefresh(std::size_t step = 0);
    void refreshThenTest(AgentClientID client, bool connecting);
    void runCommand(AgentClientID client, bool connecting, const ShellCommand& command);
    void updateHandoffClients();

    AgentEnvironment environment_;
    UserDefaults defaults_;
    AgentsServices services_;
    std::map<AgentClientID, ClientState> states_;
    bool isRefreshing_ = false;
    bool hasLoaded_ = false;
    std::optional<Pending> pending_;
    std::optional<std::string> errorText_;
    std::map<AgentClientID, double> restartNeeded_;
    std::set<AgentClientID> linkOpened_;
    std::vector<AgentClientID> handoffClients_;
    std::set<AgentClientID> probing_;
    std::vector<std::unique_ptr<DelayedCall>> delayed_;
};

}  // namespace velmora
