/*
 * Asks the login shell once for its PATH and keeps the absolute folders found. The command prints
 * a marker before the value, and parse() uses it to skip whatever the profile files printed.
 */
#include "Platform/LoginShellPath.hpp"

#include "Platform/LoginShell.hpp"
#include "Platform/SplitNonEmpty.hpp"

namespace velmora {

LoginShellPath::LoginShellPath(ShellRun run, double timeoutSeconds)
    : run_(std::move(run)), timeout_(timeoutSeconds) {}

LoginShellPath& LoginShellPath::shared() {
    static LoginShellPath instance([](const std::string& commandLine, double timeout) {
        const auto output = LoginShell::run(commandLine, timeout, LoginShell::userShell());
        // Partial output of a timed-out shell is discarded, which parses to no folders.
        return output.timedOut ? std::string() : output.stdout;
    });
    return instance;
}

std::vector<std::string> LoginShellPath::directories() {
    // Held while the shell runs, so simultaneous first callers wait for one result. An empty
    // result is cached too.
    std::lock_guard guard(lock_);
    if (!cached_) {
        const std::string command = "printf '%s' \"" + std::string(marker) + "$PATH\"";
        cached_ = parse(run_ ? run_(command, timeout_) : std::string(), marker);
    }
    return *cached_;
}

std::vector<std::string> LoginShellPath::parse(std::string_view output, std::string_view marker) {
    // The last marker counts. After it, "/a:b:/c" gives "/a" and "/c"; later lines are ignored.
    const auto at = output.rfind(marker);
    if (at == std::string_view::npos) return {};
    const auto lines = splitNonEmpty(output.substr(at + marker.size()), '\n');
    const std::string_view line = lines.empty() ? std::string_view() : lines.front();
    std::vector<std::string> folders;
    for (const auto entry : splitNonEmpty(line, ':')) {
        if (entry.starts_with('/')) folders.emplace_back(entry);
    }
    return folders;
}

}  // namespace velmora
