/*
 * Takes the snapshot in two passes: it first collects the numeric folder names of /proc, then
 * reads the name and executable link of each. Processes may end between the passes, so both reads
 * give an empty string on failure instead of stopping the scan.
 */
#include "DevCaches/DetectorBase/RunningProcesses.hpp"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "Platform/TextDecoding.hpp"

namespace velmora {

namespace {

constexpr size_t kMaxProcesses = 8192;

std::string executablePath(const std::string& base) {
    char buffer[4096];
    const ssize_t n = readlink((base + "/exe").c_str(), buffer, sizeof buffer);
    // readlink adds no terminator and cuts silently, so a result that fills the buffer counts as
    // cut off and is dropped.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return {};
    return std::string(buffer, static_cast<size_t>(n));
}

std::string processName(const std::string& base) {
    std::ifstream comm(base + "/comm");
    std::string name;
    std::getline(comm, name);
    if (name.size() > 255) name.resize(255);
    return name;
}

}  // namespace

RunningProcesses::RunningProcesses() {
    DIR* dir = opendir("/proc");
    if (dir == nullptr) return;
    std::vector<long> ids;
    while (const dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Only names that are a positive number to the last character are processes; "self" or
        // "12a" is skipped.
        if (end == entry->d_name || *end != '\0' || pid <= 0) continue;
        ids.push_back(pid);
        if (ids.size() >= kMaxProcesses) break;
    }
    closedir(dir);
    for (const long pid : ids) {
        const std::string base = "/proc/" + std::to_string(pid);
        std::string path = decodeUTF8Replacing(executablePath(base));
        std::string name = decodeUTF8Replacing(processName(base));
        // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is used.
        if (name.empty()) name = path.substr(path.rfind('/') + 1);
        if (name.empty() && path.empty()) continue;
        entries_.push_back({std::move(name), std::move(path)});
    }
}

bool RunningProcesses::matches(const ProcessMatcher& matcher) const {
    if (entries_.empty()) return true;
    for (const auto& entry : entries_) {
        if (matcher.matches(entry.name, entry.path)) return true;
    }
    return false;
}

}  // namespace velmora
