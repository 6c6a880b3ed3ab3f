// The table of AI clients.
#include "Agents/AgentClientID.hpp"

namespace velmora::AgentClients {

// The views point at string literals and stay valid for the whole program. fromRawValue() matches
// against these texts, so changing one makes text saved under the old spelling unreadable.
std::string_view rawValue(AgentClientID client) {
    switch (client) {
    case AgentClientID::claudeDesktop: return "claudeDesktop";
    case AgentClientID::claudeCode: return "claudeCode";
    case AgentClientID::cursor: return "cursor";
    case AgentClientID::vscode: return "vscode";
    case AgentClientID::codex: return "codex";
    case AgentClientID::raycast: return "raycast";
    case AgentClientID::windsurf: return "windsurf";
    case AgentClientID::zed: return "zed";
    }
    return {};
}

// Compares exactly, case included: "vscode" is found, "VSCode" gives nullopt. A client absent from
// `allCases` is not found even when rawValue() names it.
std::optional<AgentClientID> fromRawValue(std::string_view text) {
    for (const auto client : allCases) {
        if (rawValue(client) == text) return client;
    }
    return std::nullopt;
}

std::string_view displayName(AgentClientID client) {
    switch (client) {
    case AgentClientID::claudeDesktop: return "Claude";
    case AgentClientID::claudeCode: return "Claude Code";
    case AgentClientID::cursor: return "Cursor";
    case AgentClientID::vscode: return "VS Code";
    case AgentClientID::codex: return "Codex";
    case AgentClientID::raycast: return "Raycast";
    case AgentClientID::windsurf: return "Windsurf";
    case AgentClientID::zed: return "Zed";
    }
    return {};
}

// Several names are alternatives for the same client, as with Codex; an empty list means there is
// no bundle to look for.
std::vector<std::string> appBundleNames(AgentClientID client) {
    switch (client) {
    case AgentClientID::claudeDesktop: return {"Claude.app"};
    case AgentClientID::claudeCode: return {};
    case AgentClientID::cursor: return {"Cursor.app"};
    case AgentClientID::vscode: return {"Visual Studio Code.app"};
    case AgentClientID::codex: return {"Codex.app", "ChatGPT.app"};
    case AgentClientID::raycast: return {"Raycast.app"};
    case AgentClientID::windsurf: return {"Windsurf.app"};
    case AgentClientID::zed: return {"Zed.app"};
    }
    return {};
}

std::vector<std::string> desktopFileIDs(AgentClientID client) {
    // Claude (desktop), Raycast and Codex have no Linux application; Claude
    // Code and Codex are found as commands.
    switch (client) {
    case AgentClientID::cursor: return {"cursor.desktop"};
    // The id depends on the packaging: code_code.desktop is the form snap gives,
    // com.visualstudio.code.desktop the Flatpak one.
    case AgentClientID::vscode: return {"code.desktop", "code_code.desktop", "com.visualstudio.code.desktop"};
    case AgentClientID::windsurf: return {"windsurf.desktop"};
    case AgentClientID::zed: return {"dev.zed.Zed.desktop", "zed.desktop"};
    // A client added to the enum lands here without a compiler warning, unlike in the switches
    // that have no default.
    default: return {};
    }
}

// AgentClientDetector::detect dereferences the result for Claude Code and Codex without a check,
// so both must keep a value.
std::optional<std::string_view> commandName(AgentClientID client) {
    if (client == AgentClientID::claudeCode) return "claude";
    if (client == AgentClientID::codex) return "codex";
    return std::nullopt;
}

// Having a command name does not decide the method: Codex has one, yet it is connected through its
// configuration file.
AgentConnectMethod connectMethod(AgentClientID client) {
    switch (client) {
    case AgentClientID::claudeDesktop:
    case AgentClientID::codex:
    case AgentClientID::windsurf: return AgentConnectMethod::configFile;
    case AgentClientID::claudeCode: return AgentConnectMethod::command;
    case AgentClientID::cursor:
    case AgentClientID::vscode:
    case AgentClientID::raycast: return AgentConnectMethod::installLink;
    case AgentClientID::zed: return AgentConnectMethod::manual;
    }
    // A value outside the enumerators falls back to manual.
    return AgentConnectMethod::manual;
}

// Has a value for exactly the clients for which readsConfigAtLaunch() is true.
std::optional<std::string_view> runningBundleIdentifier(AgentClientID client) {
    if (client == AgentClientID::claudeDesktop) return "com.anthropic.claudefordesktop";
    if (client == AgentClientID::windsurf) return "com.exafunction.windsurf";
    return std::nullopt;
}

// Not the same as being connected by configuration file: Codex is connected that way too, but
// gives false here.
bool readsConfigAtLaunch(AgentClientID client) {
    return client == AgentClientID::claudeDesktop || client == AgentClientID::windsurf;
}

// Does not follow from the connect method: Cursor and Raycast both use an install link, but only
// Cursor gives true.
bool canTakeHandoff(AgentClientID client) {
    return client == AgentClientID::claudeDesktop || client == AgentClientID::cursor ||
           client == AgentClientID::vscode;
}

// Overload for the method, chosen by argument type; the client's rawValue() is a separate set of
// texts.
std::string_view rawValue(AgentConnectMethod method) {
    switch (method) {
    case AgentConnectMethod::configFile: return "configFile";
    case AgentConnectMethod::command: return "command";
    case AgentConnectMethod::installLink: return "installLink";
    case AgentConnectMethod::manual: return "manual";
    }
    return {};
}

}  // namespace velmora::AgentClients
