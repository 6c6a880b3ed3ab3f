// preview_reclaim: what a reclaim would free, built from selector texts over
// one scan with the core plan builder the command line and the application
// use, the user's protected list applied and the places that are never
// reclaimed left out. Reads the index and the protected list only: nothing
// is deleted, trashed, moved or run. Also owns the selector parser and the
// indexed-path check that open_reclaim_in_app reuses.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Action/ReclaimSelector.hpp"
#include "Tools/MCPTool.hpp"

namespace velmora {

class PreviewReclaimTool final : public MCPTool {
public:
    static constexpr std::int64_t defaultMaxItems = 50;
    static constexpr std::int64_t maxMaxItems = 100;

    // The selector texts exactly as sent, and the selectors they parse to.
    struct Selectors {
        std::vector<std::string> specs;
        std::vector<ReclaimSelector> selectors;
    };

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    std::optional<std::string> pagedKey() const override { return "items"; }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;

    // The "selectors" argument. Throws RPCError -32602 when it is not an
    // array of strings, is missing or empty, holds more than `max` texts, or
    // holds a text of no selector form (quoted as sent).
    static Selectors parseSelectors(const ToolArguments& arguments, std::optional<std::size_t> max);

    // Refuses a developer-cache or application selector that names no
    // detector or no application of the scan, with the names that are known
    // (velmora-scan's refusal, word for word), then, in one ToolFailure that
    // names them all in selector order, the path selectors that name nothing
    // the scan indexed.
    static void requireIndexed(const std::vector<ReclaimSelector>& selectors, const std::string& scanId,
                               const ToolContext& context);
};

}  // namespace velmora
