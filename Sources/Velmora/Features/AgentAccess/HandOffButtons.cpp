#include "Features/AgentAccess/HandOffButtons.hpp"

#include <QVariantMap>

#include "Model/L10n.hpp"

namespace velmora::HandOffButtons {

namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QVariantList rows(const std::vector<AgentClientID>& clients,
                  const std::function<std::string(AgentClientID)>& copyHelp) {
    QVariantList made;
    for (const AgentClientID client : clients) {
        const bool desktop = client == AgentClientID::claudeDesktop;
        made.append(QVariantMap{
            {QStringLiteral("id"), q(AgentClients::rawValue(client))},
            {QStringLiteral("symbol"),
             desktop ? QStringLiteral("arrow.up.forward.app") : QStringLiteral("doc.on.clipboard")},
            {QStringLiteral("help"),
             q(desktop ? L10n::tr("Ask in Claude with the Velmora connector") : copyHelp(client))}});
    }
    return made;
}

}  // namespace velmora::HandOffButtons
