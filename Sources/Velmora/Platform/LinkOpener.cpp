/*
 * Walks the PATH folder by folder for xdg-open, then runs it with the link as a single argument
 * and judges the outcome by how the run ended. When the walk finds nothing, no child is started.
 */
#include "Platform/LinkOpener.hpp"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "Platform/CapturedRun.hpp"
#include "Platform/ChildProcess.hpp"

namespace velmora::LinkOpener {

namespace {

// The first executable xdg-open of the PATH's absolute folders.
std::optional<std::string> opener() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // After the last entry the rest becomes empty, which ends the loop: "/a:/b" gives "/a",
        // then "/b".
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty or relative entry would make the result depend on the current folder.
        if (folder.empty() || folder.front() != '/') continue;
        std::string candidate = std::string(folder) + "/xdg-open";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

}  // namespace

bool open(const std::string& url, double timeout) {
    const auto program = opener();
    if (!program) return false;
    const auto output = runCaptured({*program, {url}, ChildProcess::currentEnvironment(), std::nullopt}, timeout);
    if (!output) return false;
    return output->timedOut || output->status == 0;
}

}  // namespace velmora::LinkOpener
