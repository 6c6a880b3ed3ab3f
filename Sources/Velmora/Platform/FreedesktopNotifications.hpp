// org.freedesktop.Notifications on the session bus. Asks the service's
// capabilities once, before the first notice: buttons go only to a service
// that lists "actions", and bodies are escaped for one that lists
// "body-markup". Every notice names the application ("Velmora", its id as the
// icon and the desktop entry) with normal urgency.
#pragma once

#include <deque>
#include <optional>

#include <QDBusConnection>
#include <QPointer>
#include <QStringList>

#include "Platform/NotificationCenter.hpp"

namespace velmora {

class FreedesktopNotifications final : public NotificationCenter {
    Q_OBJECT

public:
    // `appId` names the icon and the desktop entry.
    FreedesktopNotifications(QDBusConnection bus, QString appId, QObject* parent = nullptr);

    bool reachable() const override { return reachable_; }
    void askServer(QObject* context, std::function<void(bool)> answered) override;
    void notify(const Notice& notice, QObject* context, Posted posted) override;

    // "&", "<" and ">" as entities, for a service that reads markup.
    static QString escapeMarkup(const QString& text);

private Q_SLOTS:
    void actionInvokedOnBus(uint id, const QString& key);
    void closedOnBus(uint id, uint reason);

private:
    struct Waiting {
        Notice notice;
        QPointer<QObject> context;
        Posted posted;
    };
    void askCapabilities();
    void send(const Waiting& waiting);

    QDBusConnection bus_;
    QString appId_;
    bool reachable_ = false;
    bool asking_ = false;
    std::optional<QStringList> capabilities_;
    std::deque<Waiting> waiting_;
};

}  // namespace velmora
