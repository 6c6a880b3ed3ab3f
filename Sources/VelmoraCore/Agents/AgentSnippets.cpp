// Manual-setup snippets for each client.
#include "Agents/AgentSnippets.hpp"

#include <fmt/format.h>

#include "Agents/MCPDeepLinks.hpp"
#include "Agents/TOMLMCPConfig.hpp"
#include "Platform/ShellCommand.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora::AgentSnippets {

namespace {

// Strips CR and LF at the two ends only; blanks and inner line breaks stay. For "\na\nb\n" the
// first kept index is 1 and the last is 3, so 3 characters remain: "a\nb".
std::string trimmingLineBreaks(std::string text) {
    const auto first = text.find_first_not_of("\r\n");
    // Text made of nothing but line breaks has to leave here, because substr throws when it is
    // given npos as its start.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of("\r\n") - first + 1);
}

}  // namespace

std::string jsonForm(std::string_view command) {
    std::string out;
    for (const char ch : decodeUTF8Replacing(command)) {
        // char may be signed: without the cast a UTF-8 byte such as 0xC3 would be negative, pass
        // the c < 0x20 test below and be escaped as a control character.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += fmt::format("\\u{:04x}", c);
                } else {
                    // Bytes from 0x80 up pass unchanged, so multi-byte characters stay whole.
                    out.push_back(ch);
                }
        }
    }
    return out;
}

std::string snippet(AgentClientID client, std::string_view command) {
    // Only the JSON cases use this form. The shell, TOML and link cases start from the command
    // itself, since JSON escapes would change the path there.
    const std::string json = jsonForm(command);
    switch (client) {
        case AgentClientID::claudeCode:
            // The backslash before the line break continues the shell command on the next line,
            // and "--" ends the options of claude, so what follows is taken as the server's
            // command.
            return "claude mcp add --scope user --transport stdio velmora -- \\\n  " +
                   ShellCommand::quoteIfNeeded(command);
        case AgentClientID::vscode:
            return "{\n"
                   "  \"servers\": {\n"
                   "    \"velmora\": {\n"
                   "      \"type\": \"stdio\",\n"
                   "      \"command\": \"" +
                   json +
                   "\",\n"
                   "      \"args\": []\n"
                   "    }\n"
                   "  }\n"
                   "}";
        // A fragment without outer braces, to be set into an existing settings object; the other
        // JSON cases give a whole document.
        case AgentClientID::zed:
            return "\"context_servers\": {\n"
                   "  \"velmora\": {\n"
                   "    \"command\": \"" +
                   json +
                   "\",\n"
                   "    \"args\": [],\n"
                   "    \"env\": {}\n"
                   "  }\n"
                   "}";
        case AgentClientID::codex:
            // The TOML form of text that is not UTF-8 would not parse: such bytes become U+FFFD.
            return trimmingLineBreaks(
                TOMLMCPConfig::block(decodeUTF8Replacing(command), {}, MCPServerName::key));
        case AgentClientID::raycast:
            return MCPDeepLinks::raycast(command);
        case AgentClientID::claudeDesktop:
        case AgentClientID::cursor:
        case AgentClientID::windsurf:
            return "{\n"
                   "  \"mcpServers\": {\n"
                   "    \"velmora\": {\n"
                   "      \"command\": \"" +
                   json +
                   "\",\n"
                   "      \"args\": []\n"
                   "    }\n"
                   "  }\n"
                   "}";
    }
    // Reached only with a value that matches none of the cases above.
    return {};
}

}  // namespace velmora::AgentSnippets
