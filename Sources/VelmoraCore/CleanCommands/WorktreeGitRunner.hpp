// Runs one worktree git operation after reading the repository again and
// re-checking the worktree right before git runs.
#pragma once

#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "CleanCommands/CleanCommandResult.hpp"
#include "CleanCommands/WorktreeGitOperation.hpp"
#include "UnusedServices/UnusedEnvironment.hpp"

namespace velmora {

struct WorktreeGitRunner {
    UnusedEnvironment environment;

    // Throws CleanCommandExecutorError for every refusal and failure; a
    // refusal leaves the repository untouched.
    CleanCommandResult run(const WorktreeGitOperation& operation) const;
};

}  // namespace velmora
