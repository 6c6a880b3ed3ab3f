// The bounded folder sizer against find's own count of allocated blocks, and
// its deadline, exclusions, links and missing paths.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "CloneVolume.hpp"
#include "DiskWatch/BoundedSizer.hpp"
#include "IndexStore/IndexStore.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"
#include "Unused/UnusedIndex.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::writeFile;

const Date kFarFuture = Date{std::chrono::seconds{4'000'000'000LL}};
const Date kPast = Date{std::chrono::seconds{1'000}};

// 512 times the blocks of every distinct non-folder inode on the root's
// volume, as find reports them.
std::int64_t findBytes(const fs::path& root) {
    const auto run =
        test::runProgram("find", {root.string(), "-xdev", "!", "-type", "d", "-printf", "%i %b\n"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::set<std::string> unique;
    for (const auto& line : test::lines(run.out)) {
        if (!line.empty()) unique.insert(line);
    }
    std::int64_t blocks = 0;
    for (const auto& line : unique) {
        std::istringstream in(line);
        std::string inode;
        std::int64_t b = 0;
        in >> inode >> b;
        blocks += b;
    }
    return blocks * 512;
}

void writeTree(const fs::path& root) {
    writeFile(root / "a.txt", std::string(10'000, 'a'));
    writeFile(root / ".hidden", std::string(5'000, 'h'));
    writeFile(root / "nested/deeper/b.bin", std::string(70'000, 'b'));
    writeFile(root / "nested/.dot/c", std::string(3'000, 'c'));
    fs::create_hard_link(root / "a.txt", root / "nested/a-again.txt");
    fs::create_hard_link(root / "nested/deeper/b.bin", root / "b-again.bin");
    writeFile(root / "../outside/big.bin", std::string(200'000, 'o'));
    fs::create_directory_symlink(root / "../outside", root / "link-to-folder");
    fs::create_symlink(root / "a.txt", root / "link-to-file");
}

TEST(BoundedSizerTests, countsAsFindDoesWithoutADeadline) {
    TempDir dir;
    const auto root = dir / "tree";
    writeTree(root);
    const BoundedSizer sizer(256);
    const auto result = sizer.size(root.string(), kFarFuture, {});
    EXPECT_TRUE(result.exists);
    EXPECT_FALSE(result.truncated);
    EXPECT_EQ(result.bytes, findBytes(root));
    EXPECT_GT(result.bytes, 80'000);
    // root, a.txt, .hidden, nested, deeper, b.bin, .dot, c, two links; the
    // second names of the hard-linked files are not counted.
    EXPECT_EQ(result.items, 10);
    // Given with a trailing "/" the same tree measures the same.
    EXPECT_EQ(sizer.size(root.string() + "/", kFarFuture, {}), result);
}

// Bind-mounts a folder of another volume inside the tree for the test's
// lifetime.
class MountedInside {
public:
    MountedInside(const fs::path& volume, const fs::path& at) : at_(at) {
        fs::create_directories(at);
        const auto run = test::CloneVolume::run("mount", {"--bind", volume.string(), at.string()});
        mounted_ = run.exitCode == 0;
        error_ = run.err;
    }
    ~MountedInside() {
        if (mounted_) test::CloneVolume::run("umount", {at_.string()});
    }
    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }

private:
    fs::path at_;
    bool mounted_ = false;
    std::string error_;
};

TEST(BoundedSizerTests, leavesOutAVolumeMountedInsideAsFindAndTheScanDo) {
    test::CloneVolume volume("ext4");
    if (volume.skipReason()) GTEST_SKIP() << *volume.skipReason();
    writeFile(volume.root() / "inside/big.bin", std::string(300'000, 'v'));

    TempDir dir;
    const auto root = fs::path(test::realPath(dir.path())) / "tree";
    writeTree(root);
    const MountedInside mount(volume.root(), root / "nested/mnt");
    ASSERT_TRUE(mount.mounted()) << mount.error();
    ASSERT_TRUE(fs::exists(root / "nested/mnt/inside/big.bin"));

    const BoundedSizer sizer(256);
    const auto result = sizer.size(root.string(), kFarFuture, {});
    EXPECT_FALSE(result.truncated);
    EXPECT_EQ(result.bytes, findBytes(root));
    // The mount point is visited (a folder, 0 bytes), never entered.
    EXPECT_EQ(result.items, 11);

    IndexStore store{dir / "index.sqlite"};
    test::workflowScan(store, "s1", root);
    const auto indexed = UnusedIndex(store).unusedEntry("s1", root.string());
    ASSERT_TRUE(indexed.has_value());
    EXPECT_EQ(indexed->allocSize, result.bytes);
}

TEST(BoundedSizerTests, leavesOutExclusionsAlsoWithATrailingSlashOrThroughALink) {
    TempDir dir;
    const auto root = dir / "tree";
    writeTree(root);
    const BoundedSizer sizer(1);
    const auto whole = sizer.size(root.string(), kFarFuture, {});
    const auto nestedBytes = sizer.size((root / "nested").string(), kFarFuture, {});
    const auto without = sizer.size(root.string(), kFarFuture, {(root / "nested").string() + "/"});
    // Both hard-linked files still have a name outside "nested": only the
    // file in nested/.dot drops out.
    EXPECT_EQ(without.bytes, findBytes(root) - findBytes(root / "nested/.dot"));
    EXPECT_EQ(without.items, 6);  // root, a.txt, .hidden, b-again.bin, two links
    EXPECT_LT(without.bytes, whole.bytes);
    EXPECT_GT(nestedBytes.bytes, 0);

    // An exclusion written through a symbolic link still matches the
    // entries below the resolved root.
    fs::create_directory_symlink(root, dir / "alias");
    const auto throughLink = sizer.size(root.string(), kFarFuture, {(dir / "alias/nested").string()});
    EXPECT_EQ(throughLink, without);

    // An excluded file is not counted either.
    const auto noFile = sizer.size(root.string(), kFarFuture, {(root / ".hidden").string()});
    EXPECT_EQ(noFile.items, whole.items - 1);
}

TEST(BoundedSizerTests, rootsThatAreNoFolderOrMissing) {
    TempDir dir;
    writeFile(dir / "file.bin", std::string(9'000, 'f'));
    fs::create_directories(dir / "folder/inside");
    writeFile(dir / "folder/inside/x", std::string(9'000, 'x'));
    fs::create_directory_symlink(dir / "folder", dir / "link");
    const BoundedSizer sizer(1);
    struct stat st {};
    ASSERT_EQ(::lstat((dir / "file.bin").c_str(), &st), 0);
    const std::int64_t fileBytes = st.st_blocks * 512;
    ASSERT_EQ(::lstat((dir / "link").c_str(), &st), 0);
    const std::int64_t linkBytes = st.st_blocks * 512;

    struct Case {
        std::string name;
        fs::path path;
        Date deadline;
        BoundedSizeResult expected;
    };
    const Case cases[] = {
        {"file, deadline passed", dir / "file.bin", kPast, {fileBytes, 1, false, true}},
        {"link to a folder", dir / "link", kFarFuture, {linkBytes, 1, false, true}},
        {"folder, deadline passed", dir / "folder", kPast, {0, 1, true, true}},
        {"missing", dir / "missing", kFarFuture, {0, 0, false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sizer.size(c.path.string(), c.deadline, {}), c.expected) << c.name;
    }
    fs::create_directory(dir / "empty");
    EXPECT_EQ(sizer.size((dir / "empty").string(), kFarFuture, {}), (BoundedSizeResult{0, 1, false, true}));
}

TEST(BoundedSizerTests, readsTheClockEveryIntervalAndStopsAtTheDeadline) {
    TempDir dir;
    for (int i = 0; i < 10; ++i) writeFile(dir / "t" / ("f" + std::to_string(i)), "x");
    int readings = 0;
    const Date start = Date{std::chrono::seconds{5'000}};
    // Each reading of the clock moves it one second on.
    const auto clock = [&] { return start + std::chrono::seconds(readings++); };
    const BoundedSizer everyEntry(1, clock);
    auto result = everyEntry.size((dir / "t").string(), Date::max(), {});
    EXPECT_EQ(result.items, 11);
    EXPECT_GE(readings, 11);  // once before the walk, then before each entry

    readings = 0;
    // Readings at 0 s (before the walk), then before entries 1, 2, 3: the
    // fourth reading is at the deadline, so three entries are counted.
    result = everyEntry.size((dir / "t").string(), start + std::chrono::seconds(3), {});
    EXPECT_TRUE(result.truncated);
    EXPECT_TRUE(result.exists);
    EXPECT_EQ(result.items, 1 + 2);

    readings = 0;
    const BoundedSizer seldom(256, clock);
    result = seldom.size((dir / "t").string(), start + std::chrono::seconds(1), {});
    EXPECT_FALSE(result.truncated);
    EXPECT_EQ(result.items, 11);
    EXPECT_EQ(readings, 1);
    EXPECT_EQ(BoundedSizer(0).checkInterval(), 1);
}

TEST(BoundedSizerTests, normalizesOnlyTrailingSlashes) {
    const std::pair<std::string, std::string> cases[] = {
        {"/a/b//", "/a/b"}, {"/", "/"}, {"", "/"}, {"//", "/"}, {"~/x/", "~/x"}, {"/a/./b", "/a/./b"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(BoundedSizer::normalize(in), out) << in;
}

}  // namespace
}  // namespace velmora
