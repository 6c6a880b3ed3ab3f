/*
 * Decides whether the desktop application may be launched and starts it detached through setsid.
 * openHidden finds this program's own folder and passes it to openHiddenFrom, which does the
 * launch. mayLaunch is a separate test that openHidden does not make, so a caller has to ask it
 * first.
 */
#include "Bridge/AppLauncher.hpp"

#include <climits>
#include <cstdlib>
#include <exception>
#include <system_error>

#include "Platform/ChildProcess.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora::AppLauncher {

namespace fs = std::filesystem;

namespace {

// setsid --fork returns as soon as it has forked; this bounds a stuck one.
constexpr auto setsidTimeout = std::chrono::seconds(10);

}  // namespace

bool openHidden(const std::string& /*bundleId*/) {
    const auto own = ownExecutable();
    if (!own) return false;
    return openHiddenFrom(fs::path(*own).parent_path());
}

bool openHiddenFrom(const fs::path& folder) {
    const std::string app = (folder / "Velmora").string();
    if (!folder.is_absolute() || !ChildProcess::isExecutableFile(app)) return false;
    ChildProcess::Request request;
    request.executable = "/usr/bin/setsid";
    request.args = {"--fork", app, "--mcp-bridge"};
    request.environment = ChildProcess::currentEnvironment();
    request.workingDirectory = HomeFolder::path();
    request.standardInput = ChildProcess::Input::null;
    request.standardOutput = ChildProcess::Output::discard;
    request.standardError = ChildProcess::Output::discard;
    try {
        ChildProcess child(request);
        if (!child.waitForExit(setsidTimeout)) {
            ChildProcess::stop(child, std::chrono::seconds(1));
            return false;
        }
        // With --fork, setsid exits once it has forked, so status 0 does not show that the
        // application came up; a caller learns that by connecting to the bridge socket.
        return child.reap() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<std::string> ownExecutable() {
    char buffer[PATH_MAX];
    if (!::realpath("/proc/self/exe", buffer)) return std::nullopt;
    return std::string(buffer);
}

bool isInBuildFolder(const std::string& executablePath) {
    if (executablePath.find("/.build/") != std::string::npos) return true;
    std::error_code error;
    for (fs::path folder = fs::path(executablePath).parent_path(); !folder.empty();
         folder = folder.parent_path()) {
        if (fs::exists(fs::symlink_status(folder / "CMakeCache.txt", error))) return true;
        // The root is its own parent, so without this stop the loop would never end; a relative
        // path ends at the empty folder instead.
        if (folder == folder.root_path()) break;
    }
    return false;
}

bool mayLaunch(const std::optional<std::string>& setting, const std::optional<std::string>& executablePath) {
    // Tested before "1", so that setting cannot force a launch when the program's path is unknown.
    // A value other than "0" and "1" acts like an unset variable.
    if (setting == "0" || !executablePath || !fs::path(*executablePath).is_absolute()) return false;
    if (setting == "1") return true;
    return !isInBuildFolder(*executablePath);
}

}  // namespace velmora::AppLauncher
