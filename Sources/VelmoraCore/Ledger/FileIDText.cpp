/*
 * Reads an entry's device and inode numbers with lstat, so a symbolic link is identified as itself
 * and not as its target.
 */
#include "Ledger/FileIDText.hpp"

#include <sys/stat.h>

#include <fmt/format.h>

namespace velmora {

std::optional<std::string> fileIDText(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::lstat(path.c_str(), &status) != 0) return std::nullopt;
    return fmt::format("{}:{}", static_cast<unsigned long long>(status.st_dev),
                       static_cast<unsigned long long>(status.st_ino));
}

}  // namespace velmora
