// The outside world of a duplicate action and its test hooks: where open
// files are read from, which process is ours, the path rules, and the hooks
// that break a clone swap at a named step or race it. Production sets no hook.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Clones/DuplicateActionRules.hpp"
#include "Clones/DuplicateCloneStep.hpp"
#include "Platform/OpenFileReading.hpp"

namespace velmora {

struct DuplicateActionEnvironment {
    std::shared_ptr<const OpenFileReading> openFiles;
    // Files this process holds open never count as in use.
    std::int32_t ownPid = 0;
    // The clone swap fails at this step with the detail "test failure".
    std::optional<DuplicateCloneStep> failAt;
    // The file name of the temporary clone instead of a generated one.
    std::optional<std::string> tempName;
    // Called with the temporary clone's path right after it is made; may be
    // called from the thread that runs the action.
    std::function<void(const std::string&)> afterClone;
    std::shared_ptr<const DuplicateActionRules> rules;

    // The live open-file reader, this process's id, the duplicate rules, no hooks.
    static DuplicateActionEnvironment system();
};

}  // namespace velmora
