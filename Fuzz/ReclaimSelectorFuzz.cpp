// libFuzzer target: any bytes as selector texts, once as the command line's
// arguments (pieces between NUL bytes) and once as the MCP tools' "selectors"
// argument (JSON). The command line reads each --include value as a selector
// or none; the MCP parser answers selectors or a ReclaimSelectorError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Action/ReclaimSelector.hpp"
#include "Action/ReclaimSelectorError.hpp"
#include "FuzzSupport.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::text(data, size);
    const std::vector<std::string> args = fuzz::pieces(input, 16);
    // Each --include value, as the command line reads it.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--include") continue;
        const auto selector = ReclaimSelector::fromCommandLineText(args[++i]);
        if (selector && selector->kind == ReclaimSelector::Kind::path) {
            fuzz::require(selector->value.starts_with("file:///"), "a path selector holds a file URL");
        }
    }
    const nlohmann::json json = nlohmann::json::parse(input, nullptr, false);
    if (json.is_discarded()) return 0;
    try {
        const auto fromMCP = ReclaimSelector::fromMCP(json, 8);
        fuzz::require(!fromMCP.empty() && fromMCP.size() <= 8, "between one and the most selectors");
    } catch (const ReclaimSelectorError&) {
    }
    return 0;
}
