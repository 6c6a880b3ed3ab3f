/*
 * Decides whether a docker command may run and returns the argument list to run in its place, or
 * throws. checkedArgs sends a list that starts with "-H" through the pinned path and hands the
 * rest to checkedUnpinned. The pinned path compares the prune with a fixed set, identifies the
 * socket and asks the engine behind it for its version. The unpinned path takes a model removal on
 * its form alone, but has docker resolve image references and compares the ids with the one in the
 * item's URL. Form checks come first, so a malformed command is refused before docker is started.
 */
#include "Docker/DockerHostGuard.hpp"

#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "Docker/DockerEngineProbe.hpp"
#include "Docker/DockerRows.hpp"
#include "Docker/DockerSocketIdentity.hpp"
#include "Docker/DockerText.hpp"
#include "Model/DevCacheRecord.hpp"

namespace velmora {

namespace {

bool isASCIIAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || DockerText::isDigit(c);
}

bool isLowerHex(char c) {
    return DockerText::isDigit(c) || (c >= 'a' && c <= 'f');
}

bool isHex(char c) {
    return isLowerHex(c) || (c >= 'A' && c <= 'F');
}

// Accepts exactly 71 characters: the 7 of "sha256:" and 64 lowercase hex digits. A shortened or
// uppercase digest is refused here.
bool isDigestRef(std::string_view ref) {
    constexpr std::string_view prefix = "sha256:";
    if (!ref.starts_with(prefix) || ref.size() != prefix.size() + 64) return false;
    for (char c : ref.substr(prefix.size())) {
        if (!isLowerHex(c)) return false;
    }
    return true;
}

// Any C0 or C1 control character, or DEL.
bool hasControlCharacter(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // In UTF-8 the C1 controls U+0080 to U+009F are the byte 0xC2 followed by 0x80 to 0x9F, so
        // U+0085 arrives as C2 85. Testing single bytes above 0x7F instead would reject ordinary
        // non-ASCII letters.
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

// Joins with plain spaces and no quoting, so the result suits error messages and is not a command
// line to run.
std::string displayOf(const std::vector<std::string>& args) {
    std::string display = "docker";
    for (const auto& arg : args) display += " " + arg;
    return display;
}

}  // namespace

// Keeps the address of `rules`, not a copy, so that object must outlive the guard and copies of
// the guard.
DockerHostGuard::DockerHostGuard(std::string home, DockerRun run, double versionTimeout,
                                 double inspectTimeout, const PlatformPathRules& rules)
    : home_(std::move(home)),
      run_(std::move(run)),
      versionTimeout_(versionTimeout),
      inspectTimeout_(inspectTimeout),
      rules_(&rules) {}

// Built once, on first use, by asking the prune kinds for their arguments at several API versions,
// with and without buildx; the set merges repeats. The versions have to cover each threshold in
// DockerPruneKind::args: "1.41" gives the volume prune without "-a" and "1.42" the one with it. A
// new threshold there needs a version here, or checkedArgs refuses the new list.
const std::set<std::vector<std::string>>& DockerHostGuard::allowedPinnedArgs() {
    static const std::set<std::vector<std::string>> allowed = [] {
        std::set<std::vector<std::string>> lists{DockerRows::fallbackArgs()};
        for (auto kind : DockerPruneKind::allCases()) {
            for (const char* api : {"1.25", "1.39", "1.41", "1.42"}) {
                for (bool buildx : {false, true}) {
                    if (auto args = kind.args(api, buildx)) lists.insert(*args);
                }
            }
        }
        return lists;
    }();
    return allowed;
}

bool DockerHostGuard::isReference(std::string_view text) {
    if (text.empty() || !isASCIIAlnum(text.front())) return false;
    for (char c : text) {
        if (!isASCIIAlnum(c) && std::string_view("._-/:@").find(c) == std::string_view::npos) return false;
    }
    // The last colon splits off the tag, and a slash after it means it was a registry port:
    // "localhost:5000/app" leaves "5000/app" and is refused, while "localhost:5000/app:1.2" leaves
    // "1.2" and passes. A digest reference such as "app@sha256:..." passes too, its hex part
    // counting as the tag.
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) return false;
    const auto tag = text.substr(colon + 1);
    return !tag.empty() && tag.find('/') == std::string_view::npos && tag.size() <= 128;
}

std::vector<std::string> DockerHostGuard::checkedArgs(const std::string& executable,
                                                      const std::vector<std::string>& args,
                                                      const std::string& url) const {
    if (args.empty() || args.front() != "-H") return checkedUnpinned(executable, args, url);
    const std::string display = displayOf(args);
    if (args.size() < 2 || !args[1].starts_with("unix://")) {
        throw CleanCommandExecutorError::forbiddenDockerCommand(display);
    }
    // Whatever follows the host must equal one of the allowed lists as a whole, so an added,
    // missing or reordered argument is refused.
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    if (!allowedPinnedArgs().contains(rest)) throw CleanCommandExecutorError::forbiddenDockerCommand(display);

    std::string socket = args[1].substr(7);
    const auto identity = DockerSocketIdentity::identify(socket, home_, *rules_);
    if (identity.kind == DockerSocketIdentity::Kind::elsewhere) {
        throw CleanCommandExecutorError::preconditionFailed(changedMessage);
    }
    if (identity.kind == DockerSocketIdentity::Kind::missing) {
        throw CleanCommandExecutorError::preconditionFailed(notRunningMessage);
    }
    // The real path is pinned so that docker opens the socket just identified instead of following
    // a link again. When it is longer than a socket address holds, the shorter path given by the
    // caller stays.
    if (identity.resolved.size() <= maxSocketPathBytes) socket = identity.resolved;
    const std::string pinned = "unix://" + socket;

    // The version request goes to the same pinned host as the prune, so the answer describes the
    // engine that the prune will reach.
    auto output = run_(executable, {"-H", pinned, "version", "--format", "{{json .}}"}, versionTimeout_);
    if (!output) throw CleanCommandExecutorError::shellLaunchFailed("docker could not start.");
    if (output->timedOut) throw CleanCommandExecutorError::preconditionFailed(notRunningMessage);
    // The output is read before the exit status counts: a readable version is used even after a
    // non-zero exit. Without one, a failed exit is reported as Docker not running and a clean exit
    // as Docker having changed.
    auto version = DockerEngineProbe::parseVersion(output->stdout);
    if (!version) {
        throw CleanCommandExecutorError::preconditionFailed(output->status != 0 ? notRunningMessage
                                                                                : changedMessage);
    }
    if (!version->isDockerDesktop()) throw CleanCommandExecutorError::preconditionFailed(changedMessage);

    // The caller must run this list and not its own `args`, since the host may now be the resolved
    // path.
    std::vector<std::string> checked = {"-H", pinned};
    checked.insert(checked.end(), rest.begin(), rest.end());
    return checked;
}

std::vector<std::string> DockerHostGuard::checkedUnpinned(const std::string& executable,
                                                          const std::vector<std::string>& args,
                                                          const std::string& url) const {
    // The "--" ends docker's option parsing, and a name with a leading dash is refused as well.
    // This form returns without running docker.
    if (args.size() == 4 && args[0] == "model" && args[1] == "rm" && args[2] == "--" && !args[3].empty() &&
        !args[3].starts_with('-') && !hasControlCharacter(args[3])) {
        return args;
    }
    const std::string display = displayOf(args);
    if (args.size() < 3 || args[0] != "image" || args[1] != "rm") {
        throw CleanCommandExecutorError::forbiddenDockerCommand(display);
    }
    const std::vector<std::string> refs(args.begin() + 2, args.end());
    // Both accepted forms start with a letter or digit, so an option such as "-f" among the
    // references is refused.
    for (const auto& ref : refs) {
        if (!isDigestRef(ref) && !isReference(ref))
            throw CleanCommandExecutorError::forbiddenDockerCommand(display);
    }
    constexpr std::string_view scheme = "docker-image:";
    if (!url.starts_with(scheme)) throw CleanCommandExecutorError::forbiddenDockerCommand(display);
    const std::string stored = DevCacheRecord::storedPath(url);
    const std::string shortId = stored.size() >= 15 ? stored.substr(15) : std::string();
    if (shortId.size() != 12 || !std::all_of(shortId.begin(), shortId.end(), isHex)) {
        throw CleanCommandExecutorError::forbiddenDockerCommand(display);
    }

    std::vector<std::string> inspect = {"image", "inspect", "--format", "{{.Id}}"};
    inspect.insert(inspect.end(), refs.begin(), refs.end());
    auto output = run_(executable, inspect, inspectTimeout_);
    if (!output) throw CleanCommandExecutorError::shellLaunchFailed("docker could not start.");
    if (output->timedOut || output->status != 0)
        throw CleanCommandExecutorError::preconditionFailed(changedMessage);
    std::vector<std::string> ids;
    for (auto line : DockerText::splitLines(output->stdout)) {
        auto trimmed = DockerText::trimSpacesAndTabs(line);
        if (!trimmed.empty()) ids.emplace_back(trimmed);
    }
    // Inspect prints one id line per reference. A different count would leave some reference
    // unverified.
    if (ids.size() != refs.size()) throw CleanCommandExecutorError::preconditionFailed(changedMessage);
    // `id` is a copy, so cutting it leaves the list alone. "sha256:0123456789abcdef..." becomes
    // "0123456789abcdef...", whose first 12 characters, "0123456789ab", must equal the short id.
    // One reference that now names another image refuses the whole command.
    for (auto id : ids) {
        for (size_t at = id.find("sha256:"); at != std::string::npos; at = id.find("sha256:"))
            id.erase(at, 7);
        if (id.substr(0, 12) != shortId) throw CleanCommandExecutorError::preconditionFailed(changedMessage);
    }
    return args;
}

}  // namespace velmora
