// velmora-mcp's end of the bridge: forwarding tool calls and resource reads
// to a test host that serves the in-app server over a fixture index, the
// one hidden launch with a fake launcher, answering from the session's own
// index when the application cannot be reached, and the application's
// failures kept apart as the session reports them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../Tools/IndexRows.hpp"
#include "Bridge/AppLauncher.hpp"
#include "Bridge/BridgeClient.hpp"
#include "Bridge/BridgeError.hpp"
#include "Bridge/BridgeLink.hpp"
#include "BridgeHarness.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Protocol/RPCError.hpp"
#include "Transport/LineWriter.hpp"
#include "Transport/StdioTransport.hpp"

namespace velmora {
namespace {

using test::Hold;
using test::StderrCapture;
using test::TestHost;

// The texts that reach the client are written out in full, so a change of wording has to be made
// here as well.
const std::string disconnectText =
    "The Velmora app closed the connection before answering (it may have quit). Try again; the next call "
    "reconnects or answers from the index directly.";
const std::string timeoutText =
    "The Velmora app did not answer in time. It may be busy (a scan just finished or the index is large); try "
    "again in a moment or narrow the request.";
const std::string lostLine = "bridge: lost the Velmora app; serving tools in-process";

// The id matters when two replies are compared whole: both requests must carry the same one, since
// a reply repeats it.
JSONValue request(const std::string& method, const JSONValue& params, int id = 1) {
    return JSONValue{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}};
}

JSONValue toolCall(const std::string& name, const JSONValue& arguments = JSONValue::object(), int id = 1) {
    return request("tools/call", JSONValue{{"name", name}, {"arguments", arguments}}, id);
}

// Sends one message through the server as a client would. A missing answer is recorded as a
// failure and gives a null value, so the caller goes on instead of reading an empty optional.
JSONValue reply(MCPServer& server, const JSONValue& message) {
    const auto bytes = server.handle(JSON::compactData(message));
    EXPECT_TRUE(bytes.has_value());
    return bytes ? JSON::parse(*bytes) : JSONValue();
}

std::string instructionsOf(MCPServer& server) {
    return reply(server, request("initialize", JSONValue::object()))["result"]["instructions"].get<std::string>();
}

std::string firstText(const JSONValue& answer) { return answer["result"]["content"][0]["text"].get<std::string>(); }

// The test host's index holds one complete scan "C" with two developer
// caches; the session's own index (beside it) holds nothing, so an answer
// naming "C" came over the bridge.
struct BridgeFixture {
    BridgeFixture() {
        // The files, the index rows and the host all use this resolved path. Were the temporary
        // folder reached through a symbolic link, mixed spellings of one path would not compare
        // equal.
        h = test::realPath(f.homeFolder.path());
        test::writeFile(h + "/.npm/_cacache/index", std::string(6000, 'c'));
        test::writeFile(h + "/.gradle/caches/lib.jar", std::string(7000, 'g'));
        // The index states 8192 bytes for each file. That is the recorded size and not the 6000 or
        // 7000 bytes written above.
        test::completeScan(f, "C", {{h + "/.npm/_cacache/index", 8192}, {h + "/.gradle/caches/lib.jar", 8192}});
        DevCacheStore::write(f.writer(), test::cacheRow("C", "npm", h + "/.npm/_cacache", 8192, "auto"));
        DevCacheStore::write(f.writer(), test::cacheRow("C", "Gradle", h + "/.gradle/caches", 8192, "confirm"));
    }

    // The host does not serve yet. Each test calls server.start() when it wants the socket to
    // appear, which lets a test create a host that nobody can reach at first.
    std::unique_ptr<TestHost> host(std::shared_ptr<Hold> hold = nullptr) {
        return std::make_unique<TestHost>(f.database, h, socket, std::move(hold));
    }

    // Without a launcher the link can only connect to an application that already serves. Tests
    // that wait for a time-out pass shorter times, given in seconds.
    std::shared_ptr<BridgeLink> link(BridgeLink::Launcher launcher = nullptr, double launchWait = 8,
                                     double callTimeout = 9.5) {
        return std::make_shared<BridgeLink>(socket, std::move(launcher), launchWait, callTimeout);
    }

    // The session gets a database path in a folder of its own, so it can never read the host's
    // rows by itself.
    std::unique_ptr<MCPServer> session(std::shared_ptr<BridgeLink> link) {
        return std::make_unique<MCPServer>((sessionDir / "index.sqlite").string(), std::move(link));
    }

    // Must stay declared before socket, whose initialiser reads f.dir. Members are initialised in
    // the order of their declaration.
    test::ToolFixture f;
    test::TempDir sessionDir;
    std::string h;
    std::string socket = (f.dir / "velmora.sock").string();
};

// Error answers may lack structuredContent, so its presence is checked first. The search includes
// the quotes, so a capital C inside a longer word does not count.
bool namesScanC(const JSONValue& answer) {
    return answer["result"].contains("structuredContent") &&
           answer["result"]["structuredContent"].dump().find("\"C\"") != std::string::npos;
}

TEST(BridgeLink, ForwardsToolCallsToTheApp) {
    BridgeFixture b;
    // Created after the fixture and therefore destroyed before it, while the socket's folder and
    // the database still exist.
    auto host = b.host();
    host->server.start();
    StderrCapture log;
    auto session = b.session(b.link());

    const auto forwarded = reply(*session, toolCall("list_scans"));
    // The same call, put straight to the host's server, must give an identical reply. This
    // includes the id: the link numbers its own requests, so the session has to restore the
    // client's id.
    EXPECT_EQ(forwarded, reply(host->app, toolCall("list_scans")));
    EXPECT_TRUE(namesScanC(forwarded)) << forwarded.dump();
    EXPECT_EQ(log.count("bridge: connected to the Velmora app at " + b.socket), 1u) << log.text();

    // Only the host was given a hand-off handler, so "opened" shows that the call ran there. Both
    // caches come back as items of the plan.
    const auto opened = reply(*session, toolCall("open_reclaim_in_app",
                                                 JSONValue{{"selectors", {"dev-cache:npm", "dev-cache:Gradle"}}}));
    EXPECT_EQ(opened["result"]["structuredContent"]["status"], "opened") << opened.dump();
    EXPECT_EQ(opened["result"]["structuredContent"]["item_count"], 2);

    // The application's protocol error reaches the client as it was sent.
    const auto unknown = reply(*session, toolCall("no_such_tool", JSONValue::object(), 7));
    EXPECT_EQ(unknown, reply(host->app, toolCall("no_such_tool", JSONValue::object(), 7)));
    EXPECT_EQ(unknown["error"]["code"], RPCError::invalidParams);
    EXPECT_EQ(unknown["id"], 7);

    // Methods that are not forwarded are answered here, as are view reads.
    EXPECT_EQ(reply(*session, request("ping", JSONValue::object()))["result"]["_meta"]
                  ["io.modelcontextprotocol/serverInfo"]["name"],
              "velmora");
    // All the calls so far shared a single connection; a new one for each call would raise this
    // count.
    EXPECT_EQ(host->server.acceptedCount(), 1);

    // The two ends describe themselves differently. The session says that it is connected to the
    // application, while the host's server says that tools run inside it.
    EXPECT_NE(instructionsOf(*session).find(
                  " Connected to the running Velmora app: tools run inside it, and a scan you start runs in the app "
                  "and keeps going if this session ends. "),
              std::string::npos);
    EXPECT_NE(instructionsOf(host->app).find(" Tools run inside the Velmora app. "), std::string::npos);
    EXPECT_EQ(instructionsOf(host->app).find("macOS"), std::string::npos);
    log.restore();
}

TEST(BridgeLink, ResourcesComeFromTheAppButViewsFromThisProgram) {
    BridgeFixture b;
    // Notes every line the application receives; holds none.
    auto lines = std::make_shared<std::vector<std::string>>();
    // The predicate runs on the server's side while the test reads the list, so both take this
    // lock. The predicate keeps its own shared pointers to the list and the lock.
    auto linesLock = std::make_shared<std::mutex>();
    auto host = b.host(std::make_shared<Hold>([lines, linesLock](const std::string& line) {
        std::lock_guard guard(*linesLock);
        lines->push_back(line);
        return false;
    }));
    host->server.start();
    StderrCapture log;
    auto session = b.session(b.link());
    // The client declares support for app views when it initialises. No MIME type list is given,
    // which counts as support.
    const JSONValue capabilities{{"extensions", {{"io.modelcontextprotocol/ui", JSONValue::object()}}}};
    reply(*session, request("initialize", JSONValue{{"capabilities", capabilities}}));

    // A view is read here: the application is not even asked.
    const auto view = reply(*session, request("resources/read", JSONValue{{"uri", "ui://velmora/cleanup-list"}}));
    EXPECT_EQ(view["result"]["contents"][0]["mimeType"], "text/html;profile=mcp-app") << view.dump();
    {
        std::lock_guard guard(*linesLock);
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(lines->empty()) << lines->front();
    }

    // The application lists its scans; this program adds the views it carries.
    const auto listed = reply(*session, request("resources/list", JSONValue::object()))["result"];
    std::vector<std::string> uris;
    for (const auto& entry : listed["resources"]) uris.push_back(entry["uri"].get<std::string>());
    // The order counts too: the application's resources come first and the views are appended
    // after them.
    EXPECT_EQ(uris, (std::vector<std::string>{"velmora://overview", "velmora://disk/watch", "velmora://scan/C/summary",
                                              "ui://velmora/storage-overview", "ui://velmora/investigate-folder",
                                              "ui://velmora/cleanup-list", "ui://velmora/growth-timeline",
                                              "ui://velmora/reclaim-plan"}));
    EXPECT_EQ(listed["resultType"], "complete");
    {
        std::lock_guard guard(*linesLock);
        // The single line also proves that neither initialize nor the reading of the view was
        // passed on.
        ASSERT_EQ(lines->size(), 1u);
        EXPECT_NE(lines->front().find("\"resources/list\""), std::string::npos) << lines->front();
    }
    // The session's own index has no scan "C", so this summary can only have come from the
    // application.
    const auto summary = reply(*session, request("resources/read", JSONValue{{"uri", "velmora://scan/C/summary"}}));
    EXPECT_EQ(JSON::parse(summary["result"]["contents"][0]["text"].get<std::string>())["scan"]["scan_id"], "C");
    log.restore();
}

// Holds every scan job of the host at its start until released.
struct ScanGate {
    // The callback owns a copy of the shared state, so a job that is still leaving the wait can
    // use it after the gate object is gone.
    explicit ScanGate(ToolContext& context) : context(context) {
        context.setScanGate([state = state](const std::string&, std::stop_token stop) {
            std::unique_lock guard(state->lock);
            // The wait ends when the gate opens or when the job is asked to stop, so a held scan
            // can still be cancelled.
            state->changed.wait(guard, stop, [&] { return state->open; });
        });
    }
    ~ScanGate() {
        // The callback is cleared first, so that later jobs do not pick it up. Opening the gate
        // then frees the jobs that already wait in it.
        context.setScanGate({});
        std::lock_guard guard(state->lock);
        state->open = true;
        state->changed.notify_all();
    }
    struct State {
        std::mutex lock;
        // The plain condition_variable has no wait that takes a stop token, so this one is needed.
        std::condition_variable_any changed;
        bool open = false;
    };
    // Held by reference: the host must outlive the gate, because the destructor uses the context
    // again.
    ToolContext& context;
    // Default member initialisers run before the constructor's body, so the state exists when the
    // callback copies it.
    std::shared_ptr<State> state = std::make_shared<State>();
};

TEST(BridgeLink, AScanStartedThroughTheAppOutlivesTheSessionsInput) {
    BridgeFixture b;
    auto host = b.host();
    host->server.start();
    test::writeFile(b.h + "/tree/file.bin", std::string(5000, 'x'));
    auto link = b.link();
    auto session = b.session(link);

    // Two pipes take the place of the session's standard input and output.
    int input[2], output[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
    // The newline completes the message, as the transport reads line by line.
    const std::string line = JSON::compactData(
        toolCall("start_scan", JSONValue{{"confirm", true}, {"paths", {b.h + "/tree"}}})) + "\n";
    // The whole request goes into the pipe before the session runs. With the writing end closed
    // next, the session reads one request and then the end of its input.
    ASSERT_EQ(::write(input[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    ::close(input[1]);
    {
        // The gate has to be in place before the session runs. Otherwise the small scan could
        // finish before the test looks for it, and there would be no running id to compare.
        ScanGate gate(host->app.context());
        {
            // This scope ends the transport and the writer, so the answer is complete before the
            // single read further down.
            StdioTransport stdinLines(input[0]);
            LineWriter replies(output[1], true);
            session->run(stdinLines, replies);
            replies.close();
        }
        // The session ended while the scan is held at its start: it still runs in the app.
        const auto running = host->app.context().tracker().currentRunningId();
        ASSERT_TRUE(running.has_value());
        std::string text(1 << 16, '\0');
        const auto n = ::read(output[0], text.data(), text.size());
        ASSERT_GT(n, 0);
        const auto answer = JSON::parse(text.substr(0, static_cast<std::size_t>(n)));
        EXPECT_EQ(answer["result"]["structuredContent"]["runs_in"], "app") << answer.dump();
        // The client was told the id of the very scan that the application's tracker reports as
        // running.
        EXPECT_EQ(answer["result"]["structuredContent"]["scan_id"], *running);
    }
    // The gate is gone by now, so the scan can go on. The test waits for its end while the host is
    // still there to run it.
    EXPECT_TRUE(test::eventually([&] { return !host->app.context().tracker().currentRunningId(); },
                                 std::chrono::minutes(2)));
    ::close(input[0]);
    ::close(output[0]);
}

TEST(BridgeLink, TheAppGoingAwayDuringACallFailsThatCallOnly) {
    BridgeFixture b;
    auto hold = std::make_shared<Hold>([](const std::string& line) { return line.find("list_scans") != std::string::npos; });
    auto host = b.host(hold);
    host->server.start();
    StderrCapture log;
    auto session = b.session(b.link());

    JSONValue during;
    // The call blocks until the connection ends, so it needs a thread of its own while the test
    // stops the server.
    std::thread call([&] { during = reply(*session, toolCall("list_scans")); });
    // Only once the request has reached the host does the stop fall in the middle of the call. An
    // earlier stop would test the case of an application that is already gone.
    ASSERT_TRUE(hold->waitForOne());
    host->server.stop();  // as if the app quit: the connection ends without a reply
    call.join();
    // The failure arrives as a tool result marked as an error, with a text that tells the user
    // what to do next.
    EXPECT_EQ(during["result"]["isError"], true) << during.dump();
    EXPECT_EQ(firstText(during), disconnectText);
    EXPECT_EQ(log.count("velmora-mcp [error] bridge tools/call: the Velmora app closed the bridge connection"), 1u)
        << log.text();

    // The next call answers from the session's own (empty) index, quietly.
    const auto next = reply(*session, toolCall("list_scans"));
    EXPECT_FALSE(next["result"].value("isError", false)) << next.dump();
    EXPECT_FALSE(namesScanC(next));
    // The broken call has already reported the loss, so the general message about it must not
    // follow.
    EXPECT_EQ(log.count(lostLine), 0u) << log.text();
    log.restore();
}

TEST(BridgeLink, TheAppQuittingBetweenCallsIsLoggedOnceThenTheIndexAnswers) {
    BridgeFixture b;
    auto host = b.host();
    host->server.start();
    StderrCapture log;
    auto link = b.link();
    auto session = b.session(link);
    EXPECT_TRUE(namesScanC(reply(*session, toolCall("list_scans"))));

    host->server.stop();
    // The link notices the closed connection by itself, a moment later. Calling before that could
    // catch the dying connection and fail, instead of being answered from the index.
    ASSERT_TRUE(test::eventually([&] { return !link->mode().bridged; }));
    EXPECT_FALSE(namesScanC(reply(*session, toolCall("list_scans"))));
    EXPECT_EQ(reply(*session, request("resources/list", JSONValue::object()))["result"]["ttlMs"], 60000);
    EXPECT_FALSE(namesScanC(reply(*session, toolCall("list_scans"))));
    // Three requests followed the quit, yet the loss is logged only once.
    EXPECT_EQ(log.count(lostLine), 1u) << log.text();
    EXPECT_EQ(link->mode(), BridgeMode::fallback(BridgeLink::quitReason));

    // An application that serves again is used again, without a launch.
    auto again = b.host();
    // A Unix socket cannot be bound to a path that already exists, so anything left there is
    // removed first. Removing a missing file is not an error.
    std::filesystem::remove(b.socket);
    again->server.start();
    EXPECT_TRUE(namesScanC(reply(*session, toolCall("list_scans"))));
    // The line break in the searched text matters. The first connection was logged with " at " and
    // the path after these words, so only the reconnect matches.
    EXPECT_EQ(log.count("bridge: connected to the Velmora app\n"), 1u) << log.text();
    log.restore();
}

TEST(BridgeLink, ASilentAppRunsIntoTheCallTimeOut) {
    BridgeFixture b;
    // Each request is held and none gets an answer. The host's destructor releases them at the
    // end.
    auto hold = std::make_shared<Hold>([](const std::string&) { return true; });
    auto host = b.host(hold);
    host->server.start();
    StderrCapture log;
    // A call time-out of 0.2 seconds keeps the test short; the launch wait plays no part without a
    // launcher.
    auto session = b.session(b.link(nullptr, 8, 0.2));

    const auto call = reply(*session, toolCall("list_scans"));
    EXPECT_EQ(call["result"]["isError"], true);
    EXPECT_EQ(firstText(call), timeoutText);
    // The same time-out takes another form here. A tool result can carry an error flag, but a
    // resource listing cannot, so the client gets a protocol error with the same text.
    const auto list = reply(*session, request("resources/list", JSONValue::object(), 2));
    EXPECT_EQ(list["error"]["code"], RPCError::internalError);
    EXPECT_EQ(list["error"]["message"], timeoutText);
    EXPECT_EQ(log.count("bridge resources/list: the Velmora app did not answer within 0.2 s"), 1u) << log.text();
    log.restore();
}

TEST(BridgeLink, WithoutAnAppOrALauncherTheSessionServesTheIndex) {
    BridgeFixture b;
    StderrCapture log;
    auto session = b.session(b.link());
    const std::string instructions = instructionsOf(*session);
    EXPECT_NE(instructions.find(
                  " Fallback mode (the Velmora app is not running and this build does not launch it): tools read the "
                  "index directly in this process. A scan started here is cancelled and deleted when this session "
                  "ends. Opening the Velmora app restores full access. "),
              std::string::npos)
        << instructions;
    const auto answer = reply(*session, toolCall("list_scans"));
    // An empty index is a valid answer and not an error.
    EXPECT_FALSE(answer["result"].value("isError", false));
    EXPECT_FALSE(namesScanC(answer));
    EXPECT_EQ(log.count("bridge: the Velmora app is not running and this build does not launch it; serving tools "
                        "in-process"),
              1u);
    log.restore();
    // The source text, as macOS reads it, names what Linux leaves out.
    EXPECT_EQ(PlatformWords::macOS().adapt("may miss folders protected by macOS privacy"),
              "may miss folders protected by macOS privacy");
}

TEST(BridgeLink, ATooLongSocketPathIsTheReason) {
    BridgeFixture b;
    std::string path = b.sessionDir.path().string() + "/";
    // Fills the path up to 104 bytes, one more than the limit of 103. The subtraction is unsigned,
    // so the folder's own path must be shorter than 104 bytes.
    path += std::string(104 - path.size(), 's');
    StderrCapture log;
    BridgeLink link(path, nullptr, 8, 9.5);
    link.start();
    EXPECT_FALSE(link.mode().bridged);
    EXPECT_EQ(log.count("velmora-mcp [error] bridge: socket path is too long (104 bytes, max 103): " + path + "\n"),
              1u)
        << log.text();
    // An empty optional tells the caller that nothing was forwarded and that it should answer by
    // itself. Failures during a forwarded call are thrown instead.
    EXPECT_EQ(link.forward("tools/call", JSONValue{{"name", "list_scans"}}), std::nullopt);
    log.restore();
}

TEST(BridgeLink, LaunchesTheAppOnceWhenNobodyServes) {
    BridgeFixture b;
    auto host = b.host();
    // Atomic because the launcher may run on a thread other than the one that reads the count.
    std::atomic<int> launches = 0;
    StderrCapture log;
    // The launcher stands in for the application's start: the socket appears only when it is
    // called.
    auto link = b.link([&] {
        launches.fetch_add(1);
        host->server.start();
        return true;
    });
    auto session = b.session(link);
    link->start();
    std::vector<std::thread> calls;
    std::vector<JSONValue> answers(4);
    for (int i = 0; i < 4; ++i) {
        // The index is copied because the loop changes it. Each thread writes its own element of a
        // vector that is already full size, so no lock is needed.
        calls.emplace_back([&, i] { answers[static_cast<std::size_t>(i)] = reply(*session, toolCall("list_scans")); });
    }
    for (auto& t : calls) t.join();
    for (const auto& answer : answers) EXPECT_TRUE(namesScanC(answer)) << answer.dump();
    // Four calls may arrive while the launch is under way. They have to wait for its outcome and
    // not start one of their own.
    EXPECT_EQ(launches.load(), 1);
    EXPECT_EQ(host->server.acceptedCount(), 1);  // one connection shared by every call
    EXPECT_EQ(log.count("bridge: no socket at " + b.socket + "; launching the Velmora app hidden"), 1u);

    // Once the app is gone, no call launches it again.
    host->server.stop();
    // As in the test of the application quitting, the link must have noticed the loss before the
    // next call.
    ASSERT_TRUE(test::eventually([&] { return !link->mode().bridged; }));
    EXPECT_FALSE(namesScanC(reply(*session, toolCall("list_scans"))));
    EXPECT_EQ(launches.load(), 1);
    log.restore();
}

TEST(BridgeLink, ALaunchThatFailsOrNeverServesFallsBackWithItsReason) {
    BridgeFixture b;
    StderrCapture log;
    int launches = 0;
    const struct {
        bool launched;
        std::string reason;
    } cases[] = {
        {false, "the Velmora app could not be launched (is it installed?)"},
        {true, "the Velmora app did not open its bridge within 1 s"},
    };
    for (const auto& c : cases) {
        // The comma counts the launch and then returns the outcome of the case. When that is true,
        // nobody opens the socket, so the link waits the full second before it gives up.
        BridgeLink link(b.socket, [&] { return ++launches, c.launched; }, 1.0, 9.5);
        // The test does not call start(): asking for the mode is enough to get the settled
        // outcome.
        EXPECT_EQ(link.mode(), BridgeMode::fallback(c.reason));
        EXPECT_EQ(link.forward("tools/call", JSONValue{{"name", "list_scans"}}), std::nullopt);
        EXPECT_EQ(log.count("bridge: " + c.reason + "; serving tools in-process"), 1u) << log.text();
    }
    // One launch for each link: forward() did not try again after the failed attempt.
    EXPECT_EQ(launches, 2);
    log.restore();
}

// A fake app that answers each method with a crafted reply line.
TEST(BridgeLink, RepliesBecomeResultsOrErrorsAndBadLinesAreSkipped) {
    test::TempDir dir;
    const std::string path = (dir / "app.sock").string();
    // No peer check is set, so the server hands each line to this function, which plays the
    // application and picks its answer by the method's name.
    BridgeServer app(path, ::getuid(), BridgePeerCheck::none(), [](const std::string& line) -> std::optional<std::string> {
        const auto message = JSON::parse(line);
        const auto id = message["id"].get<std::int64_t>();
        const auto method = message["method"].get<std::string>();
        const std::string idText = std::to_string(id);
        // An error object without a code or a message still fails the call. It becomes an internal
        // error with the text "Bridge error".
        if (method == "bare-error") return R"({"id":)" + idText + R"(,"error":{}})";
        if (method == "coded-error") {
            // The code is written as -32602.0, and a number with a zero fraction has to be read as
            // the whole number.
            return R"({"id":)" + idText + R"(,"error":{"code":-32602.0,"message":"bad","data":{"k":1}}})";
        }
        // A null result is still a result, unlike a reply that has no result member.
        if (method == "null-result") return R"({"id":)" + idText + R"(,"result":null})";
        if (method == "neither") return R"({"id":)" + idText + "}";
        // A malformed line and a text id first: both are skipped, the real reply still counts.
        if (method == "noisy") return "not json\n{\"id\":\"" + idText + "\",\"result\":0}\n{\"id\":" + idText + ".0,\"result\":{\"ok\":true}}";
        // The text id matches no call, even though its digits are right. The line is skipped and
        // the call waits until it times out.
        if (method == "text-id") return R"({"id":")" + idText + R"(","result":1})";
        // A line cut short after its id, then the whole reply.
        if (method == "cut-short") return R"({"id":)" + idText + R"(,"result":{"ok":)" "\n" R"({"id":)" + idText + R"(,"result":{"ok":1}})";
        // Ids inside members are not the reply's id; the top-level one may come last.
        if (method == "nested-id") {
            return R"({"jsonrpc":"2.0","result":{"id":)" + idText + R"(}})" "\n" R"({"result":{"id":0},"id":)" + idText + "}";
        }
        return std::nullopt;
    });
    app.start();
    StderrCapture log;
    // The short time-out of 0.3 seconds is what ends the "text-id" call below.
    BridgeLink link(path, nullptr, 8, 0.3);

    // Returns the protocol error that a method causes. If none is thrown, the placeholder with
    // code 0 makes the comparison fail with a readable value.
    const auto rpcError = [&](const std::string& method) {
        try {
            link.forward(method, std::nullopt);
        } catch (const RPCError& error) {
            return error;
        }
        return RPCError(0, "(none)");
    };
    EXPECT_EQ(rpcError("bare-error"), RPCError(RPCError::internalError, "Bridge error"));
    EXPECT_EQ(rpcError("coded-error"), RPCError(RPCError::invalidParams, "bad", JSONValue{{"k", 1}}));
    // The optional must hold a JSON null. An empty optional would mean that the request was not
    // forwarded, and it does not compare equal.
    EXPECT_EQ(link.forward("null-result", std::nullopt), JSONValue(nullptr));
    EXPECT_EQ(link.forward("noisy", std::nullopt), (JSONValue{{"ok", true}}));
    // Both lines come from "noisy": the one that is not JSON and the one with a text id. Its real
    // reply has the id written with a zero fraction, which still matches.
    EXPECT_EQ(log.count("bridge: ignored an unparseable or id-less line from the app"), 2u) << log.text();
    EXPECT_EQ(link.forward("cut-short", std::nullopt), (JSONValue{{"ok", 1}}));
    EXPECT_EQ(link.forward("nested-id", std::nullopt), (JSONValue{{"id", 0}}));
    // Two more than before: the cut line of "cut-short" and the first line of "nested-id", whose
    // only id lies inside the result. The count is taken before "text-id" adds a skipped line.
    EXPECT_EQ(log.count("bridge: ignored an unparseable or id-less line from the app"), 4u) << log.text();
    try {
        link.forward("neither", std::nullopt);
        ADD_FAILURE() << "no error";
    } catch (const BridgeError& error) {
        // The id matches, so the call fails at once and does not wait for the time-out.
        EXPECT_EQ(error, BridgeError::io("the Velmora app sent a response without a result"));
    }
    try {
        link.forward("text-id", std::nullopt);
        ADD_FAILURE() << "no error";
    } catch (const BridgeError& error) {
        EXPECT_EQ(error, BridgeError::timeout(0.3));
    }
    EXPECT_TRUE(link.mode().bridged);  // none of this ended the connection
    log.restore();
}

TEST(AppLauncher, WhenVelmoraMCPMayLaunchTheApp) {
    test::TempDir dir;
    // The cache file marks the folder as a CMake build tree, and a program anywhere below it
    // counts as a development build.
    test::writeFile(dir / "build/CMakeCache.txt", "");
    test::writeFile(dir / "plain/keep", "");
    // Nothing is created at this path: the .build folder in its name is enough to mark it.
    const std::string swiftBuild = (dir / "pkg/.build/debug/velmora-mcp").string();
    const std::string cmakeBuild = (dir / "build/Sources/velmora-mcp").string();
    const std::string plain = (dir / "plain/velmora-mcp").string();
    const std::optional<std::string> unset;
    const struct {
        std::optional<std::string> setting;
        std::string path;
        bool mayLaunch;
    } cases[] = {
        {unset, swiftBuild, false}, {"0", swiftBuild, false}, {"1", swiftBuild, true},
        {unset, cmakeBuild, false}, {"0", cmakeBuild, false}, {"1", cmakeBuild, true},
        {unset, plain, true},       {"0", plain, false},      {"1", plain, true},
        {"yes", plain, true},       {"yes", cmakeBuild, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppLauncher::mayLaunch(c.setting, c.path), c.mayLaunch) << c.setting.value_or("(unset)") << " " << c.path;
    }
    // An own path that cannot be resolved never launches, nor does a relative one.
    for (const auto& setting : {unset, std::optional<std::string>("1")}) {
        EXPECT_FALSE(AppLauncher::mayLaunch(setting, std::nullopt));
        EXPECT_FALSE(AppLauncher::mayLaunch(setting, "velmora-mcp"));
    }
    // No Velmora beside the program: nothing starts.
    EXPECT_FALSE(AppLauncher::openHiddenFrom(dir / "plain"));
    EXPECT_FALSE(AppLauncher::openHiddenFrom("plain"));
}

}  // namespace
}  // namespace velmora
