// list_unused: the items of one scan that show no sign of use, largest first,
// each with the signals behind it, its confidence, safety tier and how the
// desktop application would reclaim it. It reads the run the application
// stored for the scan; without one it evaluates the scan itself, with the
// read-only collectors, and stores nothing. Filters and pages apply to the
// list; the totals describe every item that passes the filters.
#pragma once

#include "Tools/MCPTool.hpp"
#include "UnusedValues/UnusedAction.hpp"
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

class ListUnusedTool final : public MCPTool {
public:
    static constexpr std::int64_t defaultLimit = 20;
    static constexpr std::int64_t maxLimit = 40;
    // Lines of a signal's list sent with it.
    static constexpr std::size_t signalItemRows = 10;

    static constexpr const char* computedNowMessage =
        "The Velmora app has not evaluated this scan yet, so this list was computed for this call and not stored.";

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    std::optional<std::string> pagedKey() const override { return "items"; }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;

    // One item as a row of "items".
    static JSONValue itemJSON(const UnusedItem& item);
    // How the desktop application would reclaim the item, in words.
    static std::string reclaimText(const UnusedAction& action);
};

}  // namespace velmora
