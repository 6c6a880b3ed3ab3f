// start_scan: the one tool that writes to the index. It checks the agent's
// folders against the scan root policy, takes the server's one scan slot in
// the tracker and hands the scan to a background job on its own thread (a
// ScanTask at lower priority), then answers at once with the scan id. The job
// checks the roots again, runs the scan workflow and reports its progress
// and its end to the tracker; neither the call's deadline nor its
// cancellation reaches it.
#pragma once

#include <string>
#include <vector>

#include "Tools/MCPTool.hpp"

namespace velmora {

class StartScanTool final : public MCPTool {
public:
    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;

    // The canonical folder of each path text, in order. Throws one
    // ToolFailure that names every path that is relative, holds a ".."
    // piece, does not exist or is no folder.
    static std::vector<std::string> resolveRoots(const std::vector<std::string>& paths);
};

}  // namespace velmora
