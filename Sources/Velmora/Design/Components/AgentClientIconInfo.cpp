/*
 * Turns a client id and a desktop file into the name, the terminal flag and the image source that
 * a view binds to. The setters ignore an equal value and otherwise emit one shared signal, on
 * which bindings read the derived values again. Those are worked out at each read from the two
 * stored strings, so they cannot fall out of step with them.
 */
#include "Design/Components/AgentClientIconInfo.hpp"

#include "Agents/AgentClientID.hpp"
#include "Platform/ClientIconProvider.hpp"

namespace velmora {

void AgentClientIconInfo::setClient(const QString& client) {
    if (client == client_) return;
    client_ = client;
    Q_EMIT changed();
}

void AgentClientIconInfo::setAppURL(const QString& url) {
    if (url == appURL_) return;
    appURL_ = url;
    Q_EMIT changed();
}

QString AgentClientIconInfo::name() const {
    const auto known = AgentClients::fromRawValue(client_.toStdString());
    if (!known) return client_;
    const auto name = AgentClients::displayName(*known);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

bool AgentClientIconInfo::terminal() const {
    const auto known = AgentClients::fromRawValue(client_.toStdString());
    // The test of known must precede its dereference. A desktop file rules the terminal tile out
    // even when it names no drawable icon.
    return appURL_.isEmpty() && known &&
           (*known == AgentClientID::claudeCode || *known == AgentClientID::codex);
}

QString AgentClientIconInfo::imageSource() const {
    // Only an icon that can be drawn: the tile stands in for the others.
    if (appURL_.isEmpty() || !ClientIconProvider::hasIcon(appURL_.toStdString())) return {};
    return ClientIconProvider::source(appURL_);
}

}  // namespace velmora
