// get_scan_status: where a scan this server started stands (running with its
// phase, finished with its counts and read failures, or failed with the
// reason), and for any other scan id what the index knows of it (complete,
// incomplete or unknown). Without an id it reports the scan this server
// started last. Writes nothing.
#pragma once

#include "Tools/MCPTool.hpp"

namespace velmora {

class ScanStatusTool final : public MCPTool {
public:
    // At most this many read failures are listed; "failure_count" gives all.
    static constexpr std::size_t maxFailures = 10;

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;
};

}  // namespace velmora
