// What the confirmation sheet shows for one pending request: its title, the
// content for the kind of action (a configuration edit with its file, pills
// and folded diff; a command with its summary and whole line; a step in the
// client with its instruction), and the confirm button's label and tone.
// Built once when the sheet opens; the diff is computed once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Agents/AgentConnectAction.hpp"
#include "Agents/AgentEnvironment.hpp"
#include "Agents/DiffLine.hpp"
#include "Features/AgentAccess/DiffRows.hpp"

namespace velmora {

struct ConfirmAgentActionContent {
    struct Pill {
        std::string text;
        std::string tone;    // ok, danger, grey, blue, warn
        std::string symbol;  // empty for none
        std::string help;    // hover help, empty for none
        bool operator==(const Pill&) const = default;
    };
    enum class Kind { edit, command, inClient, none };

    std::string title;  // "Connect Windsurf"
    Kind kind = Kind::none;
    // An edit: the file as the client names it ("~/…") and its full path, the pills, the diff and its rows.
    std::string fileText;
    std::string filePath;
    std::vector<Pill> pills;
    std::vector<DiffLine> lines;
    DiffRows rows;
    // A command: its summary and the whole line meant for the user.
    std::string summary;
    std::string commandLine;
    // A step in the client.
    std::string instruction;
    std::string confirmLabel;  // "Connect", "Disconnect" or "Open <name>"
    std::string confirmTone;   // accent or danger

    static ConfirmAgentActionContent make(AgentClientID client, bool connecting,
                                          const AgentConnectAction& action,
                                          const AgentEnvironment& environment);
};

}  // namespace velmora
