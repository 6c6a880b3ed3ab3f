// The shortcut intents' object on the session bus, as a virtual object: its
// interface is named after the application id, which is only known at run time.
#include "Platform/ShortcutsBus.hpp"

#include <algorithm>

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>

namespace velmora {

namespace {

// Serves calls from a list of method names given at run time, where a usual Qt object would need
// them as compiled slots. Returning false from `handleMessage` tells Qt D-Bus that the message was
// not handled here; true means that a reply was sent or will be.
class ShortcutsObject final : public QDBusVirtualObject {
public:
    ShortcutsObject(QString interface, std::vector<std::string> methods, ShortcutsBus::Handler handler)
        : interface_(std::move(interface)), methods_(std::move(methods)), handler_(std::move(handler)) {}

    QString introspect(const QString& /*path*/) const override {
        QString xml = QStringLiteral("<interface name=\"%1\">").arg(interface_);
        for (const auto& method : methods_) {
            xml += QStringLiteral("<method name=\"%1\"><arg type=\"s\" direction=\"out\"/></method>")
                       .arg(QString::fromStdString(method));
        }
        return xml + QStringLiteral("</interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage) return false;
        // D-Bus lets a caller leave the interface out, so an empty one is accepted and only a
        // different one is turned away.
        if (!message.interface().isEmpty() && message.interface() != interface_) return false;
        const std::string member = message.member().toStdString();
        // The handler is thus called only with names that were exported.
        if (std::find(methods_.begin(), methods_.end(), member) == methods_.end()) return false;
        if (!message.arguments().isEmpty()) {
            connection.send(
                message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No arguments are taken.")));
            // The error reply already answers the call, so it counts as handled.
            return true;
        }
        // The answer may come later (after the index opens): the reply goes then.
        message.setDelayedReply(true);
        // The lambda keeps its own copies of the message and connection, because the references
        // passed in may be gone when the answer comes. It must be called once: without it the
        // caller waits until its timeout, and each call sends a reply.
        handler_(member, [message, connection](const std::string& text) {
            connection.send(message.createReply(QString::fromStdString(text)));
        });
        return true;
    }

private:
    QString interface_;
    std::vector<std::string> methods_;
    ShortcutsBus::Handler handler_;
};

class SessionShortcutsBus final : public ShortcutsBus {
public:
    ~SessionShortcutsBus() override {
        // Runs before the members are destroyed, so the bus drops its pointer while the object
        // still exists.
        if (object_ != nullptr) QDBusConnection::sessionBus().unregisterObject(path_);
    }

    bool exportObject(const std::string& path, const std::string& interface,
                      const std::vector<std::string>& methods, Handler handler) override {
        auto bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return false;
        object_ =
            std::make_unique<ShortcutsObject>(QString::fromStdString(interface), methods, std::move(handler));
        path_ = QString::fromStdString(path);
        // The connection gets a plain pointer and `object_` stays the owner. SingleNode limits the
        // object to this exact path, without the paths below it.
        if (!bus.registerVirtualObject(path_, object_.get(), QDBusConnection::SingleNode)) {
            // With `object_` null again, the destructor does not unregister a path that this
            // instance failed to get.
            object_.reset();
            return false;
        }
        return true;
    }

private:
    std::unique_ptr<ShortcutsObject> object_;
    QString path_;
};

}  // namespace

std::unique_ptr<ShortcutsBus> ShortcutsBus::sessionBus() {
    return std::make_unique<SessionShortcutsBus>();
}

ShortcutsBus::Reply ShortcutsBus::call(const std::string& service, const std::string& path,
                                       const std::string& interface, const std::string& method,
                                       int timeoutMs) {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return {Reply::Kind::failed, bus.lastError().message().toStdString()};
    auto message =
        QDBusMessage::createMethodCall(QString::fromStdString(service), QString::fromStdString(path),
                                       QString::fromStdString(interface), QString::fromStdString(method));
    const auto reply = bus.call(message, QDBus::Block, timeoutMs);
    // A reply without arguments is no answer: it falls through, matches neither error name and
    // ends as `failed`.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        return {Reply::Kind::answered, reply.arguments().first().toString().toStdString()};
    }
    const auto name = reply.errorName();
    // Both errors say that nobody owns the service name. They are kept apart from `failed`, so
    // that a caller can tell an application that is not running from one that timed out or
    // answered with an error.
    if (name == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") ||
        name == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner")) {
        return {Reply::Kind::notRunning, {}};
    }
    return {Reply::Kind::failed, reply.errorMessage().toStdString()};
}

}  // namespace velmora
