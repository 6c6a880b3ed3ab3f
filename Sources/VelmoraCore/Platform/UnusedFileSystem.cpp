/*
 * Default answers for file systems that don't supply their own: the limited read loads the whole
 * file through the protected read and then checks its size, and paths are resolved by realpath.
 */
#include "Platform/UnusedFileSystem.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace velmora {

std::string UnusedFileSystem::readData(const std::string& path, std::size_t limit) const {
    std::string bytes = readData(path);
    // A file of exactly `limit` bytes still passes.
    if (bytes.size() > limit) {
        throw std::filesystem::filesystem_error("read", path,
                                                std::error_code(EFBIG, std::generic_category()));
    }
    return bytes;
}

std::string UnusedFileSystem::readData(const std::string& path) const {
    throw std::filesystem::filesystem_error("read", path, std::error_code(ENOTSUP, std::generic_category()));
}

std::optional<std::string> UnusedFileSystem::resolvedPath(const std::string& path) const {
    char resolved[PATH_MAX];
    // realpath fails when a component does not exist, so a missing path gives nothing.
    if (realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
    return std::string(resolved);
}

}  // namespace velmora
