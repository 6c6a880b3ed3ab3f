/*
 * Lists which processes use which paths by walking /proc, and narrows such a list to one folder. A
 * snapshot takes each process's working folder and open descriptors from their links, and an entry
 * that cannot be read is skipped rather than failing the whole walk. Processes come and go during
 * the walk, so the result is not one consistent moment.
 */
#include "Platform/OpenFileReading.hpp"

#include "Platform/PathWithin.hpp"
#include "Platform/TextDecoding.hpp"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <optional>
#include <set>

namespace velmora {

namespace {

bool isNumber(const char* text) {
    if (*text == '\0') return false;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9') return false;
    }
    return true;
}

std::optional<std::string> readLink(const std::string& path) {
    char buffer[4096];
    ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
    // A link that fills the buffer may have been cut short, so it is dropped rather than reported
    // as a wrong path.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return std::nullopt;
    std::string target(buffer, static_cast<size_t>(n));
    // Sockets, pipes and anonymous descriptors have no path.
    if (target.empty() || target[0] != '/') return std::nullopt;
    return target;
}

std::vector<std::string> names(const std::string& folder) {
    std::vector<std::string> result;
    DIR* dir = opendir(folder.c_str());
    // A folder that cannot be opened, as when its process has just ended, gives an empty list.
    if (dir == nullptr) return result;
    while (dirent* entry = readdir(dir)) {
        if (isNumber(entry->d_name)) result.emplace_back(entry->d_name);
    }
    closedir(dir);
    return result;
}

}  // namespace

std::vector<OpenPathUse> uses(const std::vector<OpenPathUse>& all, const std::string& inside) {
    std::vector<OpenPathUse> found;
    std::set<int32_t> seen;
    for (const auto& use : all) {
        // The id is marked as seen only after the path matches, so an earlier use elsewhere does
        // not hide the process.
        if (PathWithin::atOrInside(use.path, inside) && seen.insert(use.pid).second) found.push_back(use);
    }
    return found;
}

std::vector<OpenPathUse> SystemOpenFileReader::snapshot() const {
    std::vector<OpenPathUse> result;
    for (const auto& pidText : names("/proc")) {
        const std::string base = "/proc/" + pidText;
        int32_t pid = 0;
        const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
        // An id too large for int32_t is skipped here, as from_chars reports it as an error.
        if (error != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) continue;
        std::string name;
        std::ifstream comm(base + "/comm");
        if (!std::getline(comm, name) || name.empty())
            name = "pid " + pidText;
        else
            name = decodeUTF8Replacing(name);
        // A working folder holds a folder in use as much as an open file does.
        if (auto cwd = readLink(base + "/cwd")) result.push_back({pid, name, *cwd});
        auto fds = names(base + "/fd");
        // Shorter names first puts digit texts in number order: "9" comes before "10".
        std::sort(fds.begin(), fds.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        for (const auto& fd : fds) {
            if (auto target = readLink(base + "/fd/" + fd)) result.push_back({pid, name, *target});
        }
    }
    return result;
}

bool SystemOpenFileReader::isProcessAlive(int32_t pid) const {
    if (pid <= 0) return false;
    // Signal 0 sends nothing and only checks; EPERM means the process exists but may not be
    // signalled. Ids of zero or below would address process groups, hence the test above.
    return kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace velmora
