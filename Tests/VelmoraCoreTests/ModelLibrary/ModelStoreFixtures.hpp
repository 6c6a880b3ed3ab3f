// Fixture helpers for the model-store tests: environments with a fixed clock
// and an injected tool locator, executables, sparse files and sizes.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/DetectorBase/DevCacheLocation.hpp"
#include "Platform/ToolLocator.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

inline const std::chrono::system_clock::time_point kNow =
    std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));

// A locator that searches only `folders` and accepts only executables that
// lie below `root`: the machine's own tools never take part.
inline ToolLocator fixtureLocator(const std::string& root, std::vector<std::string> folders) {
    return ToolLocator(
        root, [folders] { return folders; },
        [root](const std::string& path) {
            return path.starts_with(root + "/") && ToolLocator::isExecutableFile(path);
        },
        ToolLocator::defaultListDirectory);
}

inline DetectorEnvironment fixtureEnvironment(const std::string& home,
                                              std::map<std::string, std::string> variables = {},
                                              std::vector<std::string> toolFolders = {}) {
    DetectorEnvironment env(home, std::move(variables), kNow, "/tmp", 501);
    env.useToolLocator(fixtureLocator(home, std::move(toolFolders)));
    return env;
}

inline void makeExecutable(const std::filesystem::path& path) {
    writeFile(path, "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// A file of `size` bytes with no block allocated: the detectors then measure
// its length.
inline void sparseFile(const std::filesystem::path& path, int64_t size) {
    writeFile(path, "");
    std::filesystem::resize_file(path, static_cast<uintmax_t>(size));
}

// Allocated bytes of a file, else its length: what the detectors measure.
inline int64_t measured(const std::filesystem::path& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return 0;
    if (st.st_blocks > 0) return static_cast<int64_t>(st.st_blocks) * 512;
    return static_cast<int64_t>(st.st_size);
}

inline void setModified(const std::filesystem::path& path, std::chrono::system_clock::time_point when) {
    const auto since = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
    struct timespec times[2] = {{since, 0}, {since, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

inline const DevCacheLocation* findRow(const std::vector<DevCacheLocation>& rows, const std::string& path) {
    for (const auto& row : rows) {
        if (row.path == path) return &row;
    }
    return nullptr;
}

inline std::vector<std::string> labels(const std::vector<DevCacheLocation>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.label.value_or(""));
    return out;
}

}  // namespace velmora::test
