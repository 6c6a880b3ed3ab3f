// What a reclaim plan is built from. Selectors never leave the process; the
// command line and the MCP tools give them as texts ("all-dev-caches",
// "dev-cache:<name>", "app:<bundleId>", "path:<path>").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Model/PlatformWords.hpp"

namespace velmora {

struct ReclaimSelector {
    enum class Kind { devCache, appBundle, path, unused, allDevCaches };

    Kind kind = Kind::allDevCaches;
    // devCache: the detector name; appBundle: the bundle id; path: a file URL;
    // unused: the unused item's path exactly as stored; allDevCaches: empty.
    std::string value;
    // path: the path as it was written (a leading "~" expanded), when that
    // differs from the value's, whose folder has its links resolved. A plan
    // judges it as well, so a path written through ~/.ssh is never planned,
    // wherever it leads. Empty otherwise.
    std::string writtenPath{};

    static ReclaimSelector devCache(std::string detectorName) { return {Kind::devCache, std::move(detectorName)}; }
    static ReclaimSelector appBundle(std::string bundleId) { return {Kind::appBundle, std::move(bundleId)}; }
    // Takes the file URL of the path.
    static ReclaimSelector path(std::string fileURL) { return {Kind::path, std::move(fileURL)}; }
    static ReclaimSelector unused(std::string storedPath) { return {Kind::unused, std::move(storedPath)}; }
    static ReclaimSelector allDevCaches() { return {Kind::allDevCaches, {}}; }

    // The selector of one `--include` value; nothing when the text is of no
    // known form. An empty name after "dev-cache:" or "app:" is kept (it
    // selects nothing); a "path:" must name an absolute path once a leading
    // tilde is expanded, as for the MCP tools: a relative one would depend on
    // the folder the command runs in.
    static std::optional<ReclaimSelector> fromCommandLineText(std::string_view text);
    // "Invalid selector "<text>". Use all-dev-caches, …": the refusal of a
    // text of no known form, for the command line and the MCP tools alike,
    // in the words of the running system ("app:<appId>" on Linux).
    static std::string invalidMessage(std::string_view text,
                                      const PlatformWords& words = PlatformWords::system());
    // "<command> requires at least one --include <selector>".
    static std::string missingSelectorsMessage(std::string_view command);

    // The "selectors" argument of an MCP tool (absent: a null value). Throws
    // ReclaimSelectorError when it is missing or empty, holds more than
    // `maxCount` texts, or holds a text that is no selector (an empty name or
    // a path that is empty or not absolute after tilde expansion included).
    static std::vector<ReclaimSelector> fromMCP(const nlohmann::json& selectors,
                                                std::optional<std::size_t> maxCount = std::nullopt);

    // Two selectors are the same when they select the same, however written.
    bool operator==(const ReclaimSelector& other) const { return kind == other.kind && value == other.value; }
};

}  // namespace velmora
