// The application's end of the bridge: whom it serves, how it answers the
// lines of one connection, and how it stops.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "Bridge/BridgeClient.hpp"
#include "Bridge/BridgeError.hpp"
#include "Bridge/BridgePeerPolicy.hpp"
#include "Bridge/LineReader.hpp"
#include "BridgeHarness.hpp"

namespace velmora {
namespace {

using test::Hold;
using test::RawClient;
using test::StderrCapture;

// A server whose handler echoes "<line>!" after the hold lets it pass, and
// answers nothing for lines that start with "quiet".
struct EchoServer {
    explicit EchoServer(uid_t allowed = ::getuid(), BridgePeerCheck check = BridgePeerCheck::none())
        : server(path, allowed, std::move(check), [this](const std::string& line) -> std::optional<std::string> {
              {
                  std::lock_guard guard(callsLock);
                  ++calls;
                  callsChanged.notify_all();
              }
              hold->passIfPicked(line);
              if (line.starts_with("quiet")) return std::nullopt;
              return line + "!";
          }) {
        server.start();
    }
    ~EchoServer() { hold->release(); }

    test::TempDir dir;
    std::string path = (dir / "bridge.sock").string();
    std::shared_ptr<Hold> hold =
        std::make_shared<Hold>([](const std::string& line) { return line.starts_with("slow"); });
    // A request without a reply shows only here, so tests wait for the count.
    int callsSoFar(int expected) {
        std::unique_lock guard(callsLock);
        callsChanged.wait_for(guard, std::chrono::seconds(20), [&] { return calls >= expected; });
        return calls;
    }

    std::mutex callsLock;
    std::condition_variable callsChanged;
    int calls = 0;
    BridgeServer server;
};

TEST(BridgeServer, AnswersEachLineAndSkipsBlankOnes) {
    EchoServer echo;
    RawClient client(echo.path);
    // Blank lines (Unicode white space too) reach no handler.
    client.send("\n \t\n\xE2\x80\x83\nslow\nfast\nquiet\nlast\r\n");
    LineReader reader(client.fd());
    // The slow request is held: the ones after it are answered first.
    std::set<std::string> first{*reader.next(), *reader.next()};
    EXPECT_EQ(first, (std::set<std::string>{"fast!", "last!"}));
    ASSERT_TRUE(echo.hold->waitForOne());
    echo.hold->release();
    EXPECT_EQ(reader.next(), "slow!");
    EXPECT_EQ(echo.callsSoFar(4), 4);
    EXPECT_EQ(echo.server.acceptedCount(), 1);
}

TEST(BridgeServer, AnswersEveryRequestBeforeClosingAConnectionWhoseInputEnded) {
    EchoServer echo;
    RawClient client(echo.path);
    client.send("slow\n");
    ASSERT_TRUE(echo.hold->waitForOne());
    ::shutdown(client.fd(), SHUT_WR);
    echo.hold->release();
    LineReader reader(client.fd());
    EXPECT_EQ(reader.next(), "slow!");
    EXPECT_EQ(reader.next(), std::nullopt);  // then the server closes
}

TEST(BridgeServer, AnswersEveryRequestOfABurstAtOnceBurstAfterBurst) {
    // Each request of a burst waits until the whole burst is in the handler:
    // one request answered only after another would leave it "alone".
    constexpr int burst = 100;
    std::mutex lock;
    std::condition_variable changed;
    std::map<std::string, int> arrived;
    test::TempDir dir;
    const std::string path = (dir / "bridge.sock").string();
    BridgeServer server(path, ::getuid(), BridgePeerCheck::none(),
                        [&](const std::string& line) -> std::optional<std::string> {
                            std::unique_lock guard(lock);
                            ++arrived[line];
                            changed.notify_all();
                            const bool together = changed.wait_for(guard, std::chrono::seconds(20),
                                                                   [&] { return arrived[line] >= burst; });
                            return together ? "together" : "alone";
                        });
    server.start();
    RawClient client(path);
    LineReader reader(client.fd());
    // The later bursts find the threads of the earlier ones waiting for work.
    for (const std::string name : {"first", "second", "third"}) {
        std::string lines;
        for (int i = 0; i < burst; ++i) lines += name + "\n";
        client.send(lines);
        std::map<std::string, int> replies;
        for (int i = 0; i < burst; ++i) ++replies[reader.next().value_or("(closed)")];
        EXPECT_EQ(replies, (std::map<std::string, int>{{"together", burst}})) << name;
    }
}

TEST(BridgeServer, StopClosesConnectionsWithoutRepliesAndKeepsTheSocketFile) {
    EchoServer echo;
    RawClient client(echo.path);
    client.send("slow\n");
    ASSERT_TRUE(echo.hold->waitForOne());
    echo.server.stop();
    LineReader reader(client.fd());
    EXPECT_EQ(reader.next(), std::nullopt);
    echo.hold->release();  // the request finishes; its reply goes nowhere
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(echo.path)));
    EXPECT_THROW(UnixSocket::connect(echo.path), BridgeError);
    echo.server.stop();  // a second stop finds nothing to do
}

TEST(BridgeServer, APeerThatQuitsMidReplyLeavesTheHostServing) {
    EchoServer echo;
    {
        RawClient quitter(echo.path);
        // A reply far larger than the socket buffers, to a peer that closes
        // without reading a byte: the write fails instead of raising SIGPIPE.
        quitter.send("slow" + std::string(4 * 1024 * 1024, 'z') + "\n");
        ASSERT_TRUE(echo.hold->waitForOne());
    }
    echo.hold->release();
    RawClient next(echo.path);
    next.send("fast\n");
    LineReader reader(next.fd());
    EXPECT_EQ(reader.next(), "fast!");
}

TEST(BridgeServer, RefusesPeersOfAnotherUser) {
    StderrCapture log;
    const uid_t other = ::getuid() + 4242;
    EchoServer echo(other);
    RawClient client(echo.path);
    client.send("fast\n");
    LineReader reader(client.fd());
    EXPECT_EQ(reader.next(), std::nullopt);  // closed without a reply
    EXPECT_EQ(echo.server.refusedCount(), 1);
    EXPECT_EQ(echo.server.acceptedCount(), 0);
    EXPECT_EQ(echo.callsSoFar(0), 0);
    EXPECT_NE(log.text().find("bridge refused a connection from uid " + std::to_string(::getuid()) + " (only uid " +
                              std::to_string(other) + " is served)"),
              std::string::npos)
        << log.text();
}

TEST(BridgeServer, APeerCheckRefusalIsLoggedWithThePeersProcessId) {
    StderrCapture log;
    EchoServer echo(::getuid(), BridgePeerCheck{[](int) { return BridgePeerPolicy::Verdict::refuse("not ours"); }});
    RawClient client(echo.path);
    LineReader reader(client.fd());
    EXPECT_EQ(reader.next(), std::nullopt);
    EXPECT_EQ(echo.server.refusedCount(), 1);
    EXPECT_NE(log.text().find("bridge refused a connection from pid " + std::to_string(::getpid()) + ": not ours"),
              std::string::npos)
        << log.text();
}

TEST(BridgeServer, StartFailsOnAFileAtThePathAndLeavesIt) {
    test::TempDir dir;
    const std::string path = (dir / "bridge.sock").string();
    test::writeFile(path, "not a socket");
    BridgeServer server(path, ::getuid(), BridgePeerCheck::none(), [](const std::string&) { return std::nullopt; });
    EXPECT_THROW(server.start(), BridgeError);
    EXPECT_EQ(test::readFile(path), "not a socket");
}

TEST(BridgeClient, AdmitsOnlyASocketServedByTheExpectedUser) {
    EchoServer echo;
    try {
        BridgeClient::connect(echo.path, ::getuid() + 1);
        FAIL() << "connected";
    } catch (const BridgeError& error) {
        EXPECT_EQ(error, BridgeError::wrongOwner(::getuid()));
    }
    const auto client = BridgeClient::connect(echo.path, ::getuid());
    EXPECT_TRUE(client->isOpen());
}

TEST(BridgePeerPolicy, Decisions) {
    using V = BridgePeerPolicy::Verdict;
    const std::optional<std::string> none;
    const struct {
        std::optional<std::string> self, peer;
        bool valid;
        V verdict;
    } cases[] = {
        {none, none, false, V::allowSameUserOnly()},
        {"", "ABCDE12345", true, V::allowSameUserOnly()},
        {"ABCDE12345", "ABCDE12345", true, V::allow()},
        {"ABCDE12345", "ZZZZZ99999", true, V::refuse("peer team ZZZZZ99999 is not ABCDE12345")},
        {"ABCDE12345", none, true, V::refuse("peer team none is not ABCDE12345")},
        {"ABCDE12345", "ABCDE12345", false, V::refuse("peer is not signed by team ABCDE12345")},
        {"ABCDE1234", "ABCDE1234", true, V::refuse("this app's team identifier is malformed")},
        {"abcde12345", "abcde12345", true, V::refuse("this app's team identifier is malformed")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BridgePeerPolicy::decide(c.self, c.peer, c.valid), c.verdict) << c.self.value_or("(none)");
    }
    EXPECT_EQ(BridgePeerPolicy::requirement("ABCDE12345"),
              "anchor apple generic and certificate leaf[subject.OU] = \"ABCDE12345\"");
    // Without code signing every same-user peer is served; a team this
    // system cannot check refuses.
    EXPECT_EQ(BridgePeerCheck::codeSignature(CodeSignature::selfTeamID()).verdict(-1), V::allowSameUserOnly());
    EXPECT_EQ(BridgePeerCheck::codeSignature("ABCDE12345").verdict(-1),
              V::refuse("could not read the peer's code signature"));
}

}  // namespace
}  // namespace velmora
