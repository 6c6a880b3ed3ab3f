// Notify, GetCapabilities and GetServerInformation called without blocking;
// ActionInvoked and NotificationClosed followed for the life of the client.
#include "Platform/FreedesktopNotifications.hpp"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include "Model/ProductConfig.hpp"

namespace velmora {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interfaceName = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage call(const QString& method) {
    return QDBusMessage::createMethodCall(service, path, interfaceName, method);
}

// Runs `handle` with the reply once it arrives, while the context lives.
void whenAnswered(const QDBusConnection& bus, const QDBusMessage& message, QObject* context,
                  std::function<void(const QDBusMessage&)> handle) {
    // The context is both the watcher's parent and the connection's receiver, so destroying it
    // drops the reply unhandled.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, handle = std::move(handle)] {
                         // Deletion waits for the event loop, so the watcher is still valid when
                         // its reply is read on the next line.
                         watcher->deleteLater();
                         handle(watcher->reply());
                     });
}

}  // namespace

FreedesktopNotifications::FreedesktopNotifications(QDBusConnection bus, QString appId, QObject* parent)
    : NotificationCenter(parent), bus_(std::move(bus)), appId_(std::move(appId)) {
    if (!bus_.isConnected() || bus_.interface() == nullptr) return;
    auto* names = bus_.interface();
    const auto owned = names->isServiceRegistered(service);
    const auto activatable = names->activatableServiceNames();
    // A service that is not running still counts when the bus can start it on demand.
    reachable_ = (owned.isValid() && owned.value()) ||
                 (activatable.isValid() && activatable.value().contains(service));
    // These connections are matched by text at run time: the slot names and parameter types must
    // fit the signals' D-Bus types, and a mismatch is not a compile error.
    bus_.connect(service, path, interfaceName, QStringLiteral("ActionInvoked"), this,
                 SLOT(actionInvokedOnBus(uint, QString)));
    bus_.connect(service, path, interfaceName, QStringLiteral("NotificationClosed"), this,
                 SLOT(closedOnBus(uint, uint)));
}

QString FreedesktopNotifications::escapeMarkup(const QString& text) {
    // Each source character is replaced once, so the ampersand of an added entity is not escaped
    // again, as repeated replacing over the whole text could do.
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&') {
            escaped += QStringLiteral("&amp;");
        } else if (c == u'<') {
            escaped += QStringLiteral("&lt;");
        } else if (c == u'>') {
            escaped += QStringLiteral("&gt;");
        } else {
            escaped += c;
        }
    }
    return escaped;
}

void FreedesktopNotifications::askServer(QObject* context, std::function<void(bool)> answered) {
    if (!reachable_) {
        // This answer comes before the function returns, the other one later from the event loop,
        // or not at all if the context is destroyed first. Callers must cope with both.
        answered(false);
        return;
    }
    whenAnswered(bus_, call(QStringLiteral("GetServerInformation")), context,
                 [answered = std::move(answered)](const QDBusMessage& reply) {
                     answered(reply.type() == QDBusMessage::ReplyMessage);
                 });
}

void FreedesktopNotifications::notify(const Notice& notice, QObject* context, Posted posted) {
    // Once capabilities_ is set the queue has been emptied, so the front entry below is this same
    // notice.
    waiting_.push_back(Waiting{notice, context, std::move(posted)});
    if (capabilities_) {
        send(waiting_.front());
        waiting_.pop_front();
        return;
    }
    askCapabilities();
}

void FreedesktopNotifications::askCapabilities() {
    // Several notices can arrive before the reply; they share one question and wait in the queue.
    if (asking_) return;
    asking_ = true;
    whenAnswered(bus_, call(QStringLiteral("GetCapabilities")), this, [this](const QDBusMessage& reply) {
        asking_ = false;
        // A service that cannot say gets plain notices without buttons.
        capabilities_ = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                            ? reply.arguments().first().toStringList()
                            : QStringList{};
        while (!waiting_.empty()) {
            send(waiting_.front());
            waiting_.pop_front();
        }
    });
}

void FreedesktopNotifications::send(const Waiting& waiting) {
    // With its context gone the notice is not shown at all, since nobody is left to take the
    // answer.
    if (waiting.context.isNull()) return;
    const bool markup = capabilities_->contains(QStringLiteral("body-markup"));
    QStringList actions;
    if (capabilities_->contains(QStringLiteral("actions"))) {
        // The list is flat, key then title. One button with key open and title Open gives four
        // entries: defaultAction, its empty title, open, Open.
        actions << QString::fromUtf8(defaultAction) << QString();
        for (const auto& [key, title] : waiting.notice.actions) {
            actions << QString::fromStdString(key) << QString::fromStdString(title);
        }
    }
    const QString body = QString::fromStdString(waiting.notice.body);
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), appId_);
    // The specification types urgency as a byte, with 1 for normal; a plain int would travel as
    // another D-Bus type.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
    auto message = call(QStringLiteral("Notify"));
    // Order and types must match Notify's signature, hence the explicit uint and int. A replaced
    // id of 0 asks for a new notification, and -1 leaves the expiry time to the server.
    message << QStringLiteral("Velmora") << uint(waiting.notice.replacesId) << appId_
            << QString::fromStdString(waiting.notice.title) << (markup ? escapeMarkup(body) : body) << actions
            << hints << int(-1);
    // The callback is copied because `waiting` refers to a queue entry that is popped as soon as
    // send() returns, before the reply is handled.
    whenAnswered(bus_, message, waiting.context.data(), [posted = waiting.posted](const QDBusMessage& reply) {
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            // On success the caller gets the server's id, the same number that actionInvoked and
            // closed carry later; on failure it gets no id and an error text.
            posted(reply.arguments().first().toUInt(), std::string());
        } else {
            const QString error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
            posted(std::nullopt, error.toStdString());
        }
    });
}

void FreedesktopNotifications::actionInvokedOnBus(uint id, const QString& key) {
    Q_EMIT actionInvoked(id, key);
}

// The second number is the reason for closing, which is not passed on.
void FreedesktopNotifications::closedOnBus(uint id, uint) {
    Q_EMIT closed(id);
}

std::shared_ptr<NotificationCenter> NotificationCenter::system() {
    return std::make_shared<FreedesktopNotifications>(
        QDBusConnection::sessionBus(), QString::fromStdString(ProductConfig::bundleIdentifier()));
}

}  // namespace velmora
