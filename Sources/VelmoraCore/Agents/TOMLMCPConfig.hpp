// The line editor of the Codex client's TOML file, whose MCP servers are
// tables under `mcp_servers`. It reads one line at a time and never rewrites
// the rest of the file, so comments, order and layout survive; a server
// defined in any other form is refused. An edit that would turn a valid file
// into an invalid one (a header-like line inside a multi-line string) is
// refused too: the old and new texts are checked by a real TOML parser.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::TOMLMCPConfig {

inline constexpr int startupTimeoutSeconds = 20;
inline constexpr int toolTimeoutSeconds = 45;

struct Scan {
    bool hasTable = false;          // the server's own table, or one below it
    bool hasOtherForm = false;      // a dotted key or an inline table naming the server
    bool hasInlineServers = false;  // `mcp_servers` itself assigned an inline table
    bool operator==(const Scan&) const = default;
};

// The text with the server's block at the end. Throws MCPConfigError.
std::string adding(std::string_view command, const std::vector<std::string>& args, std::string_view name,
                   const std::optional<std::string>& text, const std::string& path);

// The text without the server's tables; absent when there is nothing to remove.
// Throws MCPConfigError.
std::optional<std::string> removing(std::string_view name, const std::optional<std::string>& text,
                                    const std::string& path);

bool entryPresent(const std::optional<std::string>& text, std::string_view name);
Scan scan(std::string_view text, std::string_view name);
std::string block(std::string_view command, const std::vector<std::string>& args, std::string_view name);
std::optional<std::string> removeTable(std::string_view name, std::string_view text);

// Line tools, exposed for their tests.
std::optional<std::vector<std::string>> tableHeader(std::string_view line);
std::optional<std::vector<std::string>> parseKeyPath(std::string_view text);
std::optional<std::size_t> firstOutsideQuotes(std::string_view line, char c);
bool inlineTable(std::string_view value, std::string_view key);
std::string quote(std::string_view s);

// Whether a real TOML parser accepts the text.
bool parses(std::string_view text);

}  // namespace velmora::TOMLMCPConfig
