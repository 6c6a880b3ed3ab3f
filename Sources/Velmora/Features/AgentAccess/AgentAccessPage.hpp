// What the Agent access page shows, derived here and handed to QML as plain
// values: per AI client its card (the status pill, the main button, the test
// result, the menu, the details popover's rows), the server command and
// whether it is in place, the manual setup snippet of the chosen client, the
// fixed table of MCP tools, the answers card's pill and banner; and the
// page's actions on the AI client model. The server command counts as in
// place when it is executable at that reading; nothing is cached. The copy
// buttons' "Copied" lasts 2 seconds after each press, each press on its own
// delayed call.
//
// Threading: GUI thread.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include "Agents/AgentClientID.hpp"
#include "Agents/MCPProbeResult.hpp"
#include "Features/AgentAccess/AgentClientStatus.hpp"
#include "Model/PlatformWords.hpp"
#include "State/DelayedCall.hpp"

namespace velmora {

class AgentsModel;
class APIKeySettings;
class AgentEnvironment;
class OnDeviceLanguageModel;

class AgentAccessPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The AI client model and the key settings (the shared ones unless set).
    Q_PROPERTY(QObject* agents READ agentsObject WRITE setAgents NOTIFY agentsChanged)
    Q_PROPERTY(QObject* keySettings READ keySettingsObject WRITE setKeySettings NOTIFY agentsChanged)
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool serverReady READ serverReady NOTIFY changed)
    Q_PROPERTY(QVariantMap serverPill READ serverPill NOTIFY changed)
    Q_PROPERTY(QString commandPath READ commandPath NOTIFY changed)
    Q_PROPERTY(QString commandDisplay READ commandDisplay NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(QString manualClient READ manualClient WRITE setManualClient NOTIFY changed)
    Q_PROPERTY(QVariantList manualOptions READ manualOptions NOTIFY changed)
    Q_PROPERTY(QString manualCaption READ manualCaption NOTIFY changed)
    Q_PROPERTY(QString manualSnippet READ manualSnippet NOTIFY changed)
    Q_PROPERTY(bool copiedPath READ copiedPath NOTIFY changed)
    Q_PROPERTY(bool copiedSnippet READ copiedSnippet NOTIFY changed)
    Q_PROPERTY(QVariantList tools READ tools CONSTANT)
    Q_PROPERTY(QVariantMap answersPill READ answersPill NOTIFY changed)
    Q_PROPERTY(bool showsBanner READ showsBanner NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(QVariantList ladderSteps READ ladderSteps NOTIFY changed)

public:
    struct Tool {
        const char* name;
        const char* kind;  // "read", "preview" or "scan"
    };
    // The page's own order: reading tools, the two preview tools, the scan tool.
    static const std::vector<Tool>& toolTable();

    // Who reads and writes what; the system's by default.
    struct Services {
        std::function<std::filesystem::path()> command;
        std::function<void(const std::string& text)> copyText;
        DelayedCall::Schedule schedule;
        std::shared_ptr<const OnDeviceLanguageModel> onDevice;  // for the answer ladder
    };

    explicit AgentAccessPage(QObject* parent = nullptr);
    ~AgentAccessPage() override;

    // Tests: other services, and the macOS word table.
    void setServices(Services services);
    void setWords(const PlatformWords& words);

    QObject* agentsObject() const;
    void setAgents(QObject* agents);
    QObject* keySettingsObject() const;
    void setKeySettings(QObject* settings);

    bool hasLoaded() const;
    QString errorText() const;
    bool serverReady() const;
    QVariantMap serverPill() const;
    QString commandPath() const;
    QString commandDisplay() const;
    QVariantList cards() const;
    QString manualClient() const;
    void setManualClient(const QString& client);
    QVariantList manualOptions() const;
    QString manualCaption() const;
    QString manualSnippet() const;
    bool copiedPath() const { return copiedPath_; }
    bool copiedSnippet() const { return copiedSnippet_; }
    QVariantList tools() const;
    QVariantMap answersPill() const;
    bool showsBanner() const;
    QString bannerText() const;
    QVariantList ladderSteps() const;

    // The pure parts of a card, for the view and the tests.
    static QVariantMap statusPill(AgentClientStatus status, AgentClientID client);
    static QVariantMap mainButton(AgentClientStatus status, bool serverReady);
    // "17 tools · 0.42 s".
    static std::string testResultText(const MCPProbeResult& result);
    static std::string testResultHelp(const MCPProbeResult& result);
    static std::string method(AgentClientID client, bool hasMCPBundle);
    // Whether the file is an executable the user may run.
    static bool isExecutable(const std::filesystem::path& file);

    Q_INVOKABLE void refresh();
    // The card's main button, by its status.
    Q_INVOKABLE void pressMain(const QString& client);
    // A menu item of a card: "test", "reveal", "snippet" or "disconnect".
    Q_INVOKABLE void runMenuItem(const QString& client, const QString& item);
    Q_INVOKABLE void copyPath();
    Q_INVOKABLE void copySnippet();
    Q_INVOKABLE void closeError();
    // True when the rung opens the API key sheet (the key rung); the others do nothing here.
    Q_INVOKABLE bool selectRung(int rung) const;

Q_SIGNALS:
    void agentsChanged();
    void changed();

private:
    AgentsModel& agents() const;
    const APIKeySettings& keySettings() const;
    void follow();
    std::filesystem::path command() const;
    QVariantMap card(AgentClientID client) const;
    void flash(bool AgentAccessPage::*flag);

    QPointer<AgentsModel> agents_;
    QPointer<APIKeySettings> keySettings_;
    Services services_;
    const PlatformWords* words_ = &PlatformWords::system();
    AgentClientID manualClient_ = AgentClientID::claudeCode;
    bool copiedPath_ = false;
    bool copiedSnippet_ = false;
    std::vector<std::unique_ptr<DelayedCall>> flashes_;
    QList<QMetaObject::Connection> watches_;
};

}  // namespace velmora
