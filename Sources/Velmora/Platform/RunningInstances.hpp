// The running processes of a desktop application and when each started, on
// the boot clock (seconds since boot, suspend included), so that the time of
// a configuration edit can be compared with them. The system's reads /proc:
// a process counts when its resolved executable is the program; a process
// whose executable cannot be read (another user's) does not. Tests give fakes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora {

class RunningInstances {
public:
    virtual ~RunningInstances() = default;

    // The start times of the processes now running `program` (a resolved path).
    virtual std::vector<double> startTimes(const std::filesystem::path& program) const = 0;

    // The program a desktop file starts: the first word of its Exec value,
    // looked up on `searchPath` when it names no folder, links resolved. None
    // for an entry without a usable Exec, a program not found, or one that
    // only starts others (a Flatpak's "flatpak run …", whose processes are
    // not the application's own).
    static std::optional<std::filesystem::path> program(const std::filesystem::path& desktopFile,
                                                        std::string_view searchPath);

    // Now on the boot clock.
    static double bootClockNow();

    static std::shared_ptr<const RunningInstances> system();
};

}  // namespace velmora
