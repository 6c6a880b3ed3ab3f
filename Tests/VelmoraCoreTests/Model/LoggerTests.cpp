/*
 * Checks what a log channel really sends, by binding local datagram sockets where the system log
 * would listen. A message goes to the journal socket as named fields, and if that socket is
 * absent, to the syslog socket as one tagged line. Each test has its own temporary folder, so
 * nothing reaches the machine's log except the one line sent through the shared scan channel.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "Model/Logger.hpp"
#include "Model/ProductConfig.hpp"
#include "TestSupport.hpp"

using velmora::Logger;
using velmora::ProductConfig;
using velmora::SystemLog;
using velmora::test::TempDir;

namespace {

// A datagram socket bound at a path, standing in for the system log.
class FakeLogSocket {
public:
    explicit FakeLogSocket(const std::string& path) {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts out zeroed and the copy stops one byte short, so the path always ends
        // in a zero. A longer path would be cut.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~FakeLogSocket() { ::close(fd_); }
    bool bound() const { return bound_; }
    // Does not wait: a datagram is already queued once the logger's send has returned, and with
    // none there the result is an empty string. Each call takes one whole message.
    std::string receive() const {
        char buffer[4096];
        const auto n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }

private:
    int fd_ = -1;
    bool bound_ = false;
};

}  // namespace

TEST(Logger, ChannelsShareTheProductSubsystem) {
    EXPECT_EQ(Logger::scan().category(), "core.scan");
    EXPECT_EQ(Logger::index().category(), "core.index");
    EXPECT_EQ(Logger::scan().subsystem(), ProductConfig::logSubsystem());
    EXPECT_EQ(Logger::index().subsystem(), Logger::scan().subsystem());
    Logger::scan().info("a line that no test reads");  // never fails, with or without a system log
}

TEST(Logger, WritesToTheJournalWithTheCategoryAsIdentifier) {
    TempDir dir;
    FakeLogSocket journal((dir / "journal").string());
    ASSERT_TRUE(journal.bound());
    Logger logger(ProductConfig::logSubsystem(), "core.scan",
                  SystemLog::atSockets(dir / "journal", dir / "log"));
    logger.error("walk failed");
    const auto datagram = journal.receive();
    EXPECT_NE(datagram.find("MESSAGE=walk failed\n"), std::string::npos) << datagram;
    EXPECT_NE(datagram.find("SYSLOG_IDENTIFIER=core.scan\n"), std::string::npos);
    // Errors have syslog severity 3, and info messages 6.
    EXPECT_NE(datagram.find("PRIORITY=3\n"), std::string::npos);
    EXPECT_NE(datagram.find("VELMORA_SUBSYSTEM=" + ProductConfig::logSubsystem() + "\n"), std::string::npos);

    logger.info("two\nlines");
    const auto binary = journal.receive();
    // A value with a line break cannot use the NAME=value form, where a line break ends the field.
    // The name stands alone, followed by the length as 8 bytes, lowest first, and then the value.
    // "two\nlines" has 9 bytes, hence \x09. The explicit size of 8 keeps the zero bytes in the
    // string.
    const std::string expected =
        std::string("MESSAGE\n") + std::string("\x09\0\0\0\0\0\0\0", 8) + "two\nlines\n";
    EXPECT_EQ(binary.compare(0, expected.size(), expected), 0);
}

TEST(Logger, FallsBackToSyslogWithTheCategoryAsTag) {
    TempDir dir;
    FakeLogSocket syslog((dir / "log").string());
    ASSERT_TRUE(syslog.bound());
    // No socket exists at the journal path in this test, which is what sends the message to the
    // second one.
    Logger logger(ProductConfig::logSubsystem(), "core.index",
                  SystemLog::atSockets(dir / "journal", dir / "log"));
    logger.info("batch committed");
    // The number in front is facility times 8 plus severity: 1 × 8 + 6 = 14, a user-level message
    // at info.
    EXPECT_EQ(syslog.receive(), "<14>core.index[" + std::to_string(::getpid()) + "]: batch committed");
}
