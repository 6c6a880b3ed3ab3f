/*
 * Reduces the spellings of a folder to one text, with realpath resolving links and dot segments.
 */
#include "Model/ScanRootPath.hpp"

#include <cstdlib>
#include <memory>

namespace velmora::ScanRootPath {

std::string canonical(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    if (trimmed.empty()) trimmed = "/";
    // Given a null buffer, realpath allocates the result with malloc, hence the free deleter. It
    // returns null on failure, and the trimmed text is then used.
    std::unique_ptr<char, decltype(&std::free)> real(realpath(trimmed.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : trimmed;
}

std::string canonicalLocation(const std::string& location) {
    std::string result = canonical(location);
    const bool folder = location.size() > 1 && location.back() == '/';
    if (folder && result != "/") result += '/';
    return result;
}

}  // namespace velmora::ScanRootPath
