/*
 * Turns a refused or failed clean command into an exception that carries its kind, its payload and
 * a ready sentence for the user. Callers go through a named factory, which fills the payload its
 * kind uses and leaves the rest at zero or empty; the private constructor then has describe()
 * build the sentence once. what() and errorDescription() both hand out that stored string, so
 * nothing is formatted later.
 */
#include "CleanCommandErrors/CleanCommandExecutorError.hpp"

#include <fmt/format.h>

namespace velmora {

namespace {

std::string describe(CleanCommandExecutorError::Kind kind, int64_t number, const std::string& text,
                     const std::vector<std::string>& reasons) {
    using Kind = CleanCommandExecutorError::Kind;
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added without a sentence. The return after the switch serves values outside the listed
    // kinds.
    switch (kind) {
        case Kind::shellNonZeroExit:
            return fmt::format("The command exited with status {}.", number);
        case Kind::shellLaunchFailed:
            return "The command could not start: " + text;
        case Kind::shellTimedOut:
            return fmt::format("The command did not finish within {} s and was stopped.", number);
        // For these three kinds the text is already the whole sentence, so whoever throws them
        // must phrase it for the user.
        case Kind::preconditionFailed:
        case Kind::notRemoved:
        case Kind::gitRefused:
            return text;
        case Kind::worktreeBlocked:
            return "Not removed: " + fmt::format("{}", fmt::join(reasons, ", "));
        case Kind::forbiddenGitCommand:
        case Kind::forbiddenDockerCommand:
            return "Refused to run " + text;
        case Kind::toolNotFound:
            return text + " is not installed, or not on your shell PATH.";
    }
    return text;
}

}  // namespace

CleanCommandExecutorError::CleanCommandExecutorError(Kind kind, int64_t number, std::string text,
                                                     std::vector<std::string> reasons)
    : kind_(kind), number_(number), text_(std::move(text)), reasons_(std::move(reasons)) {
    // Reads the members, not the parameters: text and reasons have been moved from by now.
    description_ = describe(kind_, number_, text_, reasons_);
}

// The braced returns in these factories need the constructor to stay non-explicit.
CleanCommandExecutorError CleanCommandExecutorError::shellNonZeroExit(int32_t code) {
    return {Kind::shellNonZeroExit, code, {}, {}};
}
CleanCommandExecutorError CleanCommandExecutorError::shellLaunchFailed(std::string text) {
    return {Kind::shellLaunchFailed, 0, std::move(text), {}};
}
CleanCommandExecutorError CleanCommandExecutorError::shellTimedOut(int64_t seconds) {
    return {Kind::shellTimedOut, seconds, {}, {}};
}
CleanCommandExecutorError CleanCommandExecutorError::preconditionFailed(std::string text) {
    return {Kind::preconditionFailed, 0, std::move(text), {}};
}
// The Ollama and Flatpak removals throw this once the tool has run, and preconditionFailed before
// it starts.
CleanCommandExecutorError CleanCommandExecutorError::notRemoved(std::string text) {
    return {Kind::notRemoved, 0, std::move(text), {}};
}
CleanCommandExecutorError CleanCommandExecutorError::gitRefused(std::string text) {
    return {Kind::gitRefused, 0, std::move(text), {}};
}
CleanCommandExecutorError CleanCommandExecutorError::worktreeBlocked(std::vector<std::string> reasons) {
    return {Kind::worktreeBlocked, 0, {}, std::move(reasons)};
}
CleanCommandExecutorError CleanCommandExecutorError::forbiddenGitCommand(std::string commandLine) {
    return {Kind::forbiddenGitCommand, 0, std::move(commandLine), {}};
}
CleanCommandExecutorError CleanCommandExecutorError::toolNotFound(std::string tool) {
    return {Kind::toolNotFound, 0, std::move(tool), {}};
}
CleanCommandExecutorError CleanCommandExecutorError::forbiddenDockerCommand(std::string commandLine) {
    return {Kind::forbiddenDockerCommand, 0, std::move(commandLine), {}};
}

}  // namespace velmora
