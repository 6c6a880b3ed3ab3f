#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "Clones/DuplicateHasher.hpp"
#include "Clones/DuplicateReadError.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;
namespace fs = std::filesystem;
namespace Hasher = velmora::DuplicateHasher;

namespace {

std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (auto& c : data) c = static_cast<char>(random());
    return data;
}

// The lower-case hexadecimal digest sha256sum gives for the bytes.
std::string sha256sum(const std::string& bytes) {
    const auto run = test::runProgram("/usr/bin/sha256sum", {"-b"}, {}, bytes);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out.substr(0, 64);
}

std::string program(const std::string& name, const std::vector<std::string>& args) {
    const auto run = test::runProgram(name, args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

// How many of the file's pages the page cache holds, of the bytes from
// `from` (a multiple of the page size) up to `to` (the end when -1).
std::size_t residentPages(const fs::path& path, std::int64_t from = 0, std::int64_t to = -1) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << path;
    const auto fileSize = static_cast<std::int64_t>(fs::file_size(path));
    const std::int64_t end = to < 0 ? fileSize : std::min(fileSize, to);
    if (end <= from) {
        ::close(fd);
        return 0;
    }
    const auto size = static_cast<std::size_t>(end - from);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(from));
    ::close(fd);
    EXPECT_NE(map, MAP_FAILED);
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((size + page - 1) / page);
    EXPECT_EQ(::mincore(map, size, resident.data()), 0);
    ::munmap(map, size);
    std::size_t count = 0;
    for (const unsigned char r : resident) count += r & 1;
    return count;
}

std::size_t pagesOf(const fs::path& path) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return (static_cast<std::size_t>(fs::file_size(path)) + page - 1) / page;
}

// Written to the disk and dropped from the page cache; false where the cache
// cannot be dropped (a file system kept in memory).
bool makeCold(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    return residentPages(path) == 0;
}

void makeWarm(const fs::path& path) {
    (void)test::readFile(path);
}

std::string errorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const DuplicateReadError& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace

TEST(DuplicateHasher, EdgeAndFullHashesAgreeWithCoreutils) {
    TempDir dir;
    const auto file = dir / "f131073";
    test::writeFile(file, randomBytes(131'073, 7));
    // The edge hash skips the one byte in the middle.
    const std::string edges = program("/usr/bin/head", {"-c", "65536", file.string()}) +
                              program("/usr/bin/tail", {"-c", "65536", file.string()});
    EXPECT_EQ(SHA256::hex(Hasher::partialHash(file, 131'073)), sha256sum(edges));
    const std::string whole = test::readFile(file);
    std::int64_t reported = 0;
    const auto full = Hasher::fullHash(file, [] { return false; }, [&](std::int64_t n) { reported += n; });
    ASSERT_TRUE(full);
    EXPECT_EQ(SHA256::hex(*full), sha256sum(whole));
    EXPECT_EQ(reported, 131'073);

    // Up to 128 KiB the edge hash is the whole file's hash.
    const auto exact = dir / "f131072";
    test::writeFile(exact, whole.substr(0, 131'072));
    EXPECT_EQ(SHA256::hex(Hasher::partialHash(exact, 131'072)), sha256sum(whole.substr(0, 131'072)));
    const auto small = dir / "small";
    test::writeFile(small, whole.substr(0, 70'000));
    EXPECT_EQ(Hasher::partialHash(small, 70'000), *Hasher::fullHash(small, {}, {}));
    // A file whose size is no longer the one its caller learnt has changed since.
    for (const std::int64_t other : {69'999, 70'001}) {
        EXPECT_EQ(errorOf([&] { Hasher::partialHash(small, other); }), "Could not read small");
    }

    const auto empty = dir / "empty";
    test::writeFile(empty, "");
    const std::string emptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    EXPECT_EQ(SHA256::hex(Hasher::partialHash(empty, 0)), emptyDigest);
    EXPECT_EQ(SHA256::hex(*Hasher::fullHash(empty, {}, {})), emptyDigest);
}

TEST(DuplicateHasher, FullHashStopsWhenCancelled) {
    TempDir dir;
    const auto file = dir / "big";
    test::writeFile(file, randomBytes(3 * static_cast<std::size_t>(Hasher::blockBytes) + 5, 3));
    std::int64_t reported = 0;
    EXPECT_EQ(Hasher::fullHash(file, [] { return true; }, [&](std::int64_t n) { reported += n; }), std::nullopt);
    EXPECT_EQ(reported, 0);
    int asked = 0;
    EXPECT_EQ(Hasher::fullHash(file, [&] { return ++asked > 1; }, [&](std::int64_t n) { reported += n; }),
              std::nullopt);
    EXPECT_EQ(reported, Hasher::blockBytes);
}

TEST(DuplicateHasher, OnlyRegularFilesAreOpenedAndAFifoNeverBlocks) {
    TempDir dir;
    test::writeFile(dir / "file", "abc");
    fs::create_symlink(dir / "file", dir / "link");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    for (const char* name : {"link", "folder", "fifo", "missing"}) {
        EXPECT_EQ(errorOf([&] { Hasher::partialHash(dir / name, 3); }), std::string("Could not read ") + name);
        EXPECT_EQ(errorOf([&] { Hasher::fullHash(dir / name, {}, {}); }), std::string("Could not read ") + name);
    }
    EXPECT_EQ(errorOf([&] { Hasher::sameContents(dir / "file", dir / "fifo"); }), "Could not read fifo");
    EXPECT_EQ(errorOf([] { Hasher::open("/dev/null"); }), "Could not read null");

    // The returned descriptor reads normally (not left non-blocking).
    const auto fd = Hasher::open(dir / "file");
    EXPECT_EQ(::fcntl(fd.get(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(fd.get(), F_GETFD) & FD_CLOEXEC, 0);
}

TEST(DuplicateHasher, ComparisonsOfContents) {
    TempDir dir;
    const std::string data = randomBytes(2 * 1'048'576 + 17, 11);
    test::writeFile(dir / "a", data);
    test::writeFile(dir / "b", data);
    std::string changed = data;
    changed[1'048'576 + 3] ^= 1;
    test::writeFile(dir / "c", changed);
    test::writeFile(dir / "d", data.substr(0, 100));
    test::writeFile(dir / "e1", "");
    test::writeFile(dir / "e2", "");
    EXPECT_TRUE(Hasher::sameContents(dir / "a", dir / "b"));
    EXPECT_FALSE(Hasher::sameContents(dir / "a", dir / "c"));
    EXPECT_FALSE(Hasher::sameContents(dir / "a", dir / "d"));
    EXPECT_TRUE(Hasher::sameContents(dir / "e1", dir / "e2"));

    // From the descriptor's start, whatever its offset.
    const auto fd = Hasher::open(dir / "a");
    ASSERT_EQ(::lseek(fd.get(), 12345, SEEK_SET), 12345);
    EXPECT_TRUE(Hasher::sameContents(fd.get(), dir / "b"));
    EXPECT_TRUE(Hasher::sameContents(fd.get(), dir / "b"));
    EXPECT_FALSE(Hasher::sameContents(fd.get(), dir / "c"));
    EXPECT_EQ(errorOf([&] { Hasher::sameContents(-1, dir / "b"); }), "Could not read " + (dir / "b").filename().string());
    EXPECT_EQ(DuplicateReadError::unreadable("clone").description(), "Could not read clone");
}

TEST(DuplicateHasher, ReadsLeaveAWarmFileWarmAndACachedNothingOfAColdOne) {
    TempDir dir;
    const auto big = dir / "big";
    const auto small = dir / "small";
    const auto tiny = dir / "tiny";  // read at once
    test::writeFile(big, randomBytes(3 * 1'048'576 + 12'345, 5));
    test::writeFile(small, randomBytes(100'000, 6));
    test::writeFile(tiny, randomBytes(20'000, 8));
    if (!makeCold(big) || !makeCold(small) || !makeCold(tiny))
        GTEST_SKIP() << "the page cache of this file system cannot be dropped";

    // Cold: whatever the reads brought in is gone again.
    ASSERT_TRUE(Hasher::fullHash(big, {}, {}));
    EXPECT_EQ(residentPages(big), 0u);
    Hasher::partialHash(big, static_cast<std::int64_t>(fs::file_size(big)));
    Hasher::partialHash(small, 100'000);
    Hasher::partialHash(tiny, 20'000);
    EXPECT_EQ(residentPages(big), 0u);
    EXPECT_EQ(residentPages(small), 0u);
    EXPECT_EQ(residentPages(tiny), 0u);

    // Warm: the pages that were cached before stay cached.
    makeWarm(big);
    makeWarm(small);
    makeWarm(tiny);
    ASSERT_EQ(residentPages(big), pagesOf(big));
    ASSERT_TRUE(Hasher::fullHash(big, {}, {}));
    Hasher::partialHash(big, static_cast<std::int64_t>(fs::file_size(big)));
    Hasher::partialHash(small, 100'000);
    Hasher::partialHash(tiny, 20'000);
    EXPECT_TRUE(Hasher::sameContents(small, small));
    EXPECT_EQ(residentPages(big), pagesOf(big));
    EXPECT_EQ(residentPages(small), pagesOf(small));
    EXPECT_EQ(residentPages(tiny), pagesOf(tiny));

    // The digests do not depend on where the bytes came from.
    const auto warmDigest = Hasher::fullHash(big, {}, {});
    ASSERT_TRUE(makeCold(big));
    EXPECT_EQ(Hasher::fullHash(big, {}, {}), warmDigest);
}

TEST(DuplicateHasher, AColdFileReadInOrderLeavesNothingFarBehindTheReads) {
    // Large enough that the cache's large folios and several steps of
    // dropping fit in it; what was read more than 16 MiB ago must be gone
    // while the read goes on, not only once it is over. The first block is
    // left out: the read that asks whether it is cached may start the
    // kernel reading it, and when that is done in time it counts as cached
    // and goes only with the reader.
    TempDir dir;
    const auto file = dir / "file";
    const std::string block = randomBytes(1'048'576, 9);
    std::string data;
    for (int i = 0; i < 48; ++i) data += block;
    data += block.substr(0, 4'321);
    test::writeFile(file, data);
    if (!makeCold(file)) GTEST_SKIP() << "the page cache of this file system cannot be dropped";
    constexpr std::int64_t behind = 16 * 1'048'576;
    std::int64_t read = 0;
    std::int64_t checked = 0;
    std::size_t worst = 0;
    ASSERT_TRUE(Hasher::fullHash(file, {}, [&](std::int64_t length) {
        read += length;
        if (read - behind <= 0) return;
        worst = std::max(worst, residentPages(file, Hasher::blockBytes, read - behind));
        ++checked;
    }));
    EXPECT_GT(checked, 0);
    EXPECT_EQ(worst, 0u);
    EXPECT_EQ(residentPages(file), 0u);

    // A comparison reads the path's side through the same reader: nothing of
    // it is left either, and the answer holds.
    const auto copy = dir / "copy";
    test::writeFile(copy, data);
    ASSERT_TRUE(makeCold(copy));
    EXPECT_TRUE(Hasher::sameContents(file, copy));
    EXPECT_EQ(residentPages(copy), 0u);
}
