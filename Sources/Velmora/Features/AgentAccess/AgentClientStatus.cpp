// The status rule and the hand-off clients.
#include "Features/AgentAccess/AgentClientStatus.hpp"

namespace velmora::AgentClientStatusRule {

// The checks run from strongest to weakest, so moving one changes the result: a configured client
// under test reads as testing, not connected.
AgentClientStatus status(const std::optional<AgentClientDetection>& detection, bool testing,
                         bool restartNeeded, bool linkOpened) {
    // The lines below may dereference the optional only because of this return.
    if (!detection) return AgentClientStatus::notConnected;
    if (testing) return AgentClientStatus::testing;
    const bool configured = detection->configured == AgentConfiguredState::yes;
    // Zed leaves the function here, so an outstanding restart, a missing installation or an opened
    // link does not change its status.
    if (detection->client == AgentClientID::zed) {
        return configured ? AgentClientStatus::connected : AgentClientStatus::manual;
    }
    if (configured) return restartNeeded ? AgentClientStatus::needsRestart : AgentClientStatus::connected;
    if (!detection->installed) return AgentClientStatus::notInstalled;
    if (detection->configured == AgentConfiguredState::no) return AgentClientStatus::notConnected;
    // Reached only by an installed client whose configured value is neither yes nor no: linkOpened
    // true gives checkInClient, false gives notConnected.
    return linkOpened ? AgentClientStatus::checkInClient : AgentClientStatus::notConnected;
}

namespace {

// The connected clients (or those waiting for a restart) that do or do not take a hand-off.
std::vector<AgentClientID> connected(const std::function<AgentClientStatus(AgentClientID)>& statusOf,
                                     bool takingHandoff) {
    std::vector<AgentClientID> clients;
    for (const AgentClientID client : AgentClients::allCases) {
        // Filtering first means statusOf is asked only about clients on the wanted side, and the
        // two public lists can never share a client.
        if (AgentClients::canTakeHandoff(client) != takingHandoff) continue;
        const AgentClientStatus status = statusOf(client);
        if (status == AgentClientStatus::connected || status == AgentClientStatus::needsRestart) {
            clients.push_back(client);
        }
    }
    return clients;
}

}  // namespace

std::vector<AgentClientID> handoffClients(const std::function<AgentClientStatus(AgentClientID)>& statusOf) {
    return connected(statusOf, true);
}

std::vector<AgentClientID> connectedWithoutHandoff(const std::function<AgentClientStatus(AgentClientID)>& statusOf) {
    return connected(statusOf, false);
}

}  // namespace velmora::AgentClientStatusRule
