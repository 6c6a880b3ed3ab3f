/*
 * Tests how the clone detector turns file-system answers into facts about a file: its sizes, its
 * private bytes, a clone id and whether its blocks are shared. The first tests feed it invented
 * answers through a fake FileSharing, which covers combinations a real disk may not offer. The
 * next ones use real files in a temporary folder and compare with stat and with a descriptor of
 * the same file. The last group makes XFS and btrfs volumes in an image file and clones files
 * there; it skips itself where the machine lacks the rights or the tools.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/magic.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "OpenWatch.hpp"
#include "ScanEngine/APFSCloneDetector.hpp"
#include "ScanEngine/BulkFileEnumerator.hpp"
#include "TestSupport.hpp"

using velmora::APFSCloneDetector;
using velmora::BulkFileEnumerator;
using velmora::FileCloneFacts;
using velmora::FileEnumeratorEntry;
using velmora::FileSharing;
using velmora::VolumeFacts;
using velmora::test::TempDir;
namespace fs = std::filesystem;

namespace {

// File-system answers set up by the test.
class FakeFileSharing final : public FileSharing {
public:
    // A path missing here stands for a file that does not exist. A path that is here but not in
    // extentMap stands for a file whose extents the file system does not report.
    std::map<std::string, Status> statuses;
    std::map<std::string, Extents> extentMap;
    std::optional<Mount> volume;
    bool clones = false;

    // The descriptor overloads answer nothing, so a detector with this fake can be asked by path
    // only.
    std::optional<Status> status(int) const override { return std::nullopt; }
    std::optional<Status> status(const std::string& path) const override {
        auto found = statuses.find(path);
        return found == statuses.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<Extents> extents(int) const override { return std::nullopt; }
    std::optional<Extents> extents(const std::string& path) const override {
        auto found = extentMap.find(path);
        return found == extentMap.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<Mount> mount(const std::string&) const override { return volume; }
    bool canClone(const std::string&) const override { return clones; }
};

// Two links are set so that a link count passed through can be told from a default of 1.
FileSharing::Status regularFile(std::uint64_t inode, std::int64_t size) {
    FileSharing::Status s;
    s.device = 42;
    s.inode = inode;
    s.isRegularFile = true;
    s.linkCount = 2;
    s.size = size;
    // Rounded up to whole blocks of 4096 bytes: 8192 stays 8192, while 10000 would become 12288.
    s.allocatedBytes = (size + 4095) / 4096 * 4096;
    return s;
}

// The fixed seed makes each call return the same sequence, so a failure can be repeated.
std::string randomBytes(size_t size) {
    std::mt19937 random(1);
    std::string data(size, '\0');
    for (auto& c : data) c = static_cast<char>(random());
    return data;
}

}  // namespace

TEST(APFSCloneDetector, SharingFlagsFollowTheExtentMap) {
    auto fake = std::make_shared<FakeFileSharing>();
    fake->statuses["/all"] = regularFile(1, 8192);
    // The fields are, in order: some blocks shared, all blocks shared, private bytes, clone id,
    // compressed. The cases below vary them one or two at a time.
    fake->extentMap["/all"] = {true, true, 0, std::nullopt, false};
    fake->statuses["/some"] = regularFile(2, 8192);
    fake->extentMap["/some"] = {true, false, 4096, std::nullopt, false};
    fake->statuses["/none"] = regularFile(3, 8192);
    fake->extentMap["/none"] = {false, false, 8192, std::nullopt, false};
    fake->statuses["/unknown"] = regularFile(4, 8192);  // the file system reports no extents
    fake->statuses["/cloned"] = regularFile(5, 8192);
    fake->extentMap["/cloned"] = {true, true, 0, 77, false};
    fake->statuses["/packed"] = regularFile(6, 8192);
    fake->extentMap["/packed"] = {false, false, 8192, std::nullopt, true};
    const APFSCloneDetector detector(fake);

    const auto all = detector.factsAtPath("/all");
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->sharesAllBlocks());
    EXPECT_TRUE(all->maySharesBlocks());
    EXPECT_EQ(all->privateSize, 0);
    EXPECT_EQ(all->cloneID, std::nullopt);
    EXPECT_EQ(all->cloneRefCount, std::nullopt);
    EXPECT_EQ(all->fileID, 1u);
    EXPECT_EQ(all->linkCount, 2);

    const auto some = detector.factsAtPath("/some");
    EXPECT_FALSE(some->sharesAllBlocks());
    EXPECT_TRUE(some->maySharesBlocks());
    EXPECT_EQ(some->privateSize, 4096);

    const auto none = detector.factsAtPath("/none");
    EXPECT_FALSE(none->maySharesBlocks());
    EXPECT_EQ(none->privateSize, 8192);

    const auto unknown = detector.factsAtPath("/unknown");
    // Unknown stays apart from zero: an empty private size means nobody could tell, 0 means that
    // every block is shared. The flags cannot express this and read as not shared.
    EXPECT_EQ(unknown->privateSize, std::nullopt);
    EXPECT_EQ(unknown->extFlags, 0u);
    EXPECT_FALSE(unknown->maySharesBlocks());

    // The id comes from the extents. /all shares all its blocks too but has no id, so sharing
    // alone does not produce one.
    EXPECT_EQ(detector.factsAtPath("/cloned")->cloneID, 77u);
    EXPECT_FALSE(detector.factsAtPath("/cloned")->isCompressed());
    EXPECT_TRUE(detector.factsAtPath("/packed")->isCompressed());
    EXPECT_EQ(detector.factsAtPath("/packed")->cloneID, std::nullopt);

    // For a missing path factsAtPath returns an empty optional, while inspect throws. Callers of
    // inspect need no check of the result but must be ready for the exception.
    EXPECT_EQ(detector.factsAtPath("/missing"), std::nullopt);
    EXPECT_TRUE(detector.inspect("/some").mayShareBlocks);
    EXPECT_FALSE(detector.inspect("/unknown").mayShareBlocks);
    EXPECT_THROW(detector.inspect("/missing"), fs::filesystem_error);
}

TEST(APFSCloneDetector, FlagBitsAndVolumeNames) {
    FileCloneFacts facts;
    facts.extFlags = FileCloneFacts::kSharesAllBlocks;
    EXPECT_TRUE(facts.maySharesBlocks());  // sharing all implies sharing some
    // Compression and dataless state sit in bsdFlags, sharing in extFlags; a bit put in the wrong
    // word would not be seen by these methods.
    facts.bsdFlags = FileCloneFacts::kCompressed | FileCloneFacts::kDataless;
    EXPECT_TRUE(facts.isCompressed());
    EXPECT_TRUE(facts.isDataless());

    auto fake = std::make_shared<FakeFileSharing>();
    fake->volume = FileSharing::Mount{"xfs", "/srv", {7, 9}};
    fake->clones = true;
    // The facts are put together from two answers, mount and canClone. The path asked about lies
    // below the mount point, and the facts name the mount point.
    const auto volume = APFSCloneDetector(fake).volume("/srv/a");
    EXPECT_EQ(volume, (VolumeFacts{"xfs", "/srv", {7, 9}, true}));
    EXPECT_FALSE(volume->isAPFS());
    const auto named = [](const char* name) {
        VolumeFacts facts;
        facts.fileSystem = name;
        return facts;
    };
    // The comparison is exact, upper and lower case included: "APFS" is not accepted, "apfs" is.
    for (const char* name : {"hfs", "msdos", "exfat", "nfs", "APFS"}) EXPECT_FALSE(named(name).isAPFS());
    EXPECT_TRUE(named("apfs").isAPFS());
}

TEST(APFSCloneDetector, RealFilesFoldersLinksAndDescriptors) {
    TempDir dir;
    velmora::test::writeFile(dir / "file", std::string(10000, 'x'));
    ASSERT_GT(velmora::test::allocated(dir / "file"), 0);  // its blocks settled before they are compared
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "file", dir / "link");
    const APFSCloneDetector detector;

    const auto file = detector.factsAtPath(dir / "file");
    ASSERT_TRUE(file);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "file").c_str(), &st), 0);
    EXPECT_TRUE(file->isRegularFile);
    EXPECT_EQ(file->fileID, st.st_ino);
    EXPECT_EQ(file->logicalSize, 10000);
    // st_blocks counts units of 512 bytes whatever the block size of the file system is.
    EXPECT_EQ(file->allocSize, static_cast<std::int64_t>(st.st_blocks) * 512);
    EXPECT_EQ(file->cloneID, std::nullopt);
    // Blocks only this file holds count whole, the tail of the last one too:
    // deleting it frees them all now (no snapshot keeps any of them).
    if (file->privateSize) {
        // Checked only where the file system reports extents; elsewhere the private size is empty.
        EXPECT_EQ(*file->privateSize, file->allocSize);
    }

    const auto folder = detector.factsAtPath(dir / "folder");
    ASSERT_TRUE(folder);
    EXPECT_FALSE(folder->isRegularFile);
    // The values of a folder are fixed rather than taken from stat, which on ext4, for example,
    // gives an empty folder two links and a size of 4096.
    EXPECT_EQ(folder->linkCount, 1);
    EXPECT_EQ(folder->logicalSize, 0);
    EXPECT_EQ(folder->allocSize, 0);

    const auto link = detector.factsAtPath(dir / "link");
    ASSERT_TRUE(link);
    EXPECT_FALSE(link->isRegularFile);
    // The link is described, not its target. Had it been followed, both ids would be equal.
    EXPECT_NE(link->fileID, file->fileID);

    // A FIFO gets its status and is never read.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Nothing has the other end open, so an ordinary blocking open for reading would wait forever
    // and hang the test here.
    const auto fifo = detector.factsAtPath(dir / "fifo");
    ASSERT_TRUE(fifo);
    EXPECT_FALSE(fifo->isRegularFile);
    EXPECT_EQ(fifo->privateSize, std::nullopt);

    EXPECT_EQ(detector.factsAtPath(dir / "missing"), std::nullopt);
    EXPECT_EQ(detector.facts(-1), std::nullopt);
    const int fd = ::open((dir / "file").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const auto byDescriptor = detector.facts(fd);
    ::close(fd);
    ASSERT_TRUE(byDescriptor);
    EXPECT_EQ(byDescriptor->fileID, file->fileID);
    // This relies on nothing being opened since the close: the system hands out the lowest free
    // number again, and a new file could then answer under this one.
    EXPECT_EQ(detector.facts(fd), std::nullopt);  // closed now

    const auto volume = detector.volume(dir.path());
    ASSERT_TRUE(volume);
    EXPECT_FALSE(volume->fileSystem.empty());
    EXPECT_EQ(volume->mountPoint.front(), '/');
    EXPECT_EQ(detector.volume(dir / "missing"), std::nullopt);
    EXPECT_THROW(detector.inspect(dir / "missing"), fs::filesystem_error);
    EXPECT_EQ(detector.inspect(dir / "file").logicalSize, 10000);
}

TEST(APFSCloneDetector, OnExt4AFilesFactsOpenNothingAndAgreeWithItsDescriptors) {
    TempDir dir;
    struct statfs fs {};
    ASSERT_EQ(::statfs(dir.path().c_str(), &fs), 0);
    // The expectations below hold for ext4, where files cannot share blocks by reflink. On other
    // file systems the detector may have to open the file to learn about its extents.
    if (fs.f_type != EXT4_SUPER_MAGIC) GTEST_SKIP() << "the temporary folder is not on ext4";
    velmora::test::writeFile(dir / "file", randomBytes(200'000));
    // Its data on the disk first: while writeback places it, the file's
    // blocks may count as none for a moment, and the two reads would differ.
    ASSERT_GT(velmora::test::allocated(dir / "file"), 0);
    const APFSCloneDetector detector;
    // Starts after the file is written and its blocks are settled, so the opens of the preparation
    // are not counted.
    velmora::test::OpenWatch watch(dir.path());
    ASSERT_TRUE(watch.watching());
    const auto byPath = detector.factsAtPath(dir / "file");
    // Has to be checked before the open further down, which the watch would see as well.
    EXPECT_TRUE(watch.counts().empty());
    ASSERT_TRUE(byPath);
    // Known without looking at extents: every allocated block is private.
    EXPECT_EQ(byPath->privateSize, byPath->allocSize);
    EXPECT_EQ(byPath->extFlags, 0u);
    EXPECT_EQ(byPath->cloneID, std::nullopt);
    const int fd = ::open((dir / "file").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const auto byDescriptor = detector.facts(fd);
    ::close(fd);
    // Compares all facts at once, so a field that only one of the two ways fills in shows up here.
    EXPECT_EQ(byDescriptor, byPath);
}

// A small XFS or btrfs file system in a sparse image, loop-mounted for one test.
class LoopMountedVolume : public ::testing::TestWithParam<const char*> {
protected:
    // Whatever the machine may lack leads to a skip, and the cheap checks come first. Only a
    // failing mkfs counts as an error, since by then the tool has been found.
    void SetUp() override {
        if (!velmora::test::runningAsRoot()) GTEST_SKIP() << "loop mounts need root";
        const std::string type = GetParam();
        const std::string mkfs = findTool("mkfs." + type);
        if (mkfs.empty()) GTEST_SKIP() << "mkfs." << type << " is not installed";
        if (findTool("mount").empty() || findTool("umount").empty()) GTEST_SKIP() << "mount is not installed";
        // The mount lives in a mount namespace of this test process, so that
        // tests reading the system's mount table at the same time never see it.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            GTEST_SKIP() << "cannot make a private mount namespace: " << std::strerror(errno);
        }
        // From here on the process keeps its own mount namespace, which TearDown does not undo.
        // Making the mounts private matters as much as the unshare: with shared propagation the
        // new mount would still reach the original namespace.
        image_ = dir_ / "volume.img";
        mountPoint_ = dir_ / "mnt";
        fs::create_directory(mountPoint_);
        { std::ofstream create(image_); }
        // resize_file needs an existing file, hence the stream just above, closed by its own
        // scope. 512 << 20 is 512 MiB, of which only written parts take up disk space.
        fs::resize_file(image_, 512ull << 20);  // sparse; above the smallest XFS
        const auto made = velmora::test::runProgram(mkfs, {"-q", image_.string()});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        // The mount program runs as a child and inherits the namespace, so its mount is visible to
        // this process.
        const auto mounted = velmora::test::runProgram(findTool("mount"),
                                                       {"-o", "loop", image_.string(), mountPoint_.string()});
        if (mounted.exitCode != 0) GTEST_SKIP() << "cannot loop-mount here: " << mounted.err;
        // Set last, because googletest calls TearDown after a skipped or failed SetUp too, and
        // there must be no umount without a mount.
        mounted_ = true;
    }

    void TearDown() override {
        // Runs before the destructor of dir_, so the volume is detached before its folder goes.
        if (mounted_) velmora::test::runProgram(findTool("umount"), {mountPoint_.string()});
    }

    // Looks in fixed folders and not in PATH, which may leave out the sbin folders. The first
    // executable match wins; an empty string means not found.
    static std::string findTool(const std::string& name) {
        for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"}) {
            const std::string path = folder + name;
            if (::access(path.c_str(), X_OK) == 0) return path;
        }
        return {};
    }

    TempDir dir_;
    fs::path image_;
    fs::path mountPoint_;
    bool mounted_ = false;
};

TEST_P(LoopMountedVolume, ReflinkCopiesShareBlocksPlainCopiesDoNot) {
    const auto original = mountPoint_ / "original";
    // 1 << 20 is 1,048,576 bytes, a whole number of 4096-byte blocks, so the private size of a
    // plain copy can be compared with the length exactly.
    velmora::test::writeFile(original, randomBytes(1 << 20));
    const auto cp = findTool("cp");
    ASSERT_FALSE(cp.empty());
    auto copied = velmora::test::runProgram(
        cp, {"--reflink=always", original.string(), (mountPoint_ / "clone").string()});
    // With "always" cp fails instead of falling back to copying the data, so exit code 0 means the
    // blocks really are shared.
    ASSERT_EQ(copied.exitCode, 0) << copied.err;
    // "never" has to be spelled out: newer versions of cp clone by default where they can, and the
    // copy would share its blocks as well.
    copied = velmora::test::runProgram(
        cp, {"--reflink=never", original.string(), (mountPoint_ / "copy").string()});
    ASSERT_EQ(copied.exitCode, 0) << copied.err;

    const APFSCloneDetector detector;
    const auto clone = detector.factsAtPath(mountPoint_ / "clone");
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->maySharesBlocks());
    EXPECT_TRUE(clone->sharesAllBlocks());
    EXPECT_EQ(clone->privateSize, 0);
    // Equal clone ids: the same blocks at the same offsets.
    ASSERT_TRUE(clone->cloneID);
    EXPECT_EQ(clone->cloneID, detector.factsAtPath(original)->cloneID);
    EXPECT_EQ(clone->cloneRefCount, std::nullopt);
    // Cloning changes the facts of the source as well: the original was not written again, yet
    // none of its blocks is private any more.
    EXPECT_TRUE(detector.factsAtPath(original)->sharesAllBlocks());
    EXPECT_TRUE(detector.inspect(mountPoint_ / "clone").mayShareBlocks);

    const auto copy = detector.factsAtPath(mountPoint_ / "copy");
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->maySharesBlocks());
    EXPECT_FALSE(copy->sharesAllBlocks());
    EXPECT_EQ(copy->privateSize, 1 << 20);
    EXPECT_EQ(copy->cloneID, std::nullopt);
    EXPECT_FALSE(detector.inspect(mountPoint_ / "copy").mayShareBlocks);

    const auto volume = detector.volume(mountPoint_ / "copy");
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->fileSystem, GetParam());
    // The system names the mount point with symbolic links resolved, so the expected path has to
    // be resolved too.
    EXPECT_EQ(volume->mountPoint, fs::canonical(mountPoint_).string());
    EXPECT_TRUE(volume->canClone);
    EXPECT_FALSE(volume->isAPFS());
    // The probe leaves nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(mountPoint_), fs::directory_iterator()), 3);
}

// A walk that only counts blocks need not open every file to ask about
// sharing; the scan's walk asks.
TEST_P(LoopMountedVolume, TheBulkWalkerAsksAboutSharedBlocksUnlessToldNot) {
    // The original has to be written before it is cloned and left alone afterwards, because a
    // later write would give it blocks of its own.
    velmora::test::writeFile(mountPoint_ / "original", randomBytes(1 << 16));
    const auto cp = findTool("cp");
    ASSERT_FALSE(cp.empty());
    const auto copied = velmora::test::runProgram(
        cp, {"--reflink=always", (mountPoint_ / "original").string(), (mountPoint_ / "clone").string()});
    ASSERT_EQ(copied.exitCode, 0) << copied.err;
    // Collects one flag per regular file, keyed by file name, so both walks can be compared with a
    // short map.
    const auto sharing = [&](const BulkFileEnumerator& walker) {
        std::map<std::string, bool> shared;
        walker.enumerate(fs::canonical(mountPoint_).string(), {}, {}, [&](FileEnumeratorEntry&& entry) {
            if (entry.isRegularFile) shared[fs::path(entry.path).filename().string()] = entry.mayShareBlocks;
        });
        return shared;
    };
    EXPECT_EQ(sharing(BulkFileEnumerator{}),
              (std::map<std::string, bool>{{"clone", true}, {"original", true}}));
    // The files still share their blocks; false here means that nobody asked. A caller that
    // chooses notAsked must not read the flag as an answer.
    EXPECT_EQ(sharing(BulkFileEnumerator({}, BulkFileEnumerator::SharedBlocks::notAsked)),
              (std::map<std::string, bool>{{"clone", false}, {"original", false}}));
}

// Each value is used twice: as the ending of the mkfs tool in SetUp and as the file-system name
// the volume facts must report. A new entry has to fit both.
INSTANTIATE_TEST_SUITE_P(CloneCapable, LoopMountedVolume, ::testing::Values("xfs", "btrfs"));
