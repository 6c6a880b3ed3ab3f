// get_reclaim_history: the reclaim runs the user executed from the app or the
// command-line tool, newest first, with what each reclaimed and what failed,
// and, where the free-space ledger recorded the run, the free space it really
// gave back, what still sits in the Trash and what grew back since. Spans
// every scan; the ledger and the regrowth report are extras that never fail
// a call. Only reads.
#pragma once

#include "Tools/MCPTool.hpp"

namespace velmora {

class ReclaimHistoryTool final : public MCPTool {
public:
    static constexpr std::int64_t defaultLimit = 10;
    static constexpr std::int64_t maxLimit = 25;
    static constexpr std::size_t listedItems = 10;
    static constexpr std::size_t regrowthLedgerLimit = 500;

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    std::optional<std::string> pagedKey() const override { return "entries"; }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;
};

}  // namespace velmora
