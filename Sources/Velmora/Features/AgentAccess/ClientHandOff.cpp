/*
 * Sends a prompt one of two ways: claudeDesktop gets it inside a link and the function returns,
 * while other clients go through copy and then a launch. The members are replaceable hooks, and
 * handOff checks each before using it, so a partly filled value skips those steps. system()
 * assigns all of them for the real desktop.
 */
#include "Features/AgentAccess/ClientHandOff.hpp"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

#include "Agents/MCPDeepLinks.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Platform/ConfigFileSystem.hpp"

namespace velmora {

void ClientHandOff::handOff(const std::string& prompt, AgentClientID client) const {
    if (client == AgentClientID::claudeDesktop) {
        if (openUrl)
            openUrl(QUrl(QString::fromStdString(MCPDeepLinks::claudeNewChat(prompt)), QUrl::StrictMode));
        return;
    }
    if (copy) copy(QString::fromStdString(prompt));
    // Copying comes first, so a missing lookup, launcher or application does not cost the user the
    // prompt.
    if (!appURL || !launcher) return;
    if (const auto application = appURL(client)) launcher->launch(*application);
}

ClientHandOff ClientHandOff::system(const std::string& home) {
    ClientHandOff made;
    made.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    made.copy = [](const QString& text) {
        auto* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(text);
    };
    made.appURL = [](AgentClientID client) {
        return AgentsModel::shared().environment().appURL(client, ConfigFileSystem::system());
    };
    made.launcher = DesktopEntryLauncher::system(home);
    return made;
}

}  // namespace velmora
