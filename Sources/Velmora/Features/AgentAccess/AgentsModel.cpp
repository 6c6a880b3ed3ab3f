#include "Features/AgentAccess/AgentsModel.hpp"

#include <algorithm>

namespace velmora {

AgentsModel::AgentsModel(AgentEnvironment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)) {}

AgentsModel& AgentsModel::shared() {
    static AgentsModel* model = new AgentsModel();
    return *model;
}

void AgentsModel::setHandoffClients(std::vector<AgentClientID> clients) {
    std::erase_if(clients, [](AgentClientID client) { return !AgentClients::canTakeHandoff(client); });
    if (clients == handoffClients_) return;
    handoffClients_ = std::move(clients);
    Q_EMIT handoffClientsChanged();
}

}  // namespace velmora
