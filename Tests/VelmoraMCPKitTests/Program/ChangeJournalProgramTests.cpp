// velmora-mcp keeps the change journal while it runs, with the application
// closed: a second start_scan of the same folder after a file changed reads
// only what changed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "ChangeJournal/JournalFileEventHistory.hpp"
#include "Protocol/JSONValue.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One velmora-mcp process talked to line by line.
class Session {
public:
    // Returns only after the handshake: request 1 is initialize, its answer is awaited, then the
    // initialized notification goes out. A test can therefore use call() straight away.
    Session(const fs::path& home) {
        int in[2];
        int out[2];
        // O_CLOEXEC closes the pipe originals at exec, while the dup2 copies on 0 and 1 stay open.
        // Otherwise the child would keep a write end of its own input and never see end of input
        // when the destructor closes input_.
        EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            ::setenv("HOME", home.c_str(), 1);
            ::setenv("VELMORA_MCP_LAUNCH_APP", "0", 1);
            ::unsetenv("XDG_CONFIG_HOME");
            ::unsetenv("XDG_DATA_HOME");
            ::execl(VELMORA_MCP_BINARY, VELMORA_MCP_BINARY, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        // The parent has just closed its copy of the output pipe's write end, so read in answer()
        // can return 0 once the child is gone.
        input_ = in[1];
        output_ = out[0];
        send(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-11-25",)"
             R"("capabilities":{},"clientInfo":{"name":"t","version":"1"}}})");
        answer(1);
        send(R"({"jsonrpc":"2.0","method":"notifications/initialized"})");
    }

    ~Session() {
        ::close(input_);
        // The input must be closed before this wait, which has no time limit: end of input is what
        // tells the child to finish. The output pipe stays open until then, so a last write by the
        // child does not meet a broken pipe.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ::close(output_);
    }

    // `arguments` goes into the request as it stands, so it must be the text of a JSON object. If
    // no answer came, answer() gives an empty object and the result here is null.
    JSONValue call(const std::string& tool, const std::string& arguments) {
        const int id = next_++;
        send(R"({"jsonrpc":"2.0","id":)" + std::to_string(id) +
             R"(,"method":"tools/call","params":{"name":")" + tool + R"(","arguments":)" + arguments + "}}");
        return answer(id)["result"]["structuredContent"];
    }

private:
    void send(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(::write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // The answer to request `id`; other lines are skipped.
    JSONValue answer(int id) {
        const auto deadline = Clock::now() + std::chrono::minutes(2);
        while (Clock::now() < deadline) {
            // One read can bring several lines or part of one. Complete lines are used up before
            // polling again, and an unfinished tail stays in buffer_ for the next read or the next
            // call.
            for (auto end = buffer_.find('\n'); end != std::string::npos; end = buffer_.find('\n')) {
                JSONValue message = JSON::parse(buffer_.substr(0, end));
                // The line is dropped before its id is checked, so an answer to a different
                // request is lost. Requests must be awaited one at a time, as call() does.
                buffer_.erase(0, end + 1);
                if (message.contains("id") && message["id"] == id) return message;
            }
            pollfd fd{output_, POLLIN, 0};
            if (::poll(&fd, 1, 1000) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::read(output_, chunk, sizeof chunk);
            if (n <= 0) break;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
        ADD_FAILURE() << "no answer to request " << id;
        return JSONValue::object();
    }

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int next_ = 2;
    std::string buffer_;
};

// Waits (up to a minute) until the scan's status is no longer running.
JSONValue finished(Session& session, const std::string& scanId) {
    const auto deadline = Clock::now() + std::chrono::minutes(1);
    JSONValue status;
    // Asks at least once. After the deadline the last status is returned even if it is still
    // running, so the caller must check it.
    do {
        status = session.call("get_scan_status", R"({"scan_id":")" + scanId + R"("})");
    } while (status.value("status", "") == "running" && Clock::now() < deadline);
    return status;
}

TEST(VelmoraMCPProgram, KeepsTheChangeJournalSoThatARescanReadsOnlyWhatChanged) {
    test::TempDir dir;
    const fs::path home = fs::canonical(dir.path()) / "home";
    test::writeFile(home / "work" / "a" / "one.txt", "one");
    test::writeFile(home / "work" / "b" / "two.txt", "two");
    Session session(home);

    // The journal records once its watches stand and its first mark is written.
    JournalFileEventHistory history(home / ".velmora" / "run");
    const auto deadline = Clock::now() + std::chrono::minutes(1);
    while ((!history.historyId((home / "work").string()) || history.currentEventId() == 0) &&
           Clock::now() < deadline) {
        ::poll(nullptr, 0, 20);
    }
    ASSERT_TRUE(history.historyId((home / "work").string())) << "the server keeps no change journal";

    const auto first = session.call("start_scan", R"({"confirm":true,"paths":["~/work"]})");
    const auto firstStatus = finished(session, first.value("scan_id", ""));
    ASSERT_EQ(firstStatus.value("status", ""), "finished") << firstStatus.dump();
    EXPECT_EQ(firstStatus.value("mode", ""), "full");
    // The four entries below work: a, a/one.txt, b and b/two.txt.
    EXPECT_EQ(firstStatus.value("records_indexed", 0), 4) << firstStatus.dump();

    // The change is in the journal before the next scan asks for it (the
    // mark is read first: the journal may record the file before the test looks).
    const auto before = history.currentEventId();
    test::writeFile(home / "work" / "b" / "three.txt", "three");
    const auto recorded = Clock::now() + std::chrono::minutes(1);
    while (history.currentEventId() == before && Clock::now() < recorded) ::poll(nullptr, 0, 20);

    const auto second = session.call("start_scan", R"({"confirm":true,"paths":["~/work"]})");
    const auto secondStatus = finished(session, second.value("scan_id", ""));
    ASSERT_EQ(secondStatus.value("status", ""), "finished") << secondStatus.dump();
    EXPECT_EQ(secondStatus.value("mode", ""), "incremental") << secondStatus.dump();
    // The count covers the whole tree, the 4 from before plus three.txt, so it is the mode that
    // tells the two scans apart.
    EXPECT_EQ(secondStatus.value("records_indexed", 0), 5) << secondStatus.dump();
}

}  // namespace
}  // namespace velmora
