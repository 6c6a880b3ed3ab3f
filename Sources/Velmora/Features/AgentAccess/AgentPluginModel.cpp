/*
 * Installs and removes the plugin by running the agents' command lines on a worker, and takes the
 * shown result from what the agents' records say afterwards. install() and remove() mark the row
 * as working, run the script and hand its output to finish(), which clears the row and calls
 * refresh(). refresh() checks all tools on a worker and applies the answers on the model's side,
 * where a counter drops answers that come late. The first refresh that finds both an installed
 * plugin and the shipped files also updates the staged copy. Workers get copies of the planner and
 * services, never the model's maps.
 */
#include "Features/AgentAccess/AgentPluginModel.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include <QThreadPool>

#include "Agents/AgentPluginStageError.hpp"
#include "Bridge/AppLauncher.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Features/AgentAccess/MCPInstallLocation.hpp"
#include "Model/L10n.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "State/Detached.hpp"

namespace velmora {

namespace fs = std::filesystem;

namespace {

using InstalledMap = std::map<AgentPluginTool, bool>;

// How many folders the walk upward from the program's folder tries.
constexpr int searchedFolders = 7;

// The error_code overloads do not throw, so an unreadable folder counts as absent and the search
// for the source goes on.
bool exists(const fs::path& path, bool directory) {
    std::error_code error;
    return directory ? fs::is_directory(path, error) : fs::exists(path, error);
}

// The source folder a CMake build cache names (CMAKE_HOME_DIRECTORY), when
// the file is there and names an absolute one.
std::optional<fs::path> recordedSourceTree(const fs::path& cache) {
    std::error_code error;
    if (!fs::is_regular_file(cache, error)) return std::nullopt;
    std::ifstream in(cache);
    constexpr std::string_view key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    std::string line;
    while (std::getline(in, line)) {
        // The key includes its type and equals sign, so the rest of the line is the path: a line
        // ending in "=/src/velmora" gives /src/velmora.
        if (!line.starts_with(key)) continue;
        const fs::path tree = line.substr(key.size());
        if (tree.is_absolute()) return tree;
        // A relative path has no known base here, so it counts as no record, and the caller's walk
        // goes on to the next folder up.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

AgentPluginServices AgentPluginServices::system() {
    AgentPluginServices services;
    services.runCommand = [](const std::string& script, double timeoutSeconds) {
        return LoginShell::run(script, timeoutSeconds, LoginShell::userShell());
    };
    // Source and server command are looked up at each call, not stored, so a change on disk is
    // seen at the next use.
    services.source = [] { return AgentPluginModel::sourceURL(); };
    services.mcpCommand = [] { return MCPInstallLocation::commandURL(); };
    services.fileSystem = &ConfigFileSystem::system();
    services.pool = QThreadPool::globalInstance();
    return services;
}

AgentPluginModel::AgentPluginModel(AgentsModel& agents, AgentPluginServices services, QObject* parent)
    : QObject(parent), agents_(&agents), services_(std::move(services)) {
    // Only the file system and the pool have fallbacks; the three functions must be set by the
    // caller, as the methods call them unchecked.
    if (services_.fileSystem == nullptr) services_.fileSystem = &ConfigFileSystem::system();
    if (services_.pool == nullptr) services_.pool = QThreadPool::globalInstance();
    // A detection that ends after the last refresh decides between absent and installable at once.
    connect(&agents, &AgentsModel::statesChanged, this, &AgentPluginModel::followDetection);
}

AgentPluginModel::~AgentPluginModel() = default;

AgentPluginModel& AgentPluginModel::shared() {
    // Created at the first call and never deleted, so the reference stays valid until the process
    // ends.
    static AgentPluginModel* model = new AgentPluginModel(AgentsModel::shared(), AgentPluginServices::system());
    return *model;
}

std::optional<fs::path> AgentPluginModel::sourceURL() {
    return sourceURL(AppLauncher::ownExecutable());
}

std::optional<fs::path> AgentPluginModel::sourceURL(const std::optional<std::string>& executablePath) {
    // Without a program path there is no folder to start from, and the other search steps all need
    // one.
    if (!executablePath || executablePath->empty()) return std::nullopt;
    const fs::path folder = fs::path(*executablePath).parent_path();
    const fs::path relative = fs::path("integrations") / AgentPluginPlanner::sourceFolderName;
    // An installed tree: the folder beside bin/ in the prefix.
    if (folder.has_parent_path()) {
        // For /opt/app/bin/velmora the folder is /opt/app/bin and its parent /opt/app, so this
        // looks below /opt/app/share/velmora.
        const fs::path installed = folder.parent_path() / "share/velmora" / relative;
        if (exists(installed, true)) return installed;
    }
    // A build: the source tree its cache records, wherever the build folder lies.
    for (fs::path build = folder; !build.empty(); build = build.parent_path()) {
        if (const auto tree = recordedSourceTree(build / "CMakeCache.txt")) {
            const fs::path source = *tree / relative;
            if (exists(source / AgentPluginPlanner::marketplaceManifest, false)) return source;
            // The nearest cache that names a tree decides: if that tree lacks the manifest, caches
            // further up are not tried and the search falls through to the walk below.
            break;
        }
        // The parent of the root is the root itself, so without this check the loop would never
        // end for an absolute path.
        if (build == build.parent_path()) break;
    }
    // A copy of the tree: the repository's folder some levels up.
    fs::path candidate = folder;
    // The first step tries the program's own folder, so seven steps reach at most six levels up. A
    // relative path ends earlier, when its parent becomes empty.
    for (int step = 0; step < searchedFolders && !candidate.empty(); ++step) {
        const fs::path source = candidate / relative;
        if (exists(source / AgentPluginPlanner::marketplaceManifest, false)) return source;
        if (candidate == candidate.parent_path()) break;
        candidate = candidate.parent_path();
    }
    return std::nullopt;
}

// Builds a fresh planner from the current detection each time. Callers make it on the model's
// thread and pass it to the worker as a copy, because the client model's states must not be read
// from there.
AgentPluginPlanner AgentPluginModel::planner() const {
    AgentPluginPlanner planner;
    if (agents_) {
        planner.environment = agents_->environment();
        for (const auto tool : AgentPluginTools::allCases) {
            const auto entry = agents_->states().find(AgentPluginTools::client(tool));
            // A tool whose program was not detected gets no entry in programs.
            if (entry != agents_->states().end() && entry->second.detection.program)
                planner.programs[tool] = *entry->second.detection.program;
        }
    }
    planner.mcpCommand = services_.mcpCommand().string();
    planner.isolated = false;
    return planner;
}

AgentPluginModel::RowState AgentPluginModel::state(AgentPluginTool tool) const {
    const auto found = states_.find(tool);
    return found == states_.end() ? RowState::notInstalled() : found->second;
}

void AgentPluginModel::setState(AgentPluginTool tool, RowState state) {
    const auto found = states_.find(tool);
    // An equal state is not announced, so a refresh that finds nothing new stays silent. A first
    // entry is announced even if it equals the default that state() returns.
    if (found != states_.end() && found->second == state) return;
    states_[tool] = std::move(state);
    Q_EMIT statesChanged();
}

void AgentPluginModel::install(AgentPluginTool tool) {
    // Refuses an unavailable, installed, working or failed row; a failed one has to be dismissed
    // first.
    if (state(tool).kind != RowState::Kind::notInstalled) return;
    const auto source = services_.source();
    if (!source) {
        setState(tool, RowState::failed(AgentPluginStageError().what()));
        return;
    }
    // Set before the worker starts, so a second click already meets the guard above.
    setState(tool, RowState::working(true));
    runDetached(
        services_.pool, this,
        [planner = planner(), source = *source, tool, run = services_.runCommand,
         fileSystem = services_.fileSystem]() -> std::optional<LoginShell::Output> {
            try {
                planner.stage(source, *fileSystem);
            } catch (const std::exception&) {
                // An empty result tells the other side that staging failed and that no command was
                // run.
                return std::nullopt;
            }
            return run(planner.install(tool).script, commandTimeoutSeconds);
        },
        [this, tool](DetachedResult<std::optional<LoginShell::Output>> ran) {
            const auto output = std::move(ran).valueOr(std::nullopt);
            if (!output) {
                setState(tool, RowState::failed(L10n::tr("Could not copy the plugin files")));
                return;
            }
            finish(tool, *output, true);
        });
}

void AgentPluginModel::remove(AgentPluginTool tool) {
    // A row that is working or failed is refused too, so a removal starts only from a state that a
    // refresh has confirmed.
    if (state(tool).kind != RowState::Kind::installed) return;
    setState(tool, RowState::working(false));
    runDetached(
        services_.pool, this,
        [script = planner().remove(tool).script, run = services_.runCommand] {
            return run(script, commandTimeoutSeconds);
        },
        [this, tool](DetachedResult<LoginShell::Output> ran) {
            LoginShell::Output output;
            // If the run itself broke off there is no output to read; its error text then takes
            // the place of the command's error output.
            output.stderr = ran.error();
            finish(tool, std::move(ran).valueOr(output), false);
        });
}

void AgentPluginModel::finish(AgentPluginTool tool, const LoginShell::Output& output, bool wantInstalled) {
    // The row must lose its working state first, because refresh() skips working rows and would
    // leave it there for good.
    if (states_.erase(tool) > 0) Q_EMIT statesChanged();
    refresh([this, tool, output, wantInstalled] {
        const bool failed = output.status != 0 || output.timedOut;
        // Read after the refresh, so this is what the agent's records say, not what the command
        // claimed.
        const auto verified = state(tool).kind;
        // An operation started since then owns the row.
        if (!failed || verified == RowState::Kind::working) return;
        // A failed command whose goal is met anyway shows no failure. Example: an install times
        // out but the plugin is recorded, so wantInstalled true matches installed and the row
        // stays installed.
        if ((verified == RowState::Kind::installed) == wantInstalled) return;
        setState(tool, RowState::failed(AgentPluginPlanner::failureLine(output, tool, !wantInstalled)));
    });
}

// Reads the records of all tools on a worker and applies them in the second function. Every path
// there ends by calling `then` or handing it to refreshCopy(), so a caller such as finish() can
// rely on it.
void AgentPluginModel::refresh(std::function<void()> then) {
    runDetached(
        services_.pool, this,
        [planner = planner(), fileSystem = services_.fileSystem] {
            InstalledMap installed;
            for (const auto tool : AgentPluginTools::allCases) installed[tool] = planner.isInstalled(tool, *fileSystem);
            return installed;
        },
        [this, generation = ++refreshesStarted_, then = std::move(then)](DetachedResult<InstalledMap> checked) mutable {
            // Example: refreshes 1 and 2 overlap and 2 comes back first, setting refreshApplied_
            // to 2. When 1 arrives, 1 < 2 drops its answers, but its `then` still runs, on the
            // states that 2 applied.
            if (generation < refreshApplied_) {
                if (then) then();
                return;
            }
            refreshApplied_ = generation;
            // If the check failed as a whole the map is empty, and each tool reads as without the
            // plugin.
            const auto installed = std::move(checked).valueOr({});
            std::vector<AgentPluginTool> withPlugin;
            for (const auto tool : AgentPluginTools::allCases) {
                const auto found = installed.find(tool);
                const bool has = found != installed.end() && found->second;
                // Noted before the working check, so a tool that is busy still counts for the
                // restage below.
                if (has) withPlugin.push_back(tool);
                // The records may have been read before the running command changed them; finish()
                // settles this row later.
                if (state(tool).kind == RowState::Kind::working) continue;
                setState(tool, has ? RowState::installed() : withoutPlugin(tool));
            }
            // Set after the rows, so a listener to hasLoadedChanged already finds the loaded
            // states.
            if (!hasLoaded_) {
                hasLoaded_ = true;
                Q_EMIT hasLoadedChanged();
            }
            if (!restaged_ && !withPlugin.empty()) {
                if (const auto source = services_.source()) {
                    // Set before the worker starts, so an overlapping refresh does not start a
                    // second copy. It stays false while no source or no installed plugin is found,
                    // and a later refresh tries again.
                    restaged_ = true;
                    refreshCopy(*source, withPlugin, std::move(then));
                    return;
                }
            }
            if (then) then();
        });
}

AgentPluginModel::RowState AgentPluginModel::withoutPlugin(AgentPluginTool tool) const {
    bool detected = false;
    if (agents_) {
        const auto entry = agents_->states().find(AgentPluginTools::client(tool));
        // A client without an entry, as before the first detection, counts as not detected and so
        // leads to unavailable.
        detected = entry != agents_->states().end() && entry->second.detection.installed;
    }
    return detected ? RowState::notInstalled() : RowState::unavailable();
}

void AgentPluginModel::followDetection() {
    // Only rows a refresh has read as without the plugin; installed, working and failed rows stay.
    for (const auto tool : AgentPluginTools::allCases) {
        const auto found = states_.find(tool);
        // A tool without a row has not been checked yet; whether it has the plugin is for the
        // first refresh to say.
        if (found == states_.end()) continue;
        const auto kind = found->second.kind;
        if (kind == RowState::Kind::notInstalled || kind == RowState::Kind::unavailable)
            setState(tool, withoutPlugin(tool));
    }
}

void AgentPluginModel::refreshCopy(const fs::path& source, const std::vector<AgentPluginTool>& installed,
                                   std::function<void()> then) {
    const bool codex = std::find(installed.begin(), installed.end(), AgentPluginTool::codex) != installed.end();
    const auto plan = planner();
    runDetached(
        services_.pool, this,
        [plan, source, codex, run = services_.runCommand, fileSystem = services_.fileSystem] {
            bool changed = false;
            try {
                // stage() reports whether it changed anything, and only a change leads to the
                // Codex command below.
                changed = plan.stage(source, *fileSystem);
            } catch (const std::exception&) {
                // A failed staging is not shown on the card: the installed plugin keeps its row,
                // and only the update is left out.
                changed = false;
            }
            // The staged copy is what Codex installed from; Claude Code reads it in place.
            if (changed && codex) (void)run(plan.install(AgentPluginTool::codex).script, commandTimeoutSeconds);
        },
        [then = std::move(then)](DetachedResult<void>) {
            // Runs after a failed update as well, so the caller of refresh() is not left waiting.
            if (then) then();
        });
}

void AgentPluginModel::dismissFailure(AgentPluginTool tool) {
    if (state(tool).kind != RowState::Kind::failed) return;
    // The row keeps its failure until the refresh comes back and replaces it with what the records
    // say.
    refresh();
}

}  // namespace velmora
