// A session bus of a test's own: a dbus-daemon that listens in a folder of
// the test and starts only the services of the test's own service folder,
// run with the given environment and stopped with the object (or by stop()).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace velmora::test {

class PrivateSessionBus {
public:
    PrivateSessionBus() = default;
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;
    ~PrivateSessionBus() { stop(); }

    // Writes the bus's configuration into `folder` and starts the bus; false
    // when it did not start or name its address.
    bool start(const std::filesystem::path& folder, const std::filesystem::path& listen,
               const std::filesystem::path& services,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        stop();
        const auto config = folder / "bus.conf";
        std::ofstream(config)
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
               "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>session</"
               "type>"
               "<listen>unix:dir="
            << listen.string() << "</listen><auth>EXTERNAL</auth><servicedir>" << services.string()
            << "</servicedir><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        bus_.setProcessEnvironment(environment);
        bus_.setProcessChannelMode(QProcess::SeparateChannels);
        bus_.start(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")),
                   {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                    QString::fromStdString("--config-file=" + config.string())});
        if (!bus_.waitForStarted()) return false;
        while (!bus_.canReadLine()) {
            if (!bus_.waitForReadyRead(10000)) return false;
        }
        address_ = bus_.readLine().trimmed().toStdString();
        return !address_.empty();
    }

    void stop() {
        if (bus_.state() != QProcess::NotRunning) {
            bus_.terminate();
            bus_.waitForFinished(5000);
        }
        address_.clear();
    }

    // The address clients connect to; empty while it does not run.
    const std::string& address() const { return address_; }

private:
    QProcess bus_;
    std::string address_;
};

}  // namespace velmora::test
