/*
 * Detects the AI clients, connects and disconnects them, and tests the server they are to start. A
 * request becomes an action through the planner, which either runs at once or waits in pending_
 * for confirmation; perform() then carries it out. Slow work goes to the pool with copies of what
 * it needs, and its result is applied back in the model. Every action that can change a client's
 * setup leads to a refresh, because the shown status comes from detection and not from the
 * action's own success. Restart marks, opened links and running tests are kept beside the
 * detection and merged in status().
 */
#include "Features/AgentAccess/AgentsModel.hpp"

#include <algorithm>
#include <cstdlib>

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QThreadPool>
#include <QPointer>
#include <QUrl>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "Agents/AgentConnectPlanner.hpp"
#include "Agents/ConfigFileWriter.hpp"
#include "Features/AgentAccess/AgentRestartRule.hpp"
#include "Features/AgentAccess/MCPInstallLocation.hpp"
#include "Model/L10n.hpp"
#include "Model/OutputLines.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "Platform/FileManagerReveal.hpp"
#include "Platform/LinkOpener.hpp"
#include "Platform/RandomUUID.hpp"
#include "Platform/RunningInstances.hpp"
#include "State/Detached.hpp"

namespace velmora {

AgentsServices AgentsServices::system() {
    AgentsServices services;
    // refresh() calls this on a worker, one client after the other, so it uses only its arguments
    // and the system's file system.
    services.detect = [](AgentClientID client, const AgentEnvironment& environment) {
        return AgentClientDetector::detect(
            client, environment, [](std::string_view name) { return LoginShell::commandExists(name); },
            ConfigFileSystem::system());
    };
    services.openURL = [](const std::string& url, std::function<void(bool)> done) {
        runDetached(
            QThreadPool::globalInstance(), QCoreApplication::instance(), [url] { return LinkOpener::open(url); },
            [done = std::move(done)](DetachedResult<bool> opened) { done(std::move(opened).valueOr(false)); });
    };
    services.openFile = [](const std::filesystem::path& file, const std::optional<std::filesystem::path>&) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    };
    services.copyText = [](const std::string& text) {
        if (auto* clipboard = QGuiApplication::clipboard()) {
            clipboard->clear(QClipboard::Clipboard);
            clipboard->setText(QString::fromStdString(text), QClipboard::Clipboard);
        }
    };
    services.runCommand = [](const std::string& script, double timeoutSeconds) {
        return LoginShell::run(script, timeoutSeconds, LoginShell::userShell());
    };
    services.probe = [](const std::string& executable, double timeoutSeconds) {
        return MCPProbe::runBlocking(executable, {}, std::nullopt, timeoutSeconds);
    };
    services.reveal = [](const std::string& path) { FileManagerReveal::shared().reveal(std::vector{path}); };
    services.runningStarts = [](AgentClientID client, const AgentEnvironment& environment) {
        const auto app = environment.appURL(client, ConfigFileSystem::system());
        // A client whose application or program cannot be found gives an empty list, which callers
        // read as not running, so no restart is asked for.
        if (!app) return std::vector<double>{};
        const char* path = std::getenv("PATH");
        // getenv returns null when PATH is unset, and a string must not be made from null, so an
        // empty one is passed instead.
        const auto program = RunningInstances::program(*app, path != nullptr ? path : "");
        if (!program) return std::vector<double>{};
        return RunningInstances::system()->startTimes(*program);
    };
    services.bootNow = [] { return RunningInstances::bootClockNow(); };
    services.command = [] { return MCPInstallLocation::commandURL(); };
    services.mcpbURL = [] { return MCPInstallLocation::mcpbURL(); };
    services.fileSystem = &ConfigFileSystem::system();
    services.pool = QThreadPool::globalInstance();
    return services;
}

AgentsModel::AgentsModel(AgentEnvironment environment, UserDefaults defaults, AgentsServices services,
                         QObject* parent)
    : QObject(parent),
      environment_(std::move(environment)),
      defaults_(std::move(defaults)),
      services_(std::move(services)) {
    // The timer needs this model as its parent, so system() cannot provide it and leaves the field
    // to be filled here. A scheduler that the caller passed in is kept.
    if (!services_.schedule)
        services_.schedule = [this](std::chrono::milliseconds delay, std::function<void()> call) {
            return DelayedCall::bootTimer(this, delay, std::move(call));
        };
    if (services_.fileSystem == nullptr) services_.fileSystem = &ConfigFileSystem::system();
    if (services_.pool == nullptr) services_.pool = QThreadPool::globalInstance();
    // The clients whose install link was opened, as raw values; others dropped.
    if (const auto stored = defaults_.object(linkOpenedKey); stored && stored->is_array()) {
        for (const auto& each : *stored) {
            if (!each.is_string()) continue;
            // Names that match no known client are skipped, so one such entry does not cost the
            // others. markLinkOpened() writes the same raw values.
            if (const auto client = AgentClients::fromRawValue(each.get<std::string>()))
                linkOpened_.insert(*client);
        }
    }
}

AgentsModel::AgentsModel(AgentEnvironment environment, QObject* parent)
    : AgentsModel(std::move(environment), UserDefaults::standard(), AgentsServices::system(), parent) {}

AgentsModel::~AgentsModel() = default;

AgentsModel& AgentsModel::shared() {
    // Never deleted, so calls and connections made to it stay valid until the process ends.
    static AgentsModel* model = new AgentsModel();
    return *model;
}

void AgentsModel::setErrorText(std::optional<std::string> text) {
    if (text == errorText_) return;
    // The value is stored before the signal, so a slot that reads it back gets the new one; the
    // other setters keep the same order.
    errorText_ = std::move(text);
    Q_EMIT errorTextChanged();
}

void AgentsModel::setPending(std::optional<Pending> value) {
    if (value == pending_) return;
    pending_ = std::move(value);
    Q_EMIT pendingChanged();
}

void AgentsModel::setIsRefreshing(bool value) {
    if (value == isRefreshing_) return;
    isRefreshing_ = value;
    Q_EMIT isRefreshingChanged();
}

// The way to alter a client's test fields: it announces the change and then recomputes the
// hand-off list, since a client under test reads as testing and drops out of that list until the
// test ends.
void AgentsModel::changeState(AgentClientID client, const std::function<void(ClientState&)>& change) {
    const auto found = states_.find(client);
    // No entry is created for a client that was never detected; the change is simply not made.
    if (found == states_.end()) return;
    change(found->second);
    Q_EMIT statesChanged();
    updateHandoffClients();
}

AgentsModel::Status AgentsModel::status(AgentClientID client) const {
    const auto found = states_.find(client);
    // Without a detection the restart and link marks have no effect, so they are not looked up.
    if (found == states_.end()) return AgentClientStatusRule::status(std::nullopt, false, false, false);
    return AgentClientStatusRule::status(found->second.detection, found->second.testing,
                                         restartNeeded_.contains(client), linkOpened_.contains(client));
}

void AgentsModel::updateHandoffClients() {
    auto clients =
        AgentClientStatusRule::handoffClients([this](AgentClientID client) { return status(client); });
    // Called after many kinds of change, most of which leave the list alone; only a different list
    // is announced.
    if (clients == handoffClients_) return;
    handoffClients_ = std::move(clients);
    Q_EMIT handoffClientsChanged();
}

// Runs one detection at a time over all clients of the environment, then settles the restart marks
// and the hand-off list before it reports the end.
void AgentsModel::refresh(std::function<void()> then) {
    if (isRefreshing_) {
        // A second call does not wait for the running refresh: its `then` runs at once and sees
        // the states as they are now.
        if (then) then();
        return;
    }
    setIsRefreshing(true);
    runDetached(
        services_.pool, this,
        [environment = environment_, detect = services_.detect] {
            // The worker has its own copies of the environment and the detect function, so it does
            // not touch the model.
            std::vector<AgentClientDetection> detections;
            for (const auto client : environment.clients()) detections.push_back(detect(client, environment));
            return detections;
        },
        [this, then = std::move(then)](DetachedResult<std::vector<AgentClientDetection>> detected) {
            // A detection that failed as a whole gives an empty list: the earlier states stay, and
            // the refresh still ends normally.
            for (const auto& detection : std::move(detected).valueOr({})) {
                auto& state = states_[detection.client];
                // Only the detection is replaced, so a running test and the last test result
                // survive the refresh.
                state.detection = detection;
                Q_EMIT statesChanged();
            }
            clearRestartsForRelaunchedApps();
            updateHandoffClients();
            if (!hasLoaded_) {
                hasLoaded_ = true;
                Q_EMIT hasLoadedChanged();
            }
            // Must come before `then`: a callback that starts another refresh would otherwise be
            // turned away by the check at the top.
            setIsRefreshing(false);
            if (then) then();
        });
}

// Drops the restart marks that no longer hold. With an edit at second 900, an instance started at
// 850 keeps the mark; once only one started at 950 runs, the mark goes.
void AgentsModel::clearRestartsForRelaunchedApps() {
    bool changed = false;
    for (auto entry = restartNeeded_.begin(); entry != restartNeeded_.end();) {
        const bool keep =
            AgentClients::readsConfigAtLaunch(entry->first) &&
            AgentRestartRule::stillNeeded(entry->second, services_.runningStarts(entry->first, environment_));
        if (keep) {
            ++entry;
        } else {
            // erase returns the next entry; the erased iterator must not be advanced.
            entry = restartNeeded_.erase(entry);
            changed = true;
        }
    }
    // Announced after the loop, so a listener that reaches back into the map cannot disturb the
    // iteration.
    if (changed) Q_EMIT restartNeededChanged();
}

void AgentsModel::setRestart(AgentClientID client, std::optional<double> editTime) {
    if (editTime) {
        restartNeeded_[client] = *editTime;
    } else if (restartNeeded_.erase(client) == 0) {
        // Nothing was marked, so nothing changed and no signal is due.
        return;
    }
    // A new edit time is announced even if the client was marked before.
    Q_EMIT restartNeededChanged();
    updateHandoffClients();
}

// Made anew for each request, so it uses the server command and the Claude program known at that
// moment. Before the first detection claudeProgram keeps its default.
AgentConnectPlanner AgentsModel::planner() const {
    AgentConnectPlanner planner{environment_, services_.command().string(), services_.mcpbURL()};
    planner.useClaudeCLI = true;
    if (const auto found = states_.find(AgentClientID::claudeCode); found != states_.end())
        planner.claudeProgram = found->second.detection.program;
    planner.fileSystem = services_.fileSystem;
    return planner;
}

void AgentsModel::requestConnect(AgentClientID client) {
    // The last request's message must not stand beside the new one.
    setErrorText(std::nullopt);
    AgentConnectAction action;
    try {
        // Planning may throw; the message is then shown and nothing is left pending.
        action = planner().connect(client);
    } catch (const std::exception& error) {
        setErrorText(error.what());
        return;
    }
    // These three change no configuration from here: they open a link or a file, or fill the
    // clipboard. Other actions, such as writing a file or running a command, wait for
    // confirmPending().
    if (action.as<AgentConnectAction::OpenURL>() || action.as<AgentConnectAction::OpenFile>() ||
        action.as<AgentConnectAction::CopySnippet>()) {
        perform(client, true, action);
        return;
    }
    // Every request gets a new id, so repeating the same request still makes a different pending
    // value and is announced.
    setPending(Pending{randomUUIDText(), client, true, std::move(action)});
}

void AgentsModel::requestDisconnect(AgentClientID client) {
    setErrorText(std::nullopt);
    AgentConnectAction action;
    try {
        action = planner().disconnect(client);
    } catch (const std::exception& error) {
        setErrorText(error.what());
        return;
    }
    if (action.as<AgentConnectAction::NothingToDo>()) {
        // There is nothing to confirm, so the refresh only brings the shown status in line with
        // what the planner found.
        refresh();
        return;
    }
    setPending(Pending{randomUUIDText(), client, false, std::move(action)});
}

void AgentsModel::confirmPending() {
    if (!pending_) return;
    // A copy, because the next line empties pending_ and perform() still needs the action.
    const Pending confirmed = *pending_;
    // Cleared before the action runs, so a second confirmation finds nothing and cannot run it
    // twice.
    setPending(std::nullopt);
    perform(confirmed.client, confirmed.connecting, confirmed.action);
}

void AgentsModel::cancelPending() {
    setPending(std::nullopt);
}

void AgentsModel::refreshThenTest(AgentClientID client, bool connecting) {
    refresh([this, client, connecting] {
        // The status is read after the refresh. A client that needs a restart, or one not found
        // configured, is not tested, and neither is a disconnected one.
        if (connecting && status(client) == Status::connected) test(client);
    });
}

// Carries out one action according to its type. Writing a file finishes here, a command goes to
// runCommand(), and links and files are completed by another application, so later refreshes have
// to find the result.
void AgentsModel::perform(AgentClientID client, bool connecting, const AgentConnectAction& action) {
    if (const auto* write = action.as<AgentConnectAction::WriteConfig>()) {
        try {
            ConfigFileWriter::apply(write->edit, *services_.fileSystem);
        } catch (const std::exception& error) {
            setErrorText(error.what());
            // The file was not written, so the restart mark, the last test and the status stay as
            // they were.
            return;
        }
        // A client that reads its configuration at launch and runs now must be restarted.
        const bool running = connecting && AgentClients::readsConfigAtLaunch(client) &&
                             !services_.runningStarts(client, environment_).empty();
        // The time is taken after the write, so an instance already running has a start at or
        // before it, as the restart rule needs. Null clears an older mark: after a disconnect, or
        // when the client is not running, no restart is due.
        setRestart(client, running ? std::optional<double>(services_.bootNow()) : std::nullopt);
        // The last result belongs to the configuration before this edit.
        changeState(client, [](ClientState& state) { state.lastTest.reset(); });
        refreshThenTest(client, connecting);
    } else if (const auto* link = action.as<AgentConnectAction::OpenURL>()) {
        // The answer comes later from another thread's work; the guarded pointer turns null if the
        // model is gone by then.
        const QPointer<AgentsModel> model(this);
        services_.openURL(link->url, [model, client](bool opened) {
            if (model) model->linkHandled(client, opened);
        });
    } else if (const auto* file = action.as<AgentConnectAction::OpenFile>()) {
        services_.openFile(file->file, environment_.appURL(file->client, *services_.fileSystem));
        // No signal tells when the user has finished in the other application, so the status is
        // looked up again after set delays.
        scheduleRefresh();
    } else if (const auto* command = action.as<AgentConnectAction::RunCommand>()) {
        runCommand(client, connecting, command->command);
    } else if (const auto* snippet = action.as<AgentConnectAction::CopySnippet>()) {
        services_.copyText(snippet->text);
    }
}

namespace {

// A setup command's output, and whether a connecting one left the client's
// configuration without the server entry although it exited with status 0.
struct SetupRun {
    LoginShell::Output output;
    bool entryMissing = false;
};

}  // namespace

// Runs a setup command with the client shown as testing, which also makes test() turn away calls
// for it meanwhile. The result is judged in two steps: first the exit status, then, for a
// connection, whether the entry is really there.
void AgentsModel::runCommand(AgentClientID client, bool connecting, const ShellCommand& command) {
    changeState(client, [](ClientState& state) { state.testing = true; });
    runDetached(
        services_.pool, this,
        [run = services_.runCommand, script = command.script, client, connecting, environment = environment_,
         fileSystem = services_.fileSystem] {
            SetupRun ran{run(script, commandTimeoutSeconds)};
            // Read on the worker, right after the command and only if it reported success. Only a
            // clear no counts as missing; a configuration that cannot be read is not held against
            // the command.
            ran.entryMissing =
                connecting && ran.output.status == 0 &&
                AgentClientDetector::configured(client, environment, *fileSystem) == AgentConfiguredState::no;
            return ran;
        },
        [this, client, connecting, display = command.display](DetachedResult<SetupRun> ran) {
            // Has to be reset before refreshThenTest(), or status() would still give testing and
            // the test after connecting would never start.
            changeState(client, [](ClientState& state) { state.testing = false; });
            const auto setup = std::move(ran).valueOr(SetupRun{});
            const auto& output = setup.output;
            if (output.status != 0) {
                // A command that was cut off may have printed harmless lines, so the timeout is
                // named instead of its last line.
                if (output.timedOut) {
                    setErrorText(display + " timed out");
                } else {
                    // The last line with text of its error output, or of its output without one.
                    const auto last = lastNonEmptyLine(output.stderr.empty() ? output.stdout : output.stderr);
                    // An error output of "trying" followed by "no such option" shows "no such
                    // option"; the general text stands in when no line has text.
                    setErrorText(last.empty() ? L10n::tr("Command failed") : last);
                }
            } else if (setup.entryMissing) {
                // It claimed success, but the client would not find the server.
                setErrorText(L10n::tr("Command failed"));
            }
            changeState(client, [](ClientState& state) { state.lastTest.reset(); });
            // Runs after a failure too, since a command can change the configuration before it
            // fails. The error text stays, as refresh() does not clear it.
            refreshThenTest(client, connecting);
        });
}

// Starts the server command once on a worker and stores the outcome as the client's last test. The
// probe does not depend on the client; the client only decides which row shows the result.
void AgentsModel::test(AgentClientID client, std::function<void()> then) {
    const auto found = states_.find(client);
    // probing_ is needed besides the testing flag, because a client without a state has nowhere to
    // keep that flag and could otherwise be probed twice at once. A call turned away still gets
    // its `then`.
    if ((found != states_.end() && found->second.testing) || probing_.contains(client)) {
        if (then) then();
        return;
    }
    probing_.insert(client);
    changeState(client, [](ClientState& state) { state.testing = true; });
    runDetached(
        services_.pool, this,
        [probe = services_.probe, executable = services_.command().string()] {
            return probe(executable, probeTimeoutSeconds);
        },
        [this, client, then = std::move(then)](DetachedResult<MCPProbe::Outcome> probed) {
            probing_.erase(client);
            // Starts with the error of a run that broke off and is overwritten below once the
            // probe has returned, either with its result or with the text of its own error.
            TestOutcome outcome{std::string(probed.error())};
            if (probed) {
                if (const auto* result = std::get_if<MCPProbeResult>(&*probed)) {
                    outcome.value = *result;
                } else {
                    outcome.value = std::get<MCPProbeError>(*probed).errorDescription();
                }
            }
            // Flag and result change in one step, so listeners never see a finished test without
            // its outcome.
            changeState(client, [&](ClientState& state) {
                state.testing = false;
                state.lastTest = outcome;
            });
            if (then) then();
        });
}

void AgentsModel::revealConfig(AgentClientID client) {
    const auto file = environment_.configFile(client);
    // Some clients may have no configuration file, and there is then nothing to show.
    if (!file) return;
    std::error_code error;
    // A file not written yet cannot be selected, so its folder is shown instead. A failed check
    // counts as not existing.
    services_.reveal(std::filesystem::exists(*file, error) ? file->string() : file->parent_path().string());
}

std::string AgentsModel::linkFailureSentence(AgentClientID client) {
    // The translated text is known only at run time, so fmt cannot check it while compiling; a
    // translation must keep the {} for the client's name.
    return fmt::format(fmt::runtime(L10n::tr("No application here could open the {} install link.")),
                       AgentClients::displayName(client));
}

void AgentsModel::linkHandled(AgentClientID client, bool opened) {
    if (!opened) {
        // Without an opened link there is nothing to wait for: no mark is set and no refresh is
        // scheduled.
        setErrorText(linkFailureSentence(client));
        return;
    }
    markLinkOpened(client);
    scheduleRefresh();
}

void AgentsModel::markLinkOpened(AgentClientID client) {
    // Only the first opening changes the status, so a repeated one sends no signal.
    if (linkOpened_.insert(client).second) {
        Q_EMIT linkOpenedChanged();
        updateHandoffClients();
    }
    nlohmann::json stored = nlohmann::json::array();
    // The whole set is written each time, even if this client was already in it, so a save that
    // failed earlier is made up for at the next opening.
    for (const auto each : linkOpened_) stored.push_back(std::string(AgentClients::rawValue(each)));
    try {
        defaults_.set(linkOpenedKey, stored);
    } catch (const std::exception&) {
        // Not kept across launches this time; the flag still holds for this run.
    }
}

// Works through refreshDelays one entry at a time: each call refreshes and then schedules the
// next. With n delays the steps 0 to n-1 run, and step n ends the chain here.
void AgentsModel::scheduleRefresh(std::size_t step) {
    if (step >= refreshDelays.size()) return;
    delayed_.push_back(services_.schedule(refreshDelays[step], [this, step] {
        refresh();
        // Scheduled without waiting for the refresh; should that one still run at the next step,
        // refresh() turns the new call away.
        scheduleRefresh(step + 1);
    }));
}

}  // namespace velmora
