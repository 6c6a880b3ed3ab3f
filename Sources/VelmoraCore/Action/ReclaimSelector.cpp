/*
 * Turns selector texts into ReclaimSelector values and words the refusals for texts that are none.
 * The command line and the MCP tools share one parser, and a dialect decides whether an empty name
 * is accepted. Command-line callers get an empty result for a bad text, while the MCP entry point
 * throws on the first one, so a caller never receives part of a list.
 */
#include "Action/ReclaimSelector.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Action/ReclaimSelectorError.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/VisibleName.hpp"
#include "Model/WirePath.hpp"
#include "Protection/ProtectionList.hpp"

namespace velmora {

namespace {

constexpr std::string_view kAll = "all-dev-caches";
constexpr std::string_view kDevCache = "dev-cache:";
constexpr std::string_view kApp = "app:";
constexpr std::string_view kPath = "path:";

enum class Dialect { commandLine, mcp };

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos;
}

// The fixed word must match in full, the other forms by prefix and with exact case. Names are
// taken as they stand; only paths are rewritten.
std::optional<ReclaimSelector> parse(std::string_view text, Dialect dialect) {
    if (text == kAll) return ReclaimSelector::allDevCaches();
    const bool strictNames = dialect == Dialect::mcp;
    for (const auto& [prefix, isApp] : {std::pair{kDevCache, false}, std::pair{kApp, true}}) {
        if (!text.starts_with(prefix)) continue;
        const std::string rest(text.substr(prefix.size()));
        // "dev-cache:" with nothing after it is refused for MCP, but becomes a selector with an
        // empty value on the command line.
        if (rest.empty() && strictNames) return std::nullopt;
        return isApp ? ReclaimSelector::appBundle(rest) : ReclaimSelector::devCache(rest);
    }
    if (!text.starts_with(kPath)) return std::nullopt;
    // A path the MCP tools reported as a file URL (its name is not UTF-8) comes back as one.
    const std::string rest = WirePath::path(text.substr(kPath.size()));
    if (isBlank(rest)) return std::nullopt;
    const std::string canonical = ProtectionList::canonicalSelectorPath(rest);
    if (!canonical.starts_with('/')) return std::nullopt;
    auto selector = ReclaimSelector::path(ReclaimPlanItem::fileURL(canonical));
    // Keeps the path as typed for a second judgement. Trailing slashes go first, so /a/b/ does not
    // differ from /a/b by its slash alone; the size check keeps "/" from becoming empty.
    std::string written = ProtectionList::expandingTilde(rest);
    while (written.size() > 1 && written.ends_with('/')) written.pop_back();
    if (written != canonical) selector.writtenPath = std::move(written);
    return selector;
}

}  // namespace

std::optional<ReclaimSelector> ReclaimSelector::fromCommandLineText(std::string_view text) {
    return parse(text, Dialect::commandLine);
}

std::string ReclaimSelector::invalidMessage(std::string_view text, const PlatformWords& words) {
    // Only the fixed words are adapted, never the text that was given, which
    // is shown as every name is.
    return "Invalid selector \"" + VisibleName::of(text) + "\"." +
           words.adapt(" Use all-dev-caches, dev-cache:<Detector>, app:<bundleId> or path:<absolute path>.");
}

std::string ReclaimSelector::missingSelectorsMessage(std::string_view command) {
    return fmt::format("{} requires at least one --include <selector>", command);
}

std::vector<ReclaimSelector> ReclaimSelector::fromMCP(const nlohmann::json& selectors,
                                                      std::optional<std::size_t> maxCount) {
    if (!selectors.is_array() || selectors.empty()) {
        throw ReclaimSelectorError("selectors must contain at least one selector");
    }
    // The count is checked before any element is parsed, so an oversized list is refused whatever
    // it holds.
    if (maxCount && selectors.size() > *maxCount) {
        throw ReclaimSelectorError(
            fmt::format("selectors holds {} selectors; at most {} per call", selectors.size(), *maxCount));
    }
    std::vector<ReclaimSelector> result;
    for (const auto& value : selectors) {
        // An element that is not a string is dumped only so that the refusal can quote it: the
        // number 5 is shown as "5" and is not parsed.
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        auto selector = value.is_string() ? parse(text, Dialect::mcp) : std::nullopt;
        if (!selector) {
            throw ReclaimSelectorError(invalidMessage(text));
        }
        result.push_back(std::move(*selector));
    }
    return result;
}

}  // namespace velmora
