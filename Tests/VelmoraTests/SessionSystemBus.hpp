// For suites that run under dbus-run-session and need the system bus: the
// session bus stands in for it. Call before anything in the process asks
// for the system bus; false when there is no session bus.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace velmora::test {

inline bool useSessionBusAsSystemBus() {
    const QByteArray session = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (session.isEmpty()) return false;
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", session);
    return true;
}

}  // namespace velmora::test
