// Starting the desktop application hidden for the bridge. The application is
// installed as "Velmora" in the folder of velmora-mcp itself (as the real
// path of /proc/self/exe names it, never a relative folder) and starts
// without a window with "--mcp-bridge". It is started through
// "/usr/bin/setsid --fork" in a session of its own, with the home folder as
// its working folder (never the client's), the inherited environment and
// null standard streams, so it outlives this process.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace velmora {

namespace AppLauncher {

// Opens the application hidden; true when setsid exited with status 0.
// Without an application beside this program: false, and no child starts.
// `bundleId` names the application; on Linux the file beside us is it.
bool openHidden(const std::string& bundleId);

// The same from a given folder (the folder of this program in openHidden).
bool openHiddenFrom(const std::filesystem::path& folder);

// The real path of this program, or none when it cannot be resolved.
std::optional<std::string> ownExecutable();

// Whether a program at this path runs from a build folder: the path holds
// "/.build/" or one of its folders holds a CMakeCache.txt.
bool isInBuildFolder(const std::string& executablePath);

// Whether velmora-mcp may launch the application: the setting of
// VELMORA_MCP_LAUNCH_APP ("0" never, "1" always, else not from a build
// folder) and this program's real path (none: never).
bool mayLaunch(const std::optional<std::string>& setting, const std::optional<std::string>& executablePath);

}  // namespace AppLauncher

}  // namespace velmora
