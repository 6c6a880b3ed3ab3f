#include "Platform/GitClient.hpp"

namespace velmora {

std::optional<std::string> GitClient::locate(const UnusedFileSystem& fs) {
    for (const char* path : {"/usr/bin/git", "/opt/homebrew/bin/git", "/usr/local/bin/git"}) {
        if (fs.fileExists(path)) return std::string(path);
    }
    return std::nullopt;
}

}  // namespace velmora
