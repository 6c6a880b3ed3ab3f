#include "Platform/GitCommand.hpp"

#include <string_view>

namespace velmora::GitCommand {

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
    const auto slash = executable.rfind('/');
    std::string line = slash == std::string::npos ? executable : executable.substr(slash + 1);
    for (const auto& arg : args) line += " " + quote(arg);
    return line;
}

}  // namespace velmora::GitCommand
