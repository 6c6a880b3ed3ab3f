// The confirmation sheet's side of the AI client model: whether a request
// waits (`shown`), what the sheet draws of it (`content`, made once per
// request), the client's icon following detection (`appURL`), and the two
// answers. Confirm performs the model's current request (nothing when it was
// cleared meanwhile); for a step in the client it only starts the client
// from its desktop file, when it has one, and drops the request. Cancel
// drops the request; nothing runs.
//
// Threading: GUI thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include "Features/AgentAccess/ConfirmAgentActionContent.hpp"

namespace velmora {

class AgentsModel;
class DesktopEntryLauncher;

class ConfirmAgentActionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The AI client model (the shared one unless set).
    Q_PROPERTY(QObject* agents READ agentsObject WRITE setAgents NOTIFY agentsChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString requestId READ requestId NOTIFY changed)
    Q_PROPERTY(QVariantMap content READ content NOTIFY changed)
    Q_PROPERTY(QString client READ client NOTIFY changed)
    Q_PROPERTY(QString appURL READ appURL NOTIFY appURLChanged)

public:
    explicit ConfirmAgentActionController(QObject* parent = nullptr);
    // With this model and launcher (tests).
    ConfirmAgentActionController(AgentsModel& agents, std::shared_ptr<const DesktopEntryLauncher> launcher,
                                 QObject* parent = nullptr);

    QObject* agentsObject() const;
    void setAgents(QObject* agents);
    bool shown() const { return content_.has_value(); }
    QString requestId() const;
    QVariantMap content() const;
    QString client() const;
    QString appURL() const;

    // The whole content as drawn (a map of plain values).
    static QVariantMap describe(const ConfirmAgentActionContent& content);

    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void agentsChanged();
    void changed();
    void appURLChanged();

private:
    AgentsModel* agents() const;
    void follow();
    void pendingChanged();

    QPointer<AgentsModel> agents_;
    std::shared_ptr<const DesktopEntryLauncher> launcher_;
    std::optional<std::string> requestId_;
    std::optional<ConfirmAgentActionContent> content_;
    QVariantMap described_;
    QMetaObject::Connection pendingWatch_;
    QMetaObject::Connection statesWatch_;
};

}  // namespace velmora
