// An answer ladder's services for tests: a scripted on-device model, a
// scripted transport, the clients and key settings of the test's own, and
// hand-offs that record the links opened, the texts copied and the desktop
// entries started (the applications the test names).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QUrl>

#include "Features/AgentAccess/AnswerServices.hpp"
#include "Features/Ask/AskControllerWorld.hpp"
#include "ScriptedHTTPTransport.hpp"
#include "ScriptedLanguageModel.hpp"

namespace velmora::test {

struct ScriptedAnswerServices {
    inline static const std::string apiKey = "sk-ant-api03-" + std::string(40, 'k');

    std::shared_ptr<ScriptedLanguageModel> model = std::make_shared<ScriptedLanguageModel>();
    std::shared_ptr<ScriptedHTTPTransport> transport = std::make_shared<ScriptedHTTPTransport>();
    std::shared_ptr<askworld::RecordingLauncher> launcher = std::make_shared<askworld::RecordingLauncher>();
    AgentsModel agents;
    APIKeySettings key;
    std::vector<QUrl> opened;
    std::vector<QString> copied;
    std::map<AgentClientID, std::filesystem::path> applications;

    // `systemModel`, when given, stands in for the scripted model.
    AnswerServices services(std::shared_ptr<const OnDeviceLanguageModel> systemModel = nullptr) {
        AnswerServices made;
        made.model = systemModel ? systemModel : model;
        made.agents = &agents;
        made.key = &key;
        made.transport = transport;
        made.handOff.openUrl = [this](const QUrl& url) { opened.push_back(url); };
        made.handOff.copy = [this](const QString& text) { copied.push_back(text); };
        made.handOff.appURL = [this](AgentClientID client) -> std::optional<std::filesystem::path> {
            const auto found = applications.find(client);
            if (found == applications.end()) return std::nullopt;
            return found->second;
        };
        made.handOff.launcher = launcher;
        return made;
    }

    // Switched on, with a key stored.
    void useKey() {
        key.setEnabled(true);
        key.setHasKey(true);
        key.setKeyReader([] { return std::optional<std::string>(apiKey); });
    }

    // Whether the one request sent carried the key in its header only.
    bool keyOnlyInHeader() const {
        const auto sent = transport->sent();
        if (sent.size() != 1) return false;
        bool inHeader = false;
        for (const auto& [name, value] : sent[0].headers) inHeader = inHeader || (name == "x-api-key" && value == apiKey);
        return inHeader && sent[0].body.find(apiKey) == std::string::npos;
    }
};

}  // namespace velmora::test
