// The bridge's shared pieces: socket paths and their byte limit, connecting
// where nobody serves, listening beside an existing file, the error texts,
// and reading lines off a connection.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "Bridge/BridgeError.hpp"
#include "Bridge/LineReader.hpp"
#include "Bridge/UnixSocket.hpp"
#include "Bridge/VelmoraBridgePaths.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

// A path of exactly `bytes` UTF-8 bytes inside the folder (whose own path is short).
std::string pathOfBytes(const std::filesystem::path& folder, std::size_t bytes, const std::string& letter) {
    std::string path = folder.string() + "/";
    while (path.size() + letter.size() <= bytes) path += letter;
    while (path.size() < bytes) path += "x";
    return path;
}

BridgeError thrownBy(const std::function<void()>& body) {
    try {
        body();
    } catch (const BridgeError& error) {
        return error;
    }
    ADD_FAILURE() << "no BridgeError";
    return BridgeError::io("(none)");
}

TEST(UnixSocket, PathsUpTo103BytesBindAndConnectLongerOnesAreRefused) {
    test::TempDir dir;
    // "é" is two bytes: the limit counts bytes, not letters.
    for (const std::string letter : {"a", "é"}) {
        const std::string fits = pathOfBytes(dir.path(), 103, letter);
        ASSERT_EQ(fits.size(), 103u);
        const int listener = UnixSocket::listen(fits, 4);
        const int client = UnixSocket::connect(fits);
        EXPECT_GE(client, 0);
        ::close(client);
        ::close(listener);
        ::unlink(fits.c_str());

        const std::string tooLong = pathOfBytes(dir.path(), 104, letter);
        const auto error = thrownBy([&] { UnixSocket::connect(tooLong); });
        EXPECT_EQ(error, BridgeError::io("socket path is too long (104 bytes, max 103): " + tooLong));
        EXPECT_EQ(thrownBy([&] { UnixSocket::listen(tooLong, 4); }).description(), error.description());
        EXPECT_FALSE(std::filesystem::exists(tooLong));
    }
}

TEST(UnixSocket, NobodyServingIsAbsentOtherFailuresAreIO) {
    test::TempDir dir;
    const std::string missing = (dir / "missing.sock").string();
    EXPECT_EQ(thrownBy([&] { UnixSocket::connect(missing); }), BridgeError::absent(std::strerror(ENOENT)));

    // A socket file that nobody listens on any more.
    const std::string dead = (dir / "dead.sock").string();
    ::close(UnixSocket::listen(dead, 4));
    const auto refused = thrownBy([&] { UnixSocket::connect(dead); });
    EXPECT_EQ(refused, BridgeError::absent(std::strerror(ECONNREFUSED)));
    EXPECT_EQ(refused.description(), std::string("bridge socket not available (") + std::strerror(ECONNREFUSED) + ")");

    // A file where a folder should be.
    const std::string plain = (dir / "plain").string();
    test::writeFile(plain, "data");
    EXPECT_EQ(thrownBy([&] { UnixSocket::connect(plain + "/velmora.sock"); }),
              BridgeError::absent(std::strerror(ENOTDIR)));
}

TEST(UnixSocket, ListeningMakesAnOwnerOnlySocketAndLeavesAnExistingFileAlone) {
    test::TempDir dir;
    const std::string path = (dir / "velmora.sock").string();
    const int listener = UnixSocket::listen(path, 4);
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ::close(listener);

    const std::string taken = (dir / "taken").string();
    test::writeFile(taken, "keep me");
    EXPECT_EQ(thrownBy([&] { UnixSocket::listen(taken, 4); }),
              BridgeError::io("bind(" + taken + ") failed: " + std::strerror(EADDRINUSE)));
    EXPECT_EQ(test::readFile(taken), "keep me");
}

TEST(UnixSocket, TheBridgePlacesLieInTheHomeFolder) {
    test::TempHome home;
    const auto h = home.path();
    EXPECT_EQ(VelmoraBridgePaths::socketURL(), h / ".velmora/run/velmora.sock");
    EXPECT_EQ(VelmoraBridgePaths::runDirectory(), h / ".velmora/run");
    EXPECT_EQ(VelmoraBridgePaths::mcpCommandURL(), h / ".velmora/bin/velmora-mcp");
}

TEST(BridgeError, Descriptions) {
    const std::pair<BridgeError, std::string> cases[] = {
        {BridgeError::timeout(9.5), "the Velmora app did not answer within 9.5 s"},
        {BridgeError::timeout(8), "the Velmora app did not answer within 8.0 s"},
        {BridgeError::timeout(0.1), "the Velmora app did not answer within 0.1 s"},
        {BridgeError::wrongOwner(501), "bridge socket is served by uid 501, not this user"},
        {BridgeError::io("exactly this"), "exactly this"},
        {BridgeError::absent("No such file or directory"), "bridge socket not available (No such file or directory)"},
        {BridgeError::disconnected(), "the Velmora app closed the bridge connection"},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(error.description(), text);
    EXPECT_NE(BridgeError::timeout(9.5), BridgeError::timeout(8));
    EXPECT_NE(BridgeError::io("a"), BridgeError::absent("a"));
}

// The lines a reader gives for bytes that the peer sends and then closes.
std::vector<std::string> linesOf(const std::string& bytes) {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    std::thread writer([&] {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fds[1], bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
    });
    std::vector<std::string> lines;
    LineReader reader(fds[0]);
    while (auto line = reader.next()) lines.push_back(*line);
    // The reader gave up: nothing more is read, so the writer must not wait for it.
    ::shutdown(fds[0], SHUT_RDWR);
    writer.join();
    ::close(fds[0]);
    return lines;
}

TEST(LineReader, Lines) {
    const std::string overLong(LineReader::maxBufferedBytes + LineReader::chunkBytes * 2, 'x');
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"one\ntwo\nthree\n", {"one", "two", "three"}},
        {"abc\r\n", {"abc"}},
        {"abc\r\r\n", {"abc\r"}},
        {"\n", {""}},
        {"first\nabc", {"first"}},  // the unterminated last line is lost
        {"a\xFF" "b\n", {"a\xEF\xBF\xBD" "b"}},
        {overLong + "\nafter\n", {}},  // more than 8 MiB without a line feed ends the stream
        {std::string(1000000, 'y') + "\n", {std::string(1000000, 'y')}},
    };
    for (const auto& c : cases) EXPECT_EQ(linesOf(c.bytes), c.lines) << c.bytes.substr(0, 20);
}

TEST(LineReader, InvalidBytesAreReplacedOneByOneAndValidOnesKept) {
    const struct {
        std::string bytes;
        std::string line;
    } cases[] = {
        {"\xC3\xA9t\xC3\xA9\n", "\xC3\xA9t\xC3\xA9"},                       // two-byte letters kept
        {"\xF0\x9F\x98\x80!\n", "\xF0\x9F\x98\x80!"},                       // four bytes kept
        {"\xFF\n", "\xEF\xBF\xBD"},                                          // alone
        {"\xC3\xA9\xFF\xC3\xA9\n", "\xC3\xA9\xEF\xBF\xBD\xC3\xA9"},            // between valid letters
        {"ab\xE2\x82\n", "ab\xEF\xBF\xBD\xEF\xBF\xBD"},                        // cut short at the end
        {"\xED\xA0\x80x\n", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"},          // a surrogate
        {"\xC0\xAF\n", "\xEF\xBF\xBD\xEF\xBF\xBD"},                            // overlong
    };
    for (const auto& c : cases) EXPECT_EQ(linesOf(c.bytes), std::vector<std::string>{c.line}) << c.bytes;
}

TEST(LineReader, ABurstOfLinesComesWholeAcrossReadsAndTheLimitIsPerLine) {
    // Lines of every length from 0 to 299 bytes, more than 8 MiB in all, so
    // that lines straddle each 64 KiB read and the burst is past the limit.
    std::string bytes;
    std::vector<std::string> expected;
    for (std::size_t i = 0; bytes.size() <= LineReader::maxBufferedBytes + LineReader::chunkBytes; ++i) {
        expected.push_back(std::string(i % 300, static_cast<char>('a' + i % 26)) + std::to_string(i));
        bytes += expected.back() + (i % 7 == 0 ? "\r\n" : "\n");
    }
    // A last line just under the limit after them still comes whole.
    expected.push_back(std::string(LineReader::maxBufferedBytes - 1, 'q'));
    bytes += expected.back() + "\n";
    const auto lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_TRUE(lines == expected);
}

}  // namespace
}  // namespace velmora
