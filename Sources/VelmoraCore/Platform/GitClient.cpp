#include "Platform/GitClient.hpp"

namespace velmora {

std::optional<std::string> GitClient::locate(const UnusedFileSystem& fs) {
    for (const char* path : {"/usr/bin/git", "/opt/homebrew/bin/git", "/usr/local/bin/git"}) {
        if (fs.fileExists(path)) return std::string(path);
    }
    return std::nullopt;
}

namespace GitCommand {

std::string quote(const std::string& argument) {
    bool bare = !argument.empty();
    for (unsigned char c : argument) {
        bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    std::string_view("-_./:@+=,").find(static_cast<char>(c)) != std::string_view::npos;
        if (!safe) {
            bare = false;
            break;
        }
    }
    if (bare) return argument;
    std::string quoted = "'";
    for (char c : argument) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted.push_back(c);
        }
    }
    return quoted + "'";
}

std::string display(const std::string& executable, const std::vector<std::string>& args) {
    std::string line =
        executable.substr(executable.rfind('/') == std::string::npos ? 0 : executable.rfind('/') + 1);
    for (const auto& arg : args) line += " " + quote(arg);
    return line;
}

}  // namespace GitCommand

}  // namespace velmora
