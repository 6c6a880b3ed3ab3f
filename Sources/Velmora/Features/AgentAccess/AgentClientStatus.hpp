// The status of one AI client as the Agent access page shows it, derived on
// demand from what detection found and what the connection model knows (a
// test or setup command running, an outstanding restart, an install link
// once opened); and the clients a question can be handed to.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Agents/AgentClientDetector.hpp"
#include "Agents/AgentClientID.hpp"

namespace velmora {

enum class AgentClientStatus {
    notInstalled,
    notConnected,
    connected,
    needsRestart,
    testing,
    checkInClient,
    manual
};

namespace AgentClientStatusRule {

// The first rule that applies: not detected yet → not connected; testing;
// Zed connected with its entry, else manual; an entry → connected, or
// needs restart while one is outstanding (installed or not); not installed;
// no entry → not connected; unreadable → check in the client once its
// install link was opened, else not connected.
AgentClientStatus status(const std::optional<AgentClientDetection>& detection, bool testing,
                         bool restartNeeded, bool linkOpened);

// Of the clients that take a hand-off, in display order, those connected or
// waiting for a restart.
std::vector<AgentClientID> handoffClients(const std::function<AgentClientStatus(AgentClientID)>& statusOf);
// The clients connected (or waiting for a restart) that take no hand-off,
// such as Claude Code, which reads the index over MCP only.
std::vector<AgentClientID> connectedWithoutHandoff(const std::function<AgentClientStatus(AgentClientID)>& statusOf);

}  // namespace AgentClientStatusRule

}  // namespace velmora
