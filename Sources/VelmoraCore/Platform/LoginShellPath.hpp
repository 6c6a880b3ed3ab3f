// The folders of the user's login-shell PATH, captured once per process by
// running the login shell (so the profile files run) and caching its answer,
// also an empty one after a failure or a time-out.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class LoginShellPath {
public:
    static constexpr std::string_view marker = "__VELMORA_PATH__";

    // Runs a command line in a login shell and returns its trimmed standard
    // output; empty after a failure or a time-out.
    using ShellRun = std::function<std::string(const std::string& commandLine, double timeoutSeconds)>;

    explicit LoginShellPath(ShellRun run, double timeoutSeconds = 5.0);

    // The instance of this process, over the user's login shell.
    static LoginShellPath& shared();

    // The captured folders; the first call runs the shell while holding the
    // lock, so concurrent callers wait for the same answer.
    std::vector<std::string> directories();

    // The absolute entries of the PATH line after the last marker.
    static std::vector<std::string> parse(std::string_view output, std::string_view marker);

private:
    ShellRun run_;
    double timeout_;
    std::mutex lock_;
    std::optional<std::vector<std::string>> cached_;
};

}  // namespace velmora
