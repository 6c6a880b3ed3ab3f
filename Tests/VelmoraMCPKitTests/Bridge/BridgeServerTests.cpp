// The application's end of the bridge: whom it serves, how it answers the
// lines of one connection, and how it stops.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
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
    // The server may refuse and close the connection before the line is sent,
    // and then the send fails: either way nothing may answer it.
    const std::string line = "fast\n";
    (void)::send(client.fd(), line.data(), line.size(), MSG_NOSIGNAL);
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

constexpr const char* kChildSocket = "VELMORA_TEST_BRIDGE_SOCKET";

// Runs in the child process that the next test starts (the build registers
// no ChildProcessOnly test): a bridge whose process runs out of descriptors
// once it accepted one connection, until the accept loop reports that it
// tries again; the bridge then serves until the test has its answer.
TEST(ChildProcessOnly, BridgeServesAfterItsDescriptorsRanOut) {
    const char* socketPath = std::getenv(kChildSocket);
    ASSERT_NE(socketPath, nullptr) << "runs only as the child of the accept-error test";
    const std::string path = socketPath;
    int log[2];
    ASSERT_EQ(::pipe2(log, O_CLOEXEC | O_NONBLOCK), 0);
    const int savedError = ::dup(2);
    ::dup2(log[1], 2);
    BridgeServer server(path, ::getuid(), BridgePeerCheck::none(),
                        [](const std::string& line) -> std::optional<std::string> { return line + "!"; });
    server.start();

    // One round trip while descriptors are left. UndefinedBehaviorSanitizer
    // checks an object's dynamic type the first time it meets it, with a pipe
    // of its own: with no descriptor left, that check reports the bridge's
    // first connection as a bad object and ends the process. Served once here,
    // the types are known before the table runs full.
    const auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    const auto before = openDescriptors();
    {
        RawClient warm(path);
        warm.send("warm\n");
        LineReader reader(warm.fd());
        ASSERT_EQ(reader.next(), "warm!");
    }
    // The bridge closes its end on its own thread: the table is measured once it did.
    ASSERT_TRUE(test::eventually([&] { return openDescriptors() == before; }));

    // No descriptor number is left: every accept fails with EMFILE, but the
    // one the accept thread already waits with.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowest = ::dup(0);
    ::close(lowest);
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(lowest);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    ASSERT_EQ(::mkdir((path + ".low").c_str(), 0700), 0);  // needs no descriptor

    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (seen.find("; trying again") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd entry{log[0], POLLIN, 0};
        if (::poll(&entry, 1, 100) <= 0) continue;
        char buffer[512];
        const auto n = ::read(log[0], buffer, sizeof buffer);
        if (n > 0) seen.append(buffer, static_cast<std::size_t>(n));
    }
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ::dup2(savedError, 2);
    EXPECT_NE(seen.find("bridge accept failed: Too many open files; trying again"), std::string::npos)
        << seen;
    EXPECT_TRUE(
        test::eventually([&] { return std::filesystem::exists(path + ".done"); }, std::chrono::seconds(60)));
}

// Out of descriptors for a while, the bridge backs off and then serves
// again: a client is not left waiting in the backlog for ever.
TEST(BridgeServer, AcceptingGoesOnAfterDescriptorsRanOut) {
    test::TempDir dir;
    const std::string path = (dir / "bridge.sock").string();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    test::ProgramResult child;
    std::thread runner([&] {
        child =
            test::runProgram(self, {"--gtest_filter=ChildProcessOnly.BridgeServesAfterItsDescriptorsRanOut"},
                             {std::string(kChildSocket) + "=" + path, "ASAN_OPTIONS=detect_leaks=0"},
                             std::nullopt, std::chrono::minutes(2));
    });
    const bool low = test::eventually([&] { return std::filesystem::exists(path + ".low"); });
    EXPECT_TRUE(low) << "the child did not run out of descriptors";
    if (low) {
        RawClient first(path);  // takes the descriptor the accept thread already holds
        RawClient client(path);
        client.send("ping\n");
        pollfd entry{client.fd(), POLLIN, 0};
        const int ready = ::poll(&entry, 1, 40'000);
        EXPECT_EQ(ready, 1) << "the bridge stopped accepting";
        if (ready == 1) {
            LineReader reader(client.fd());
            EXPECT_EQ(reader.next(), "ping!");
        }
    }
    test::writeFile(path + ".done", "");
    runner.join();
    EXPECT_EQ(child.exitCode, 0) << child.out << child.err;
}

// The listening socket of this process that is bound at the path.
int listenerAt(const std::string& path) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        sockaddr_un address{};
        socklen_t length = sizeof address;
        int listening = 0;
        socklen_t size = sizeof listening;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            address.sun_family != AF_UNIX)
            continue;
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening == 0) continue;
        if (path == address.sun_path) return fd;
    }
    return -1;
}

// Any other accept failure ends the bridge: the socket file goes, so a
// client finds no bridge at once and reads the index itself.
TEST(BridgeServer, AnAcceptErrorThatDoesNotPassRemovesTheSocket) {
    StderrCapture log;
    EchoServer echo;
    const int listener = listenerAt(echo.path);
    ASSERT_GE(listener, 0);
    ::shutdown(listener, SHUT_RDWR);  // accept now fails with EINVAL, not through stop()
    EXPECT_TRUE(test::eventually([&] {
        return !std::filesystem::exists(std::filesystem::symlink_status(echo.path));
    })) << "the socket file stayed";
    try {
        BridgeClient::connect(echo.path, ::getuid());
        ADD_FAILURE() << "connected";
    } catch (const BridgeError& error) {
        EXPECT_EQ(error.kind(), BridgeError::Kind::absent) << error.what();
    }
    EXPECT_NE(log.text().find("bridge accept failed: Invalid argument; the bridge closes"), std::string::npos)
        << log.text();
    echo.server.stop();
}

// A socket file that another server bound in the meantime stays.
TEST(BridgeServer, GivingUpLeavesAnotherServersSocketFile) {
    StderrCapture log;
    EchoServer echo;
    const int listener = listenerAt(echo.path);
    ASSERT_GE(listener, 0);
    std::filesystem::remove(echo.path);
    BridgeServer other(echo.path, ::getuid(), BridgePeerCheck::none(),
                       [](const std::string& line) -> std::optional<std::string> { return "other " + line; });
    other.start();
    ::shutdown(listener, SHUT_RDWR);
    EXPECT_TRUE(test::eventually([&] { return log.text().find("the bridge closes") != std::string::npos; }));
    RawClient client(echo.path);
    client.send("x\n");
    LineReader reader(client.fd());
    EXPECT_EQ(reader.next(), "other x");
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
