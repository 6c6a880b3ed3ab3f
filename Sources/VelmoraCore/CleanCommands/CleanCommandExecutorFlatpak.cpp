// Uninstalling one application from the user's Flatpak installation with
// `flatpak uninstall --user --noninteractive <id>`, only after the user's
// installation was found to deploy that id from the plan item's very folder
// and no instance of it runs, and confirmed afterwards. There is no Undo.
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "CleanCommands/CleanCommandExecutor.hpp"
#include "Model/FlatpakUninstall.hpp"
#include "Model/L10n.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/FlatpakCommand.hpp"
#include "Platform/SystemProcessRunner.hpp"

namespace velmora {

namespace {

using Error = CleanCommandExecutorError;

// realpath() allocates its result with malloc when given a null buffer, hence the deleter that
// calls free. A path that does not exist gives nullopt.
std::optional<std::string> resolved(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

// lstat() does not follow a link in the last component, so a symbolic link to a folder is refused.
bool isRealFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The deployment lies inside the folder, both with their links resolved.
bool deploysFrom(const std::optional<std::string>& deployment, const std::string& folder) {
    if (!deployment) return false;
    const auto real = resolved(*deployment);
    const auto realFolder = resolved(folder);
    // The added slash makes this a match on whole path components: a deployment in
    // /apps/org.a.Bc/x does not count as lying in /apps/org.a.B.
    return real && realFolder && real->starts_with(*realFolder + "/");
}

}  // namespace

// Ties three things together before anything runs: the id in the arguments, the folder of the plan
// item, and what Flatpak itself reports as deployed. Each check that fails throws
// preconditionFailed, so the uninstall has not started at that point.
CleanCommandResult CleanCommandExecutor::runFlatpakUninstall(const std::string& executable,
                                                             const std::vector<std::string>& args,
                                                             const std::string& url) {
    const auto id = FlatpakUninstall::appId(args);
    if (!id) throw Error::preconditionFailed(fmt::format("Refused to run flatpak {}", fmt::join(args, " ")));
    ReclaimPlanItem item;
    item.path = url;
    const std::string folder = item.filePath().value_or("");

    // Built on first use and kept for later calls, unless setFlatpakInstallations() has supplied
    // one.
    if (!flatpak_) flatpak_ = FlatpakInstallations::forHome(locator_.home);
    const auto app = flatpak_->app(folder);
    // The lookup must return this very folder and this very id; otherwise the command would
    // uninstall something other than the item shown in the plan.
    if (!app || app->folder != folder || app->id != *id) {
        throw Error::preconditionFailed(
            fmt::format("Refused to uninstall {}: {} is not its folder in your Flatpak apps", *id, folder));
    }
    if (!app->user) {
        throw Error::preconditionFailed(
            fmt::format("{} is installed for every user: only an administrator can remove it", *id));
    }
    const std::string gone = fmt::format("{} is no longer installed at {}", *id, folder);
    // Has to be checked apart from deploysFrom(), which resolves links on both sides and would
    // therefore accept a link standing in for the folder.
    if (!isRealFolder(folder)) throw Error::preconditionFailed(gone);
    const FlatpakCommand flatpak(locator_, std::make_shared<const SystemProcessRunner>());
    if (!deploysFrom(flatpak.userDeployment(*id), folder)) throw Error::preconditionFailed(gone);
    const auto running = flatpak.runningApps();
    // No answer is kept apart from an empty set: an empty set means nothing runs and lets the
    // removal go on, no answer stops it.
    if (!running) {
        throw Error::preconditionFailed(
            fmt::format("Could not tell whether {} is running; it was not removed", *id));
    }
    if (running->contains(*id)) throw Error::preconditionFailed(L10n::tr("Quit {} first.", *id));

    ProcessEnvironment environment = ChildProcess::currentEnvironment();
    environment["PATH"] = locator_.environmentPATH(executable);
    // toolOutcome() throws on a non-zero status, so the check below is reached only after the tool
    // reported success.
    auto result = toolOutcome(std::string(FlatpakCommand::toolName),
                              run(executable, args, environment, shellTimeout_, toolWorkingFolder()));
    // Exit status 0 is not taken as proof. Once the folder is gone it no longer resolves,
    // deploysFrom() gives false and the removal counts as done.
    if (deploysFrom(flatpak.userDeployment(*id), folder)) {
        throw Error::notRemoved(fmt::format("flatpak uninstall finished but {} is still installed", *id));
    }
    return result;
}

}  // namespace velmora
