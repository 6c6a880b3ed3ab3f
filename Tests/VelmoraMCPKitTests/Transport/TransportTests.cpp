/*
 * Runs the stdio transport, the line writer and the log over real pipes, so end of input, blocking
 * and closed descriptors behave as they do in use. One helper feeds bytes to a transport from a
 * thread and gathers its lines; another reads a pipe until its end, which needs every write end
 * closed first. The log tests point descriptor 2 at a pipe for a moment and put it back before
 * they check anything.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "Transport/LineWriter.hpp"
#include "Transport/Log.hpp"
#include "Transport/StdioTransport.hpp"

using namespace velmora;

namespace {

// Feeds `input` through a pipe into a transport and collects every line.
std::vector<std::string> linesOf(const std::string& input) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    // A pipe holds a limited number of bytes, so writing a long input on this thread would block
    // before the transport reads any. Closing the write end afterwards is what lets next() report
    // the end.
    std::thread feeder([&] {
        std::size_t done = 0;
        while (done < input.size()) {
            const auto n = ::write(fds[1], input.data() + done, input.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
    });
    std::vector<std::string> lines;
    {
        StdioTransport transport(fds[0]);
        while (auto line = transport.next()) lines.push_back(*line);
        // Reaching the end of input must not look like a stop request.
        EXPECT_FALSE(transport.stopped());
    }
    feeder.join();
    ::close(fds[0]);
    return lines;
}

// Returns at end of file, so it blocks for as long as any write end of the pipe is open.
std::string drain(int fd) {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    return out;
}

}  // namespace

TEST(StdioTransport, CutsLinesAndKeepsTheirBytes) {
    using L = std::vector<std::string>;
    EXPECT_EQ(linesOf("a\nb\n"), (L{"a", "b"}));
    // The carriage return before a newline is dropped, and a last line without a newline is still
    // delivered.
    EXPECT_EQ(linesOf("a\r\nb"), (L{"a", "b"}));
    // Empty lines count as lines, while empty input below gives none.
    EXPECT_EQ(linesOf("\n\n"), (L{"", ""}));
    EXPECT_EQ(linesOf(""), L{});
    EXPECT_EQ(linesOf("x\r"), (L{"x"}));
    // A byte that is not UTF-8 stays, for the JSON reader to refuse.
    EXPECT_EQ(linesOf("a\xFF"
                      "b\n"),
              (L{"a\xFF"
                 "b"}));
}

TEST(StdioTransport, DeliversAVeryLongLineWhole) {
    // 5 MiB is far more than a pipe holds, so the line has to be put together from many reads.
    const std::string big(5 * 1024 * 1024, 'z');
    const auto lines = linesOf(big + "\nend\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), big.size());
    EXPECT_EQ(lines[1], "end");
}

TEST(StdioTransport, StopDescriptorEndsTheInputEarly) {
    int input[2], stop[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(stop), 0);
    StdioTransport transport(input[0], stop[0]);
    ASSERT_EQ(::write(input[1], "one\n", 4), 4);
    EXPECT_EQ(transport.next(), std::optional<std::string>("one"));
    // The input pipe is empty but its write end is still open, so without the stop byte next()
    // would wait forever.
    ASSERT_EQ(::write(stop[1], "x", 1), 1);
    EXPECT_EQ(transport.next(), std::nullopt);
    EXPECT_TRUE(transport.stopped());
    for (int fd : {input[0], input[1], stop[0], stop[1]}) ::close(fd);
}

TEST(LineWriter, WritesWholeLinesAndRefusesAfterClose) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    {
        LineWriter writer(fds[1], true);
        EXPECT_TRUE(writer.write(""));
        EXPECT_TRUE(writer.write("a\nb"));
        writer.close();
        EXPECT_FALSE(writer.write("late"));
        writer.close();
    }
    // One newline is added per call, so the empty text gives "\n" and "a\nb" gives "a\nb\n"; the
    // refused "late" leaves no trace. The repeated close() is harmless.
    EXPECT_EQ(drain(fds[0]), "\na\nb\n");
    ::close(fds[0]);
    // The owned descriptor was closed exactly once: it is no longer valid.
    EXPECT_EQ(fcntl(fds[1], F_GETFD), -1);
}

TEST(LineWriter, LeavesADescriptorItDoesNotOwnOpen) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    {
        LineWriter writer(fds[1], false);
        writer.close();
    }
    // Neither close() nor the destructor may close a descriptor passed with false.
    EXPECT_NE(fcntl(fds[1], F_GETFD), -1);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(LineWriter, ConcurrentLongLinesNeverInterleave) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string out;
    // The reader must run alongside the writers: the lines exceed what the pipe holds, and the
    // writers would block with nobody reading.
    std::thread reader([&] { out = drain(fds[0]); });
    {
        LineWriter writer(fds[1], true);
        std::vector<std::thread> writers;
        for (char c : std::string("abcdefgh")) {
            writers.emplace_back([&writer, c] {
                // 200000 bytes is beyond what a pipe writes atomically, so keeping lines whole
                // depends on the writer's own locking across partial writes.
                for (int i = 0; i < 5; ++i) writer.write(std::string(200000, c));
            });
        }
        for (auto& t : writers) t.join();
        writer.close();
    }
    reader.join();
    ::close(fds[0]);
    std::size_t lines = 0;
    for (std::size_t start = 0; start < out.size();) {
        const auto end = out.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = out.substr(start, end - start);
        ASSERT_EQ(line.size(), 200000u);
        // A line made of a single repeated letter contains nothing from another thread.
        EXPECT_EQ(line.find_first_not_of(line[0]), std::string::npos);
        ++lines;
        start = end + 1;
    }
    // Eight threads write five lines each.
    EXPECT_EQ(lines, 40u);
}

TEST(LineWriter, WriteToAClosedPipeFailsAndLogs) {
    // By default a write to a pipe without a reader kills the process; ignored, the signal turns
    // into an error that write() can return.
    signal(SIGPIPE, SIG_IGN);
    int fds[2], err[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(pipe(err), 0);
    ::close(fds[0]);
    const int savedErr = dup(2);
    dup2(err[1], 2);
    bool written;
    {
        LineWriter writer(fds[1], true);
        written = writer.write("x");
    }
    // Restored before the checks, so their failures reach the real error output. It also drops one
    // write end of the pipe; closing err[1] drops the other, and drain() can finish.
    dup2(savedErr, 2);
    ::close(savedErr);
    ::close(err[1]);
    EXPECT_FALSE(written);
    EXPECT_EQ(drain(err[0]), "velmora-mcp [error] write failed on fd " + std::to_string(fds[1]) + ": Broken pipe\n");
    ::close(err[0]);
}

TEST(Log, WritesComponentLevelAndMessage) {
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const int savedErr = dup(2);
    dup2(err[1], 2);
    Log::component = "Velmora bridge";
    Log::info("hello");
    // The component is shared by the whole process; this leaves it at the name the closed pipe
    // test expects.
    Log::component = "velmora-mcp";
    Log::error("bad");
    dup2(savedErr, 2);
    ::close(savedErr);
    ::close(err[1]);
    EXPECT_EQ(drain(err[0]), "Velmora bridge [info] hello\nvelmora-mcp [error] bad\n");
    ::close(err[0]);
}
