// The system log. On Linux: journald's native socket, with the category as
// the syslog identifier and the product's subsystem as a field of its own;
// where journald does not run, the classic syslog socket with the category as
// the tag. With neither, lines are dropped: logging never fails a caller.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace velmora {

class SystemLog {
public:
    // syslog severities.
    enum class Level { error = 3, warning = 4, notice = 5, info = 6, debug = 7 };

    virtual ~SystemLog() = default;
    virtual void write(std::string_view subsystem, std::string_view category, Level level,
                       std::string_view message) = 0;

    // The real system log.
    static std::shared_ptr<SystemLog> system();
    // The same writer aimed at other sockets (for tests).
    static std::shared_ptr<SystemLog> atSockets(std::string journalSocket, std::string syslogSocket);
};

}  // namespace velmora
