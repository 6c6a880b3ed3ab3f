// Explains the clean command of a plan item in fixed words: a Trash move, a
// duplicate replacement, or a tool command with its own texts for the tools
// Velmora knows.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Explain/ReclaimActionText.hpp"
#include "Model/CleanCommand.hpp"

namespace velmora {

class ReclaimActionExplainer {
public:
    static ReclaimActionText describe(const CleanCommand& command);

    // The tool name and at most two of its arguments that are no options and
    // no paths ("git worktree remove").
    static std::string shortTitle(const std::string& tool, const std::vector<std::string>& args);

    // The arguments without their leading -H/--host options and values.
    static std::vector<std::string> dockerCommandArgs(const std::vector<std::string>& args);

private:
    // What a recognised tool command does and what comes after it.
    static std::optional<std::pair<std::string, std::optional<std::string>>> knownTool(
        const std::string& tool, const std::vector<std::string>& args);
};

}  // namespace velmora
