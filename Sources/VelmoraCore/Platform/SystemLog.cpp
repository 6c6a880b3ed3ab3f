/*
 * Sends each message as one datagram over a Unix socket. A single unbound socket serves both
 * routes: every write looks at the journal path first and builds either a set of fields or one
 * syslog line, then hands it to the same send. Results of sending are ignored, so a message that
 * cannot be delivered is gone.
 */
#include "Platform/SystemLog.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include <fmt/format.h>

namespace velmora {

namespace {

constexpr const char* kJournalSocket = "/run/systemd/journal/socket";
constexpr const char* kSyslogSocket = "/dev/log";
constexpr int kUserFacility = 1;

bool isSocket(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// One field of journald's native protocol: "NAME=value\n", or, for a value
// with a newline, "NAME\n" + its length as 64-bit little-endian + value + "\n".
void appendField(std::string& out, std::string_view name, std::string_view value) {
    out.append(name);
    // A bare newline would end the field early, hence the form with a length.
    if (value.find('\n') == std::string_view::npos) {
        out.push_back('=');
        out.append(value);
    } else {
        out.push_back('\n');
        std::uint64_t size = value.size();
        // Shifting fixes the byte order on any machine: a length of 300 is written as 44, 1 and
        // six zeros.
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((size >> (8 * i)) & 0xff));
        out.append(value);
    }
    out.push_back('\n');
}

class SocketSystemLog final : public SystemLog {
public:
    SocketSystemLog(std::string journal, std::string syslog)
        : journal_(std::move(journal)), syslog_(std::move(syslog)) {
        // On failure the descriptor stays negative, and write returns at once.
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    }
    ~SocketSystemLog() override {
        if (fd_ >= 0) ::close(fd_);
    }

    void write(std::string_view subsystem, std::string_view category, Level level,
               std::string_view message) override {
        if (fd_ < 0) return;
        // Checked on every write, so a journal socket that appears or goes away later changes the
        // route.
        if (isSocket(journal_)) {
            std::string datagram;
            appendField(datagram, "MESSAGE", message);
            appendField(datagram, "PRIORITY", std::to_string(static_cast<int>(level)));
            appendField(datagram, "SYSLOG_FACILITY", std::to_string(kUserFacility));
            appendField(datagram, "SYSLOG_IDENTIFIER", category);
            appendField(datagram, "VELMORA_SUBSYSTEM", subsystem);
            send(journal_, datagram);
            return;
        }
        // "<priority>tag[pid]: message", the form syslog daemons and journald read.
        const int priority = kUserFacility * 8 + static_cast<int>(level);
        // The facility fills the bits above the three of the severity: an error gives 1 * 8 + 3,
        // so the line starts with <11>.
        send(syslog_, fmt::format("<{}>{}[{}]: {}", priority, category, ::getpid(), message));
    }

private:
    void send(const std::string& path, const std::string& datagram) const {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path must leave room for its terminating null, which the copy below includes.
        if (path.size() >= sizeof address.sun_path) return;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        (void)::sendto(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL,
                       reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }

    std::string journal_;
    std::string syslog_;
    int fd_ = -1;
};

}  // namespace

std::shared_ptr<SystemLog> SystemLog::system() {
    // Created on the first call and shared by all callers from then on.
    static const std::shared_ptr<SystemLog> log = atSockets(kJournalSocket, kSyslogSocket);
    return log;
}

std::shared_ptr<SystemLog> SystemLog::atSockets(std::string journalSocket, std::string syslogSocket) {
    return std::make_shared<SocketSystemLog>(std::move(journalSocket), std::move(syslogSocket));
}

}  // namespace velmora
