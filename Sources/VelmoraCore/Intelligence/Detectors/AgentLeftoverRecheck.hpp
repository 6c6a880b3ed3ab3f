// The last look at coding-agent leftovers before an item goes to the Trash: an
// agent may have resumed writing into its task output, thread or editor state.
// The agent detectors that answer it are not part of this build yet, so the
// check finds no blockers; it is a class so they can grow into it in place.
#pragma once

#include <string>
#include <vector>

namespace velmora {

class AgentLeftoverRecheck {
public:
    virtual ~AgentLeftoverRecheck() = default;
    // Reasons why the item must not be moved now; empty when nothing blocks.
    // Never throws.
    virtual std::vector<std::string> blockers(const std::string& path);
};

}  // namespace velmora
