/*
 * Builds one map per client for the view, choosing symbol and help by whether the client is
 * claudeDesktop, the same test ClientHandOff::handOff uses to pick its route.
 */
#include "Features/AgentAccess/HandOffButtons.hpp"

#include <QVariantMap>

#include "Model/L10n.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora::HandOffButtons {

QVariantList rows(const std::vector<AgentClientID>& clients,
                  const std::function<std::string(AgentClientID)>& copyHelp) {
    QVariantList made;
    for (const AgentClientID client : clients) {
        // copyHelp is called for the other clients only, and must then be set, as calling an empty
        // std::function throws.
        const bool desktop = client == AgentClientID::claudeDesktop;
        made.append(QVariantMap{
            {QStringLiteral("id"), qtText(AgentClients::rawValue(client))},
            {QStringLiteral("symbol"),
             desktop ? QStringLiteral("arrow.up.forward.app") : QStringLiteral("doc.on.clipboard")},
            {QStringLiteral("help"),
             qtText(desktop ? L10n::tr("Ask in Claude with the Velmora connector") : copyHelp(client))}});
    }
    return made;
}

}  // namespace velmora::HandOffButtons
