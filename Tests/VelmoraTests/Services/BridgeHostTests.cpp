// The bridge host's parts that need no running application: recognising
// start_scan calls and counting the scans agents run (through the
// application's own hooks on a fixture state), another start's request for
// the window, the socket path checks, the host's start and stop on a private
// socket, and the command link.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QTest>

#include <nlohmann/json.hpp>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Bridge/BridgePeerCheck.hpp"
#include "Bridge/UnixSocket.hpp"
#include "BridgeServer/BridgeServer.hpp"
#include "CapturedStderr.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "ScanFixture.hpp"
#include "Server/MCPServer.hpp"
#include "Services/Bridge/BridgeHost.hpp"
#include "Services/Bridge/MCPSymlink.hpp"
#include "Services/Bridge/ShowWindowCall.hpp"
#include "Services/Bridge/StaleSocket.hpp"
#include "Services/Bridge/StartScanCall.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

// A state over an index with one complete scan "S".
struct StateWorld {
    // Members are destroyed in reverse order: the state first, then the store and the pool, and
    // last the folder that holds the index file.
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    std::shared_ptr<IndexStore> store;
    std::unique_ptr<VelmoraAppState> state;

    StateWorld() {
        const std::string h = (dir.path() / "h").string();
        fs::create_directories(h);
        store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        // A scan becomes complete in three steps: its metadata, its records, then the completion
        // mark, here dated 100 seconds after the start.
        ScanSummaryStore::writeScanMetadata(*store, "S", dateFromUnix(1'800'000'000, 0), {h});
        writeRecords(*store, "S", h, 0, 2);
        ScanSummaryStore::markScanComplete(*store, "S", dateFromUnix(1'800'000'100, 0));
        AppStateEnvironment environment{files.defaults(), h, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        // The tests read the scan counts through watchOf(), so the state is given a factory for
        // its disk watch.
        environment.makeWatch = &DiskWatchController::make;
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
    }
    // The body runs before any member is destroyed, so work on the pool ends while the state and
    // the store are still there.
    ~StateWorld() { pool.waitForDone(); }
};

// A tools/call request on one line. The arguments come as JSON text, and text that does not parse
// throws here, in the test itself.
std::string call(const std::string& name, const std::string& arguments = "{}") {
    return nlohmann::json{{"jsonrpc", "2.0"},
                          {"id", 7},
                          {"method", "tools/call"},
                          {"params", {{"name", name}, {"arguments", nlohmann::json::parse(arguments)}}}}
        .dump();
}

// The answer that belongs to call(), under the same id 7. The error flag can be set independently
// of the structured content, so a test can combine a failure with a status that looks like
// success.
std::string answer(const std::string& structured, bool isError = false) {
    return nlohmann::json{{"jsonrpc", "2.0"},
                          {"id", 7},
                          {"result",
                           {{"isError", isError},
                            {"content", nlohmann::json::array()},
                            {"structuredContent", nlohmann::json::parse(structured)}}}}
        .dump();
}

// A socket listening at a path of any length the kernel takes (up to 107 bytes).
int listenAt(const std::string& path, int backlog = 4) {
    // Zeroed first, so the byte after the copied path is already the terminator: 107 bytes of path
    // and that one fill the 108 bytes of sun_path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Counts the bytes in use instead of the whole struct. On Linux the path starts at offset 2,
    // so a path of 104 bytes gives 2 + 104 + 1 = 107.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        // Either step failing gives -1 with nothing left open.
        return -1;
    }
    // The caller owns the descriptor. Closing it ends the listening but leaves the socket file in
    // place, which is how the tests make a dead socket.
    return fd;
}

// A path in the folder padded to exactly `bytes` bytes.
std::string pathOfLength(const fs::path& folder, std::size_t bytes) {
    // The folder's path and its slash must be shorter than the wanted length, because the
    // subtraction is unsigned. For "/tmp/ab" and 103 the base has 8 bytes, so 95 letters are
    // added.
    const std::string base = folder.string() + "/";
    return base + std::string(bytes - base.size(), 's');
}

}  // namespace

// These tests call the host inside the test process, so hooks, handlers and locks can be plain
// lambdas over local variables. What a hook posts to the main thread takes effect once the event
// loop turns, which is why several checks process events or retry.
class BridgeHostTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startScanCallsAndTheirAnswersAreRecognised() {
        QVERIFY(StartScanCall::matches(call("start_scan", R"({"roots":["/tmp"]})")));
        // The tool's name inside an argument is not a call of that tool, so a search through the
        // text would not be enough.
        QVERIFY(!StartScanCall::matches(call("list_scans", R"({"note":"start_scan"})")));
        // Here the name is in the right place, but the method is not tools/call.
        QVERIFY(!StartScanCall::matches(
            nlohmann::json{{"method", "tools/list"}, {"params", {{"name", "start_scan"}}}}.dump()));
        // Text that is no JSON, and next JSON that is no object, both contain the name. They have
        // to give false and not an exception.
        QVERIFY(!StartScanCall::matches("start_scan {not json"));
        QVERIFY(!StartScanCall::matches("\"start_scan\""));
        QCOMPARE(StartScanCall::runningScanId(answer(R"({"status":"running","scan_id":"A"})")),
                 std::optional<std::string>("A"));
        // The error flag outweighs a status of running.
        QVERIFY(!(StartScanCall::runningScanId(answer(R"({"status":"running","scan_id":"A"})", true)))
                     .has_value());
        // Another status yields no id, even though the answer names a scan.
        QVERIFY(!(StartScanCall::runningScanId(answer(R"({"status":"already_running","scan_id":"A"})")))
                     .has_value());
        // An id that is a number is not converted to text.
        QVERIFY(!(StartScanCall::runningScanId(answer(R"({"status":"running","scan_id":7})"))).has_value());
        // A handler may have no answer at all, and the answer in the next check is an array
        // instead of an object. Neither names a scan.
        QVERIFY(!(StartScanCall::runningScanId(std::nullopt)).has_value());
        QVERIFY(!(StartScanCall::runningScanId(std::string("[1]"))).has_value());
    }

    // Each row passes one line through the host's handler with the
    // application's hooks; the disk watch's counts are read once the main
    // thread ran what the hooks posted.
    void theScanCountsFollowEveryWayOutOfAStartScanCall() {
        // One way through a call: the line, what the server does with it, and what the disk watch
        // should hold afterwards.
        struct Row {
            const char* name;
            std::string line;
            // What the in-app server does with the line; it may end a scan first.
            std::function<std::optional<std::string>(const BridgeHost::Hooks&)> handle;
            // The ids that the watch should still count as running.
            std::set<std::string> running;
            // The ids whose end was reported. The loop compares whether there are any with whether
            // the watch has noted an end.
            std::vector<std::string> ended;
        };
        const std::vector<Row> rows{
            {"another tool's argument",
             call("list_scans", R"({"x":"start_scan"})"),
             [](const auto&) { return answer(R"({"status":"running","scan_id":"N"})"); },
             {},
             {}},
            {"a running scan",
             call("start_scan"),
             [](const auto&) { return answer(R"({"status":"running","scan_id":"R"})"); },
             {"R"},
             {}},
            {"a failed call",
             call("start_scan"),
             [](const auto&) { return answer(R"({"status":"running","scan_id":"F"})", true); },
             {},
             {}},
            {"another status",
             call("start_scan"),
             [](const auto&) { return answer(R"({"status":"already_running","scan_id":"O"})"); },
             {},
             {}},
            {"a scan that ends before its answer",
             call("start_scan"),
             [](const BridgeHost::Hooks& hooks) {
                 // The end of E arrives before the answer that calls E running. The watch has to
                 // remember that end until the answer comes, or E would stay in the running set
                 // with no further end to take it out.
                 hooks.onScanEnded("E");
                 return answer(R"({"status":"running","scan_id":"E"})");
             },
             {},
             {"E"}},
            {"a handler that throws",
             call("start_scan"),
             [](const auto&) -> std::optional<std::string> { throw std::runtime_error("broken"); },
             {},
             {}},
        };
        for (const auto& row : rows) {
            // A new world for each row, so that no count or end time is carried over from the row
            // before.
            StateWorld world;
            auto& watch = watchOf(*world.state);
            // The handler and handleLine get the same hooks, so a scan's end reported by a row
            // reaches the same watch as the call's own start and answer.
            const auto hooks = BridgeHost::appHooks(*world.state, {});
            const auto reply = BridgeHost::handleLine(
                row.line, [&](const std::string&) { return row.handle(hooks); }, hooks);
            QCoreApplication::processEvents();
            QTest::qWait(0);
            // Whatever the row did, a throwing handler included, the number of calls in progress
            // is back at zero.
            QVERIFY2(watch.bridgedScanStarts == 0, row.name);
            QVERIFY2(watch.bridgedScans == row.running, row.name);
            // An end that came early is forgotten again once its answer has been matched with it.
            QVERIFY2(watch.endedBridgedScans.empty(), row.name);
            // An agent's scan that ended starts the quiet tail.
            QVERIFY2(watch.lastScanEndedAt().has_value() == !row.ended.empty(), row.name);
            // An exception from the handler does not leave handleLine; it shows as a missing
            // reply. The other rows get their answer passed on.
            QVERIFY2(reply.has_value() == (std::string(row.name) != "a handler that throws"), row.name);
        }
    }

    // The handler is held open while the client hangs up, and released afterwards. The number of
    // calls in progress has to go from 0 to 1 and back to 0, although nobody is left to read the
    // answer.
    void aConnectionDroppedMidCallBringsTheCountBack() {
        StateWorld world;
        auto& watch = watchOf(*world.state);
        const auto hooks = BridgeHost::appHooks(*world.state, {});
        std::mutex lock;
        std::condition_variable changed;
        // Both flags are read and written under the lock, since the handler and the test run on
        // different threads.
        bool entered = false, released = false;
        std::atomic<int> handled = 0;
        TempDir run;
        const std::string socket = (run.path() / "b.sock").string();
        BridgeServer server(socket, ::getuid(), BridgePeerCheck::none(), [&](const std::string& line) {
            auto reply = BridgeHost::handleLine(
                line,
                [&](const std::string&) -> std::optional<std::string> {
                    std::unique_lock guard(lock);
                    entered = true;
                    changed.notify_all();
                    // Waiting gives the lock back, so the test can take it to see that the handler
                    // was entered and later to release it.
                    changed.wait(guard, [&] { return released; });
                    return answer(R"({"status":"running","scan_id":"D"})");
                },
                hooks);
            // Raised after handleLine has returned, so a count of 1 tells the test that the call
            // has been dealt with completely.
            ++handled;
            return reply;
        });
        server.start();
        const int client = UnixSocket::connect(socket);
        const std::string line = call("start_scan") + "\n";
        // The line break ends the request; the server is handed one line at a time.
        QCOMPARE(::write(client, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        {
            std::unique_lock guard(lock);
            // The time limit makes the test fail instead of hang if the line never reaches the
            // handler.
            QVERIFY(changed.wait_for(guard, std::chrono::seconds(20), [&] { return entered; }));
        }
        // Retrying turns the event loop, which the hook's post to the main thread needs before the
        // count can change.
        QTRY_COMPARE(watch.bridgedScanStarts, 1);
        ::close(client);
        {
            std::lock_guard guard(lock);
            released = true;
            changed.notify_all();
        }
        QTRY_COMPARE(handled.load(), 1);
        QTRY_COMPARE(watch.bridgedScanStarts, 0);
        // The scan goes on after the lost connection, so D still counts as running.
        QCOMPARE(watch.bridgedScans, std::set<std::string>{"D"});
        server.stop();
    }

    void aSocketPathPastTheAddressLimitIsNeverLive() {
        TempDir dir;
        const auto fits = pathOfLength(dir.path(), 103);
        // One byte longer than the path above: 103 bytes are accepted by the bridge and 104 are
        // not.
        const auto tooLong = pathOfLength(dir.path() / "x", 104);
        // The path could be built without its folder, but bind() needs the folder to exist.
        fs::create_directories(dir.path() / "x");
        const int a = listenAt(fits);
        const int b = listenAt(tooLong);
        QVERIFY(a >= 0);
        QVERIFY(b >= 0);  // the kernel takes it; the bridge's address does not
        QVERIFY(BridgeHost::isLive(fits));
        // This path has a real listener, so the refusal comes from its length and not from a
        // missing owner.
        QVERIFY(!BridgeHost::isLive(tooLong));
        ::close(a);
        ::close(b);
        // A socket file nobody listens on any more is dead.
        QVERIFY(!BridgeHost::isLive(fits));
        // Closing the descriptor leaves the file behind, so kind() alone cannot tell a dead socket
        // from a live one.
        QCOMPARE(StaleSocket::kind(fits), StaleSocket::Kind::socket);
    }

    // Tries the three cases that are not a socket: nothing at the path, a plain file, and a link
    // to that file.
    void onlyASocketFileIsEverRemoved() {
        TempDir dir;
        const auto none = (dir.path() / "none").string();
        const auto file = (dir.path() / "file").string();
        writeFile(file, "keep");
        const auto link = (dir.path() / "link").string();
        fs::create_symlink(file, link);
        QCOMPARE(StaleSocket::kind(none), StaleSocket::Kind::nothing);
        QCOMPARE(StaleSocket::kind(file), StaleSocket::Kind::other);
        QCOMPARE(StaleSocket::kind(link), StaleSocket::Kind::other);
        // With nothing at the path there is nothing to do, and that is not an error.
        StaleSocket::unlinkSocket(none);
        QVERIFY_THROWS_EXCEPTION(StaleSocket::NotASocket, StaleSocket::unlinkSocket(file));
        QVERIFY_THROWS_EXCEPTION(StaleSocket::NotASocket, StaleSocket::unlinkSocket(link));
        // The refusal through the link must not have touched its target, nor, as checked next, the
        // link itself.
        QCOMPARE(readFile(file), std::string("keep"));
        QVERIFY(fs::is_symlink(link));
        // The macro above checks the exception's type; catching it once more checks that the
        // message names the path.
        try {
            StaleSocket::unlinkSocket(file);
        } catch (const StaleSocket::NotASocket& error) {
            QCOMPARE(std::string(error.what()), file + " is not a socket");
        }
    }

    // The application's start never waits on the main thread. Another copy
    // holds the start lock, and the socket's owner accepts nothing and never
    // answers (its queue is full, where a blocking connect would hang): the
    // call returns at once, the start goes on once the lock is free and finds
    // the socket owned; a stop ends a start that still waits for the lock.
    void theStartWaitsForAStuckOwnerOffTheMainThread() {
        StateWorld world;
        TempDir run;
        const fs::path socket = run.path() / "run" / "v.sock";
        fs::create_directories(socket.parent_path());
        // On Linux a backlog of 0 still lets one connection wait, so a single client is enough to
        // fill the queue.
        const int owner = listenAt(socket.string(), 0);
        QVERIFY(owner >= 0);
        // The one place in the owner's queue is taken, and nobody accepts it.
        const int queued = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socket.c_str(), socket.string().size());
        QCOMPARE(::connect(queued, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // A full queue has to count as an owner. Read as a dead socket, it would let the start
        // take the path from a copy that is merely busy.
        QVERIFY(BridgeHost::isLive(socket.string()));

        // Plays the other copy by locking the file beside the socket. A flock belongs to the
        // opened file and not to the process, so this lock also holds off the host in the same
        // process. Gives -1 when the lock cannot be had.
        const auto holdLock = [&] {
            const int fd = ::open((socket.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) {
                ::close(fd);
                return -1;
            }
            return fd;
        };
        // Taken before the start is asked for, so the start is certain to find the lock held.
        int lock = holdLock();
        QVERIFY(lock >= 0);
        BridgeHost host;
        std::optional<BridgeHost::Outcome> outcome;
        host.startInBackground(world.store, {}, socket, world.dir.path() / "index.sqlite",
                               [&](BridgeHost::Outcome answer) { outcome = answer; });
        // Back at once, with nothing decided while the lock is held.
        QVERIFY(!outcome);
        QVERIFY(!host.hasServer());
        ::close(lock);
        // Closing the only descriptor has released the lock. The wait turns the event loop, so an
        // answer posted to this thread can arrive.
        QVERIFY(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000));
        QCOMPARE(*outcome, BridgeHost::Outcome::ownedElsewhere);
        QVERIFY(!host.hasServer());
        // The start that found an owner has left the owner's socket file in place.
        QCOMPARE(StaleSocket::kind(socket.string()), StaleSocket::Kind::socket);

        // Quitting while the start waits for a lock that never comes free.
        lock = holdLock();
        QVERIFY(lock >= 0);
        BridgeHost waiting;
        bool answered = false;
        waiting.startInBackground(world.store, {}, socket, world.dir.path() / "index.sqlite",
                                  [&](BridgeHost::Outcome) { answered = true; });
        const auto asked = std::chrono::steady_clock::now();
        // True means that the background start ended before the deadline, although the lock is
        // still held at this point.
        QVERIFY(waiting.stop(asked + std::chrono::seconds(2)));
        QVERIFY(std::chrono::steady_clock::now() - asked < std::chrono::seconds(2));
        // Delivers anything already posted, so the next check shows that no answer was sent and
        // not merely that one is still waiting.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!answered);
        QVERIFY(!waiting.hasServer());
        ::close(lock);
        ::close(queued);
        ::close(owner);
    }

    // The host on a private socket: a dead socket is replaced, a live one is
    // left to its owner, and stopping removes the socket file.
    void theHostTakesADeadSocketLeavesALiveOneAndRemovesItsOwnAtStop() {
        StateWorld world;
        TempDir run;
        const fs::path socket = run.path() / "run" / "v.sock";
        fs::create_directories(socket.parent_path());
        const int dead = listenAt(socket.string());
        ::close(dead);
        // The scene before the start: the closed listener has left its file behind.
        QCOMPARE(StaleSocket::kind(socket.string()), StaleSocket::Kind::socket);

        BridgeHost first;
        QCOMPARE(first.start(world.store, {}, socket, world.dir.path() / "index.sqlite"),
                 BridgeHost::Outcome::serving);
        QVERIFY(BridgeHost::isLive(socket.string()));
        // Once the host serves, the folder is open to its owner and to nobody else, whatever mode
        // it was created with.
        QCOMPARE(fs::status(socket.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
        // A repeated start on the serving host changes nothing and has an outcome of its own,
        // distinct from finding another owner.
        QCOMPARE(first.start(world.store, {}, socket, world.dir.path() / "index.sqlite"),
                 BridgeHost::Outcome::alreadyServing);

        BridgeHost second;
        QCOMPARE(second.start(world.store, {}, socket, world.dir.path() / "index.sqlite"),
                 BridgeHost::Outcome::ownedElsewhere);
        QVERIFY(!second.hasServer());

        // A request through the socket is answered by the in-app server.
        const int client = UnixSocket::connect(socket.string());
        const std::string line =
            nlohmann::json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "ping"}}.dump() + "\n";
        QCOMPARE(::write(client, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        // Zeroed and filled up to one byte less than its size, so it is always a terminated
        // string.
        char buffer[512] = {};
        QVERIFY(::read(client, buffer, sizeof buffer - 1) > 0);
        QVERIFY(std::string(buffer).find("\"id\":1") != std::string::npos);
        ::close(client);

        // The deadline bounds how long the stop may wait; true means that it finished within it.
        QVERIFY(first.stop(std::chrono::steady_clock::now() + std::chrono::seconds(2)));
        QVERIFY(!first.hasServer());
        QCOMPARE(StaleSocket::kind(socket.string()), StaleSocket::Kind::nothing);
        // This host never served, so its stop has nothing to wait for and succeeds even with a
        // deadline that is already due.
        QVERIFY(second.stop(std::chrono::steady_clock::now()));
    }

    // Another start of the application asks the copy serving the socket for
    // its window: answered by the host with an empty result under its id,
    // never passed to the MCP server; every other line goes on to it.
    void anotherStartsRequestForTheWindowIsAnsweredByTheHost() {
        int shown = 0;
        BridgeHost::Hooks hooks;
        hooks.onShowWindow = [&shown] { ++shown; };
        int served = 0;
        const BridgeHost::Handle handle = [&served](const std::string&) -> std::optional<std::string> {
            ++served;
            return std::string("{}");
        };
        const auto reply = BridgeHost::handleLine(
            nlohmann::json{{"jsonrpc", "2.0"}, {"id", 7}, {"method", "velmora/showWindow"}}.dump(), handle,
            hooks);
        QVERIFY(reply.has_value());
        const auto answer = nlohmann::json::parse(*reply);
        QCOMPARE(answer.at("id").get<int>(), 7);
        QVERIFY(answer.at("result").is_object());
        QCOMPARE(shown, 1);
        QCOMPARE(served, 0);
        // A different method, the method's name used as a tool's name, and broken JSON that
        // contains the name. None of them is a request for the window, so each goes on to the
        // handler.
        for (const std::string& line :
             {nlohmann::json{{"jsonrpc", "2.0"}, {"id", 8}, {"method", "ping"}}.dump(),
              std::string(R"({"method":"tools/call","params":{"name":"velmora/showWindow"}})"),
              std::string("velmora/showWindow {not json")}) {
            QVERIFY(!ShowWindowCall::reply(line).has_value());
            BridgeHost::handleLine(line, handle, hooks);
        }
        QCOMPARE(shown, 1);
        QCOMPARE(served, 3);

        // Over a real socket: the host serving it says yes; an empty path no.
        StateWorld world;
        TempDir run;
        const fs::path socket = run.path() / "run" / "v.sock";
        BridgeHost host;
        // Atomic because ask() blocks this thread until the reply is there, so the hook runs on
        // another one.
        std::atomic<int> requested{0};
        BridgeHost::Hooks serving;
        serving.onShowWindow = [&requested] { ++requested; };
        QCOMPARE(host.start(world.store, serving, socket, world.dir.path() / "index.sqlite"),
                 BridgeHost::Outcome::serving);
        QVERIFY(ShowWindowCall::ask(socket.string()));
        QCOMPARE(requested.load(), 1);
        // No socket exists at this path, so there is nobody to ask and the answer is no.
        QVERIFY(!ShowWindowCall::ask((run.path() / "run" / "nothing.sock").string()));
        QVERIFY(host.stop(std::chrono::steady_clock::now() + std::chrono::seconds(2)));
    }

    // A scan agents started outlives its call: its end reaches the
    // application only while the host serves, and the stop waits for an end
    // that is being reported.
    void aScansEndReachesTheApplicationOnlyWhileTheHostServes() {
        StateWorld world;
        TempDir run;
        std::mutex lock;
        std::condition_variable changed;
        std::vector<std::string> ended;
        bool held = false, released = false;
        BridgeHost::Hooks hooks;
        // Notes each end it is told of and returns, except for "held", which it keeps waiting
        // until the test lets it go. That puts one report in progress for as long as the test
        // needs.
        hooks.onScanEnded = [&](const std::string& scanId) {
            std::unique_lock guard(lock);
            ended.push_back(scanId);
            if (scanId != "held") return;
            held = true;
            changed.notify_all();
            changed.wait(guard, [&] { return released; });
        };
        BridgeHost host;
        QCOMPARE(
            host.start(world.store, hooks, run.path() / "run" / "v.sock", world.dir.path() / "index.sqlite"),
            BridgeHost::Outcome::serving);
        // A copy of the callback, kept because a scan can hold on to its own copy and call it
        // after the host has stopped, as the last step here does.
        const auto scanEnded = host.mcpServer()->context().onScanEnded();
        scanEnded("A");
        // On its own thread, because the hook blocks until it is released.
        std::thread scan([&] { scanEnded("held"); });
        {
            std::unique_lock guard(lock);
            QVERIFY(changed.wait_for(guard, std::chrono::seconds(20), [&] { return held; }));
        }
        // A report in progress counts like a request line, and the stop waits for that count.
        QCOMPARE(host.linesInFlight(), std::size_t{1});
        // Atomic because it is read while the stopping thread runs. The flag after it can be a
        // plain bool, since it is read after the join.
        std::atomic<bool> stopped = false;
        bool stoppedInTime = false;
        std::thread stopper([&] {
            stoppedInTime = host.stop(std::chrono::steady_clock::now() + std::chrono::seconds(20));
            stopped = true;
        });
        QTRY_VERIFY(!host.hasServer());  // the stop has begun
        bool stoppedWhileHeld;
        {
            std::lock_guard guard(lock);
            // Read before the release, while the hook is certainly still waiting. The value is
            // checked only after both joins, because a failed check returns from the test, and
            // destroying a thread that was not joined would end the program.
            stoppedWhileHeld = stopped;
            released = true;
            changed.notify_all();
        }
        scan.join();
        stopper.join();
        QVERIFY(!stoppedWhileHeld);
        QVERIFY(stoppedInTime);
        // The copy can still be called, but its report goes nowhere: the list checked next has no
        // entry for it.
        scanEnded("after the stop");
        QCOMPARE(ended, (std::vector<std::string>{"A", "held"}));
    }

    void aFileAtTheSocketPathStaysAndNothingServes() {
        StateWorld world;
        TempDir run;
        const fs::path socket = run.path() / "run" / "v.sock";
        writeFile(socket, "mine");
        BridgeHost host;
        // Capturing starts before the host does, so the refusal's log line is caught.
        CapturedStderr err;
        QCOMPARE(host.start(world.store, {}, socket, world.dir.path() / "index.sqlite"),
                 BridgeHost::Outcome::notASocket);
        const auto log = err.text();
        QVERIFY2(log.find("Velmora bridge [error] bridge: " + socket.string() +
                          " is not a socket (or cannot be read); not starting") != std::string::npos,
                 log.c_str());
        // The refused start has neither removed nor changed the file.
        QCOMPARE(readFile(socket), std::string("mine"));
        QVERIFY(!host.hasServer());
    }

    void theCommandLinkIsKeptWithoutEverReplacingAFile() {
        TempDir dir;
        const fs::path target = dir.path() / "install" / "velmora-mcp";
        writeFile(target, "#!/bin/sh\n");
        fs::permissions(target, fs::perms::owner_all);
        const fs::path link = dir.path() / "home" / ".velmora" / "bin" / "velmora-mcp";

        {  // none yet: linked and logged
            CapturedStderr err;
            // The folders above the link do not exist yet, so the refresh has to make them too. It
            // returns the link's path when the link is in order.
            QCOMPARE(MCPSymlink::refresh(target, link), std::optional<fs::path>(link));
            QVERIFY(err.text().find("[info] symlink: " + link.string() + " -> " + target.string()) !=
                    std::string::npos);
            QCOMPARE(fs::read_symlink(link), target);
        }
        {  // right already: untouched and silent
            // lstat looks at the link itself. stat would follow it and give the target's inode,
            // which stays the same even when the link is made anew.
            struct stat before {};
            ::lstat(link.c_str(), &before);
            CapturedStderr err;
            QCOMPARE(MCPSymlink::refresh(target, link), std::optional<fs::path>(link));
            QCOMPARE(err.text(), std::string());
            struct stat after {};
            ::lstat(link.c_str(), &after);
            QCOMPARE(after.st_ino, before.st_ino);
        }
        {  // an older place: replaced
            fs::remove(link);
            // Its target does not exist. A test for existence that follows links would find
            // nothing here, although the name is taken and has to be freed first.
            fs::create_symlink(dir.path() / "old" / "velmora-mcp", link);
            CapturedStderr err;
            QCOMPARE(MCPSymlink::refresh(target, link), std::optional<fs::path>(link));
            QVERIFY(err.text().find("symlink: " + link.string() + " -> " + target.string()) !=
                    std::string::npos);
            QCOMPARE(fs::read_symlink(link), target);
        }
        {  // a regular file: left alone and reported
            fs::remove(link);
            writeFile(link, "mine");
            CapturedStderr err;
            // No value tells the caller that there is no usable link; the file in its place has
            // priority.
            QVERIFY(!(MCPSymlink::refresh(target, link)).has_value());
            QVERIFY(err.text().find("[error] symlink: " + link.string() +
                                    " exists and is not a symlink; leaving it alone") != std::string::npos);
            QCOMPARE(readFile(link), std::string("mine"));
        }
        {  // nothing to point at: nothing happens
            CapturedStderr err;
            QVERIFY(!(MCPSymlink::refresh(std::nullopt, dir.path() / "other" / "velmora-mcp")).has_value());
            QCOMPARE(err.text(), std::string());
            // Without a target not even the link's folder is created.
            QVERIFY(!fs::exists(dir.path() / "other"));
        }
    }

    void theServerBesideTheProgramCountsOnlyOutsideABuildFolder() {
        TempDir dir;
        const fs::path install = dir.path() / "install";
        writeFile(install / "velmora-mcp", "#!/bin/sh\n");
        writeFile(install / "Velmora", "");
        QVERIFY(!(MCPSymlink::bundledBinary((install / "Velmora").string())).has_value());  // not executable
        fs::permissions(install / "velmora-mcp", fs::perms::owner_all);
        // The same question as before with only the mode changed, so it is the execute permission
        // that decides.
        QCOMPARE(MCPSymlink::bundledBinary((install / "Velmora").string()),
                 std::optional<fs::path>(install / "velmora-mcp"));
        // The cache file lies one level above the program, so the check for a build folder has to
        // look at parent folders as well.
        writeFile(dir.path() / "CMakeCache.txt", "");
        QVERIFY(!(MCPSymlink::bundledBinary((install / "Velmora").string())).has_value());
        // An unknown program path gives no server, and no exception.
        QVERIFY(!(MCPSymlink::bundledBinary(std::nullopt)).has_value());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("BridgeHost", velmora::test::BridgeHostTests)

#include "BridgeHostTests.moc"
