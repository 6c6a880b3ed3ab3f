// The TOML line editor. Header and key recognition follow TOML's own rules
// for keys (bare, basic and literal strings); values are never parsed, except
// for recognising an inline `mcp_servers` table on its own line, which is a
// literal scan rather than a regular expression over outside text.
#include "Agents/TOMLMCPConfig.hpp"

// Header-only, so this one file carries the parser and nothing links a library.
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

#include <fmt/format.h>

#include "Agents/MCPConfigError.hpp"

namespace velmora::TOMLMCPConfig {

namespace {

// Cuts at each line feed and keeps empty pieces, so joining the pieces with '\n' gives the text
// back: "a\n" becomes "a" and "", and empty text becomes one empty line. The views point into the
// text, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            result.push_back(text.substr(start));
            return result;
        }
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view trimSpaces(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Compares parsed segments, so bare and quoted spellings of a name are equal. Longer paths match
// too: for the name "a", both mcp_servers.a and mcp_servers.a.env count.
bool isServerPath(const std::vector<std::string>& path, std::string_view name) {
    return path.size() >= 2 && path[0] == "mcp_servers" && path[1] == name;
}

// Characters that end a bare key segment. Everything else is taken as part of the key, which is
// laxer than TOML's own alphabet for bare keys.
bool isBareStop(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '.' || c == '=' || c == '[' || c == ']' ||
           c == '{' || c == '}' || c == ',' || c == '#' || c == '"' || c == '\'';
}

// Cuts a run of closing line feeds down to one: "x\n\n\n" becomes "x\n". A text without a final
// line feed gets none.
void dropTrailingDoubleFeeds(std::string& text) {
    while (text.size() >= 2 && text.ends_with("\n\n")) text.pop_back();
}

}  // namespace

// Each call starts outside quotes, so a string running over several lines is not recognised; the
// parser check in `adding` and `removing` stands behind that. Looking for '#' in `a = "#" # x`
// passes over index 5 and returns 8.
std::optional<std::size_t> firstOutsideQuotes(std::string_view line, char c) {
    enum { outside, basic, literal } state = outside;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        switch (state) {
        case basic:
            // Only basic strings have escapes: skipping the next character keeps `\"` from ending
            // one.
            if (ch == '\\') ++i;
            else if (ch == '"') state = outside;
            break;
        case literal:
            if (ch == '\'') state = outside;
            break;
        case outside:
            if (ch == c) return i;
            if (ch == '"') state = basic;
            else if (ch == '\'') state = literal;
            break;
        }
    }
    return std::nullopt;
}

// Splits a dotted key into unquoted segments. The whole text must be a key, otherwise the result
// is absent. `mcp_servers . "a.b"` gives "mcp_servers" and "a.b": spaces around the dot are
// dropped and a quoted dot does not split.
std::optional<std::vector<std::string>> parseKeyPath(std::string_view text) {
    std::vector<std::string> segments;
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    for (;;) {
        skipSpaces();
        if (i >= text.size()) return std::nullopt;  // empty text or a dot at the end
        std::string segment;
        if (text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char ch = text[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                if (ch == '\\' && i < text.size()) {
                    const char escaped = text[i++];
                    segment += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
                } else {
                    segment += ch;
                }
            }
            if (!closed) return std::nullopt;
        } else if (text[i] == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            segment = std::string(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            const std::size_t start = i;
            while (i < text.size() && !isBareStop(text[i])) ++i;
            // A stop character right away means an empty bare segment, as in `a..b`. An empty
            // quoted segment is accepted.
            if (i == start) return std::nullopt;
            segment = std::string(text.substr(start, i - start));
        }
        segments.push_back(std::move(segment));
        skipSpaces();
        if (i >= text.size()) return segments;
        // Only a dot may follow a segment. This keeps an array line such as `[1, 2]` from passing
        // as a table header.
        if (text[i] != '.') return std::nullopt;
        ++i;
    }
}

std::optional<std::vector<std::string>> tableHeader(std::string_view line) {
    // The comment goes first, or `[a] # note` would not end in a bracket. A hash inside a quoted
    // key stays.
    if (const auto hash = firstOutsideQuotes(line, '#')) line = line.substr(0, *hash);
    const std::string_view rest = trimSpaces(line);
    // Double brackets are tried first: the single form would pass `[a]` on to parseKeyPath, which
    // rejects the bracket.
    if (rest.size() > 3 && rest.starts_with("[[") && rest.ends_with("]]")) {
        return parseKeyPath(rest.substr(2, rest.size() - 4));
    }
    if (rest.size() > 1 && rest.starts_with('[') && rest.ends_with(']')) {
        return parseKeyPath(rest.substr(1, rest.size() - 2));
    }
    return std::nullopt;
}

bool inlineTable(std::string_view value, std::string_view key) {
    // The literal form of [{,]\s*(?:"K"|'K'|K)\s*[.=]: the key right after the
    // opening brace or a comma, bare or quoted, then a dot or an equals sign.
    if (!value.starts_with('{')) return false;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    const std::string forms[] = {"\"" + std::string(key) + "\"", "'" + std::string(key) + "'", std::string(key)};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '{' && value[i] != ',') continue;
        std::size_t j = i + 1;
        while (j < value.size() && isSpace(value[j])) ++j;
        for (const auto& form : forms) {
            // j may equal the length here; substr then gives an empty view, which matches no
            // quoted form.
            if (value.substr(j, form.size()) != form) continue;
            std::size_t k = j + form.size();
            while (k < value.size() && isSpace(value[k])) ++k;
            // Tells the key from a longer bare one: for the key "a", `{ab = 1}` fails here on the
            // 'b', while `{x = 1, a.b = 2}` succeeds on the dot.
            if (k < value.size() && (value[k] == '.' || value[k] == '=')) return true;
        }
    }
    return false;
}

// Prefixes each key with the path of the last header, so every spelling is compared as one full
// path. Under `[mcp_servers]`, the line `a.command = "x"` becomes mcp_servers, a, command and sets
// hasOtherForm for the name "a".
Scan scan(std::string_view text, std::string_view name) {
    Scan result;
    std::vector<std::string> current;
    bool inServerTable = false;
    for (std::string_view line : splitLines(text)) {
        if (auto header = tableHeader(line)) {
            current = std::move(*header);
            inServerTable = isServerPath(current, name);
            if (inServerTable) result.hasTable = true;
            continue;
        }
        // Keys inside the server's own table must be skipped: their full paths also start with the
        // server's path and would be reported as another form.
        if (inServerTable) continue;
        if (const auto hash = firstOutsideQuotes(line, '#')) line = line.substr(0, *hash);
        const auto equals = firstOutsideQuotes(line, '=');
        if (!equals) continue;
        const auto key = parseKeyPath(line.substr(0, *equals));
        if (!key) continue;
        std::vector<std::string> full = current;
        full.insert(full.end(), key->begin(), key->end());
        const std::string_view value = trimSpaces(line.substr(*equals + 1));
        if (isServerPath(full, name)) result.hasOtherForm = true;
        // One segment means a key above the first header; the same key under another table has a
        // longer path and is ignored.
        if (full.size() == 1 && full[0] == "mcp_servers") {
            result.hasInlineServers = true;
            if (inlineTable(value, name)) result.hasOtherForm = true;
        }
    }
    return result;
}

std::string quote(std::string_view s) {
    std::string out = "\"";
    for (const char ch : s) {
        // Where char is signed, bytes from 128 up would be negative and pass the test for control
        // characters. The cast lets UTF-8 text through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 32 || c == 127) out += fmt::format("\\u{:04X}", c);
            else out += ch;
        }
    }
    out += '"';
    return out;
}

// The name goes into the header as it stands, so it must be a valid bare key; command and
// arguments are quoted. The block ends with a line feed.
std::string block(std::string_view command, const std::vector<std::string>& args, std::string_view name) {
    std::string quoted;
    for (const auto& arg : args) {
        // Even an empty argument adds two quote characters, so an empty `quoted` can only mean the
        // first argument.
        if (!quoted.empty()) quoted += ", ";
        quoted += quote(arg);
    }
    return fmt::format("[mcp_servers.{}]\ncommand = {}\nargs = [{}]\nstartup_timeout_sec = {}\ntool_timeout_sec = {}\n",
                       name, quote(command), quoted, startupTimeoutSeconds, toolTimeoutSeconds);
}

// Drops each header of the server, or of a table below it, with all lines up to the next header
// outside that path. Absent means no such header was found, which callers tell apart from an
// emptied text.
std::optional<std::string> removeTable(std::string_view name, std::string_view text) {
    std::vector<std::string_view> kept;
    bool matched = false;
    bool removing = false;
    for (std::string_view line : splitLines(text)) {
        if (const auto header = tableHeader(line)) {
            if (isServerPath(*header, name)) {
                matched = true;
                removing = true;
                while (!kept.empty() && isBlankLine(kept.back())) kept.pop_back();
                // One empty line replaces the blanks before the removed table. It separates the
                // neighbours, or, when the table was last, becomes the final line feed after
                // joining.
                if (!kept.empty()) kept.push_back({});
                continue;
            }
            removing = false;
        }
        if (!removing) kept.push_back(line);
    }
    if (!matched) return std::nullopt;
    std::vector<std::string_view> tidy;
    for (std::string_view line : kept) {
        const bool blank = isBlankLine(line);
        // Skips leading blanks and repeats of a blank. A single empty last piece stays, which
        // preserves a closing line feed.
        if (blank && (tidy.empty() || isBlankLine(tidy.back()))) continue;
        tidy.push_back(line);
    }
    std::string result;
    for (std::size_t i = 0; i < tidy.size(); ++i) {
        if (i > 0) result += '\n';
        result += tidy[i];
    }
    return result;
}

bool parses(std::string_view text) {
    try {
        (void)toml::parse(text);
        return true;
    } catch (const toml::parse_error&) {
        return false;
    }
}

namespace {

// A line edit that breaks a file the client could read is refused.
void requireStillValid(std::string_view before, std::string_view after, const std::string& path) {
    // A text that did not parse beforehand is not held to this check, so it can still be edited.
    if (parses(before) && !parses(after)) throw MCPConfigError(MCPConfigError::Kind::unsupportedTOML, path);
}

}  // namespace

// Replaces rather than duplicates: an existing table is removed first and the new block goes at
// the end, wherever the old one stood. Absent text counts as an empty file.
std::string adding(std::string_view command, const std::vector<std::string>& args, std::string_view name,
                   const std::optional<std::string>& text, const std::string& path) {
    const std::string original = text.value_or("");
    const Scan found = scan(original, name);
    // TOML does not let a header extend an inline table, so even one that names only other servers
    // rules out appending a block.
    if (found.hasOtherForm || found.hasInlineServers) {
        throw MCPConfigError(MCPConfigError::Kind::unsupportedTOML, path);
    }
    std::string result = removeTable(name, original).value_or(original);
    dropTrailingDoubleFeeds(result);
    // Leaves one blank line before the block: both "x = 1" and "x = 1\n" become "x = 1\n\n". An
    // empty text gets no leading blank.
    if (!result.empty()) {
        if (!result.ends_with('\n')) result += '\n';
        result += '\n';
    }
    result += block(command, args, name);
    requireStillValid(original, result, path);
    return result;
}

std::optional<std::string> removing(std::string_view name, const std::optional<std::string>& text,
                                    const std::string& path) {
    if (!text) return std::nullopt;
    // Less strict than `adding`: an inline table that does not name this server is no obstacle,
    // since nothing is appended.
    if (scan(*text, name).hasOtherForm) throw MCPConfigError(MCPConfigError::Kind::unsupportedTOML, path);
    auto result = removeTable(name, *text);
    if (!result) return std::nullopt;
    dropTrailingDoubleFeeds(*result);
    requireStillValid(*text, *result, path);
    return result;
}

// An inline table of other servers does not count; one naming this server does, because scan then
// sets hasOtherForm as well.
bool entryPresent(const std::optional<std::string>& text, std::string_view name) {
    if (!text) return false;
    const Scan found = scan(*text, name);
    return found.hasTable || found.hasOtherForm;
}

}  // namespace velmora::TOMLMCPConfig
