// The AI client applications the user connected, as far as the Ask page
// needs them: the clients a question can be handed to and where their
// applications are looked for. So far it has loaded and knows no connected
// client (the agents page's model fills this). GUI thread.
#pragma once

#include <vector>

#include <QObject>

#include "Agents/AgentClientID.hpp"
#include "Agents/AgentEnvironment.hpp"

namespace velmora {

class AgentsModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasLoaded READ hasLoaded CONSTANT)

public:
    explicit AgentsModel(AgentEnvironment environment = AgentEnvironment::current(),
                         QObject* parent = nullptr);
    static AgentsModel& shared();

    bool hasLoaded() const { return true; }
    const AgentEnvironment& environment() const { return environment_; }
    // Of the clients that take a hand-off, those connected, in display order.
    const std::vector<AgentClientID>& handoffClients() const { return handoffClients_; }

    // What tests set.
    void setHandoffClients(std::vector<AgentClientID> clients);
    void setEnvironment(AgentEnvironment environment) { environment_ = std::move(environment); }

Q_SIGNALS:
    void handoffClientsChanged();

private:
    AgentEnvironment environment_;
    std::vector<AgentClientID> handoffClients_;
};

}  // namespace velmora
