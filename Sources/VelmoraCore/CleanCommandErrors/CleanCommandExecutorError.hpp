// The one error of every refused or failed clean command, with its fixed
// English sentence for the user.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace velmora {

class CleanCommandExecutorError : public std::exception {
public:
    enum class Kind {
        shellNonZeroExit,
        shellLaunchFailed,
        shellTimedOut,
        preconditionFailed,
        notRemoved,
        gitRefused,
        worktreeBlocked,
        forbiddenGitCommand,
        toolNotFound,
        forbiddenDockerCommand,
    };

    static CleanCommandExecutorError shellNonZeroExit(int32_t code);
    static CleanCommandExecutorError shellLaunchFailed(std::string text);
    static CleanCommandExecutorError shellTimedOut(int64_t seconds);
    static CleanCommandExecutorError preconditionFailed(std::string text);
    static CleanCommandExecutorError notRemoved(std::string text);
    static CleanCommandExecutorError gitRefused(std::string text);
    static CleanCommandExecutorError worktreeBlocked(std::vector<std::string> reasons);
    static CleanCommandExecutorError forbiddenGitCommand(std::string commandLine);
    static CleanCommandExecutorError toolNotFound(std::string tool);
    static CleanCommandExecutorError forbiddenDockerCommand(std::string commandLine);

    Kind kind() const { return kind_; }
    // The status of shellNonZeroExit, the seconds of shellTimedOut.
    int64_t number() const { return number_; }
    // The text payload of the cases that carry one.
    const std::string& text() const { return text_; }
    // The reasons of worktreeBlocked.
    const std::vector<std::string>& reasons() const { return reasons_; }

    const std::string& errorDescription() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const CleanCommandExecutorError& other) const {
        return kind_ == other.kind_ && number_ == other.number_ && text_ == other.text_ &&
               reasons_ == other.reasons_;
    }

private:
    CleanCommandExecutorError(Kind kind, int64_t number, std::string text, std::vector<std::string> reasons);

    Kind kind_;
    int64_t number_ = 0;
    std::string text_;
    std::vector<std::string> reasons_;
    std::string description_;
};

}  // namespace velmora
