// Running processes from /proc: the resolved /proc/<pid>/exe, and the start
// time, field 22 of /proc/<pid>/stat in clock ticks since boot.
#include "Platform/RunningInstances.hpp"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "Platform/DesktopEntryLauncher.hpp"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Copies the stream to its end instead of asking for the size first, because files in /proc report
// a size of zero. An empty file gives an empty string, not none.
std::optional<std::string> readText(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Seconds since boot at which the process started; none when its stat cannot be read.
std::optional<double> startOf(const fs::path& processFolder) {
    const auto stat = readText(processFolder / "stat");
    if (!stat) return std::nullopt;
    // The command name (field 2) may hold blanks and parentheses: the fields
    // after it start at the last ')'; field 22 is the 20th of those.
    const auto close = stat->rfind(')');
    if (close == std::string::npos) return std::nullopt;
    // What follows the last ')' begins with field 3: for "42 (a) b) S 1 …" the first word read is
    // "S".
    std::istringstream fields(stat->substr(close + 1));
    std::string field;
    // The index follows the field numbers of stat, and each pass overwrites the word, so field 22
    // is left at the end. A shorter line gives none.
    for (int index = 3; index <= 22; ++index) {
        if (!(fields >> field)) return std::nullopt;
    }
    try {
        const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
        // With 100 ticks per second, 12345 becomes 123.45 seconds. A field that is not a number
        // makes stoull throw, which ends as none.
        return static_cast<double>(std::stoull(field)) /
               static_cast<double>(ticksPerSecond > 0 ? ticksPerSecond : 100);
    } catch (...) {
        return std::nullopt;
    }
}

// Holds no state: each call walks /proc afresh, so one shared object can serve all callers.
class ProcInstances final : public RunningInstances {
public:
    std::vector<double> startTimes(const fs::path& program) const override {
        std::vector<double> times;
        std::error_code error;
        // The error code keeps the walk from throwing. If /proc cannot be opened the list is
        // empty, and a failure midway keeps the times found so far.
        for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            // Process folders have names made of digits alone. Without this test "self" would
            // count the calling process a second time.
            if (name.empty() ||
                !std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); }))
                continue;
            std::error_code readError;
            const fs::path executable = fs::read_symlink(it->path() / "exe", readError);
            // An exact comparison of paths, so the caller has to pass a path with its links
            // resolved, as program() returns it.
            if (readError || executable != program) continue;
            // A process can exit between the reading of its link and of its stat; it is then left
            // out.
            if (const auto start = startOf(it->path())) times.push_back(*start);
        }
        return times;
    }
};

}  // namespace

std::optional<fs::path> RunningInstances::program(const fs::path& desktopFile, std::string_view searchPath) {
    const auto text = readText(desktopFile);
    if (!text) return std::nullopt;
    const auto exec = DesktopEntryLauncher::execValue(*text);
    if (!exec) return std::nullopt;
    const auto words = DesktopEntryLauncher::words(*exec);
    if (!words || words->empty() || words->front().empty()) return std::nullopt;
    const fs::path first = words->front();
    // Compares the last component, so both "flatpak" and "/usr/bin/flatpak" are turned away.
    if (first.filename() == "flatpak") return std::nullopt;
    std::error_code error;
    // A word with a folder in it is never looked up on the search path: "/opt/a/run" is resolved
    // directly, "bin/run" gives none.
    if (first.has_parent_path()) {
        if (!first.is_absolute()) return std::nullopt;
        const fs::path resolved = fs::canonical(first, error);
        return error ? std::nullopt : std::optional<fs::path>(resolved);
    }
    std::string_view rest = searchPath;
    while (true) {
        const auto colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (!folder.empty()) {
            const fs::path candidate = fs::path(folder) / first;
            // The regular-file test is needed because a folder can pass X_OK as well.
            if (fs::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) {
                const fs::path resolved = fs::canonical(candidate, error);
                if (!error) return resolved;
            }
        }
        // Checked after the folder was tried, so that the last entry, which has no colon behind
        // it, still gets its turn.
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

double RunningInstances::bootClockNow() {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::shared_ptr<const RunningInstances> RunningInstances::system() {
    static const auto instances = std::make_shared<const ProcInstances>();
    return instances;
}

}  // namespace velmora
