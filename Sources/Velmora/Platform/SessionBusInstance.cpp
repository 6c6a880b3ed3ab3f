// The session-bus name of the running copy.
#include "Platform/SessionBusInstance.hpp"

#include <algorithm>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QObject>

#include "Platform/InstanceEndpoint.hpp"

namespace velmora {

namespace {

// Compares whole arguments: "--watch" matches, "--watch=1" does not.
bool has(const std::vector<std::string>& arguments, const char* flag) {
    return std::find(arguments.begin(), arguments.end(), flag) != arguments.end();
}

class DBusInstance : public SessionBusInstance {
public:
    explicit DBusInstance(std::string name) : name_(QString::fromStdString(name)) {}

    Claim claim(std::function<void()> onShowRequested) override {
        auto bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || bus.interface() == nullptr) return Claim::noBus;
        // DontQueueService gets an immediate answer instead of a place in the queue for the name,
        // and DontAllowReplacement keeps a later start from taking it over.
        const auto reply = bus.interface()->registerService(name_, QDBusConnectionInterface::DontQueueService,
                                                            QDBusConnectionInterface::DontAllowReplacement);
        if (!reply.isValid()) return Claim::noBus;
        if (reply.value() != QDBusConnectionInterface::ServiceRegistered) return Claim::taken;
        // Created only once the name is owned, so a null `endpoint_` tells `release()` that there
        // is nothing to give up.
        endpoint_ = std::make_unique<InstanceEndpoint>(std::move(onShowRequested));
        bus.registerObject(QStringLiteral("/"), endpoint_.get(), QDBusConnection::ExportAllSlots);
        return Claim::owned;
    }

    bool askOwnerToShowWindow() override {
        auto bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return false;
        // The empty interface leaves the method to be found by its member name alone.
        auto call = QDBusMessage::createMethodCall(name_, QStringLiteral("/"), QString(),
                                                   QStringLiteral("ShowMainWindow"));
        // Blocks the calling thread for up to 5000 ms; a timeout comes back as an error message,
        // not a ReplyMessage, and so gives false.
        const auto reply = bus.call(call, QDBus::Block, 5000);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    void release() override {
        if (endpoint_ == nullptr) return;
        auto bus = QDBusConnection::sessionBus();
        if (bus.isConnected() && bus.interface() != nullptr) bus.interface()->unregisterService(name_);
    }

private:
    QString name_;
    std::unique_ptr<InstanceEndpoint> endpoint_;
};

}  // namespace

SessionBusInstance::Action SessionBusInstance::action(Claim claim, const std::vector<std::string>& arguments) {
    // Covers `noBus` as well as `owned`: without a bus the start simply goes on.
    if (claim != Claim::taken) return Action::run;
    // Tested before the quiet flags, so a start carrying both "--mcp-bridge" and "--watch" still
    // runs.
    if (has(arguments, "--mcp-bridge")) return Action::run;
    // A background start for the disk watch or for the bus's activation: the
    // running copy serves it.
    if (has(arguments, "--watch") || has(arguments, "--dbus-activated")) return Action::exitQuietly;
    return Action::showOwnerAndExit;
}

std::unique_ptr<SessionBusInstance> SessionBusInstance::sessionBus(std::string name) {
    return std::make_unique<DBusInstance>(std::move(name));
}

}  // namespace velmora
