// A fixture world for the coding-agent detectors: a home folder and a
// temporary folder inside one test folder, a fixed clock, and probes that
// the test scripts (running tools, open files, live process ids).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/DetectorBase/DevCacheLocation.hpp"
#include "TestSupport.hpp"

namespace velmora::agenttest {

namespace fs = std::filesystem;
using Time = std::chrono::system_clock::time_point;

inline constexpr int64_t kDay = 86'400;
inline constexpr int64_t kHour = 3'600;

// Sets the entry's modification time (not following a link).
inline void setModified(const fs::path& path, Time when) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    const timespec stamp{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    const timespec times[2] = {stamp, stamp};
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

struct World {
    test::TempDir root;
    fs::path home = root / "home";
    fs::path tmp = root / "tmp";
    // Whole seconds, so that file times set from it compare exactly.
    Time now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    std::map<std::string, std::string> variables;
    std::set<std::string> running;  // matcher names that run: "codex", "cursor", "vsCode"
    std::optional<std::vector<OpenPathUse>> openFiles = std::vector<OpenPathUse>{};
    std::set<int32_t> alive;
    // The tables of where tools keep their folders: the macOS one for the
    // cases written against macOS paths, the system's for the Linux ones.
    const PlatformPathRules* rules = &PlatformPathRules::macOS();

    World() {
        fs::create_directories(home);
        fs::create_directories(tmp);
    }

    uint32_t uid() const { return static_cast<uint32_t>(getuid()); }
    fs::path claudeTemp() const { return tmp / ("claude-" + std::to_string(uid())); }

    // A file `secondsAgo` old, created with its folders.
    fs::path file(const fs::path& path, int64_t secondsAgo, const std::string& contents = "x") const {
        test::writeFile(path, contents.empty() ? std::string() : contents);
        setModified(path, now - std::chrono::seconds(secondsAgo));
        return path;
    }
    fs::path folder(const fs::path& path, int64_t secondsAgo) const {
        fs::create_directories(path);
        setModified(path, now - std::chrono::seconds(secondsAgo));
        return path;
    }

    DetectorEnvironment env() const {
        DetectorEnvironment e(home.string(), variables, now, tmp.string(), uid());
        const auto runs = running;
        e.isRunning = [runs](const ProcessMatcher& m) {
            return (runs.contains("codex") && m == ProcessMatcher::codex()) ||
                   (runs.contains("cursor") && m == ProcessMatcher::cursor()) ||
                   (runs.contains("vsCode") && m == ProcessMatcher::vsCode());
        };
        const auto uses = openFiles;
        e.openFiles = [uses] { return uses; };
        const auto live = alive;
        e.isProcessAlive = [live](int32_t pid) { return live.contains(pid); };
        e.pathRules = rules;
        return e;
    }
};

inline std::vector<std::string> memberPaths(const DevCacheLocation& row) {
    std::vector<std::string> paths;
    for (const auto& member : row.members) paths.push_back(member.path);
    return paths;
}

inline const DevCacheLocation* rowAt(const std::vector<DevCacheLocation>& rows, const fs::path& path) {
    for (const auto& row : rows) {
        if (row.path == path.string()) return &row;
    }
    return nullptr;
}

inline int64_t memberSum(const DevCacheLocation& row) {
    int64_t total = 0;
    for (const auto& member : row.members) total += member.sizeBytes;
    return total;
}

}  // namespace velmora::agenttest
