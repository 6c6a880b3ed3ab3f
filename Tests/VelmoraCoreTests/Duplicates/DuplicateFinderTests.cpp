/*
 * Checks the search for duplicate files: which candidates it refuses, how many reads its stages
 * cost, how copies are grouped and ordered, and how progress, cancellation, threads and exceptions
 * behave. Most tests fill a FakeDisk, take a finder whose callbacks point into it, search a list
 * built by candidates, then compare the shape of the groups and the read counts. The disk must
 * therefore outlive its finder. Tests about real opens or files that change underfoot use
 * DuplicateFinder::live in a temporary folder. Where threads must meet in a set order, gates hold
 * one until the other arrives.
 */
#include <gtest/gtest.h>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include "Clones/DuplicateReadError.hpp"
#include "Duplicates/DuplicateFinder.hpp"
#include "OpenWatch.hpp"
#include "TestGate.hpp"
#include "TestSupport.hpp"

using namespace velmora;

namespace {

using Stage = DuplicateSearchProgress::Stage;

// A count that several threads may add to, copied as its value.
class Count {
public:
    Count() = default;
    // An atomic cannot be copied, so without this and the assignment FakeDisk could not be either,
    // and the revalidation test copies whole disks to change them. The copy takes the count of
    // that moment and goes its own way from there.
    Count(const Count& other) : value_(other.value_.load()) {}
    Count& operator=(const Count& other) {
        value_ = other.value_.load();
        return *this;
    }
    void operator++() { ++value_; }
    // Lets a test compare a count with a plain number, as in EXPECT_EQ(disk.fullReads, 2).
    operator int() const { return value_.load(); }

private:
    std::atomic<int> value_{0};
};

// A file system of facts and contents set up by the test, counting reads.
struct FakeDisk {
    // Facts and contents are separate maps under the same path, so a test can make them disagree,
    // for instance 900 bytes of contents with an allocSize of 1000.
    std::map<std::string, FileCloneFacts> facts;
    std::map<std::string, std::string> contents;
    std::map<std::uint64_t, VolumeFacts> volumes;  // by device
    // Both hashes throw the read error for these paths while their facts still read normally, so
    // such a file passes the checking stage and fails once its bytes are wanted.
    std::set<std::string> unreadable;
    Count partialReads;
    Count fullReads;
    Count volumeReads;
    // Incremented before use, so the first file gets 101. Numbers up to 100 stay free for a test
    // that sets an inode by hand.
    std::uint64_t nextInode = 100;

    // A new file (its own inode) with the contents; `clone` shares storage.
    void add(const std::string& path, const std::string& data, std::optional<std::uint64_t> clone = std::nullopt,
             std::uint64_t device = 1) {
        FileCloneFacts f;
        f.device = device;
        f.fileID = ++nextInode;
        f.isRegularFile = true;
        f.logicalSize = static_cast<std::int64_t>(data.size());
        // The allocated size is the exact length, with no rounding to blocks, so the freeable
        // bytes a test expects are plain products of size and copies.
        f.allocSize = f.logicalSize;
        // With a clone id the file has no private bytes and is flagged as sharing all its blocks;
        // without one its whole length is private. Files given the same id stand for one stored
        // copy.
        f.privateSize = clone ? 0 : f.logicalSize;
        f.cloneID = clone;
        if (clone) f.extFlags = FileCloneFacts::kSharesAllBlocks;
        facts[path] = f;
        contents[path] = data;
    }
    void link(const std::string& path, const std::string& to) {
        // A hard link is the same device and inode under a second path, so the facts are copied
        // whole. The target must have been added before, and a later change to one path's facts
        // does not reach the other.
        facts[path] = facts[to];
        contents[path] = contents[to];
    }

    // The callbacks hold a pointer to this disk, not a copy of it: a finder sees facts changed
    // after it was made, and a copied disk needs a finder of its own. Tests about threads or
    // spinning disks set those members themselves.
    DuplicateFinder finder() {
        DuplicateFinder finder;
        // Test files are as small as 4 bytes, so one byte has to be enough for a file to be
        // considered.
        finder.minimumBytes = 1;
        finder.home = "/home/u";
        finder.cloneHome = "/home/u";
        // Each folder resolves to itself, as on a disk without symbolic links; the test about
        // links puts its own function here.
        finder.resolve = [](const std::string& path) { return path; };
        finder.readFacts = [this](const std::string& path) -> std::optional<FileCloneFacts> {
            const auto found = facts.find(path);
            return found == facts.end() ? std::nullopt : std::optional(found->second);
        };
        finder.readVolume = [this](const std::string& path) -> std::optional<VolumeFacts> {
            // Counted before the lookup, so a question that finds no volume counts too. The
            // eligibility test needs this to show that an absent answer is remembered.
            ++volumeReads;
            const auto found = volumes.find(facts.at(path).device);
            return found == volumes.end() ? std::nullopt : std::optional(found->second);
        };
        finder.partialHash = [this](const std::string& path, std::int64_t size) {
            ++partialReads;
            if (unreadable.contains(path)) throw DuplicateReadError::unreadable(path);
            const auto& data = contents.at(path);
            const auto n = static_cast<std::size_t>(size);
            // Above 131,072 bytes the digest covers the first and last 65,536 bytes and nothing
            // between: of 131,073 bytes, byte 65,536 is left out. Up to that limit the two edges
            // would meet or overlap, so all the data is hashed and the digest can stand for the
            // whole file.
            if (n > 131'072) return SHA256::of(data.substr(0, 65'536) + data.substr(n - 65'536, 65'536));
            return SHA256::of(data);
        };
        finder.fullHash = [this](const std::string& path, const std::function<bool()>& isCancelled,
                                 const std::function<void(std::int64_t)>& progress) -> std::optional<SHA256::Digest> {
            ++fullReads;
            if (unreadable.contains(path)) throw DuplicateReadError::unreadable(path);
            const auto& data = contents.at(path);
            for (std::size_t at = 0; at < data.size(); at += 1'048'576) {
                // Progress comes before the cancellation question, so the bytes of a step are
                // reported even if the search stops right after it. A file of 10,000,000 bytes
                // takes nine steps of 1,048,576 and a last one of 562,816.
                progress(static_cast<std::int64_t>(std::min<std::size_t>(1'048'576, data.size() - at)));
                if (isCancelled()) return std::nullopt;
            }
            return SHA256::of(data);
        };
        return finder;
    }
};

std::vector<DuplicateCandidate> candidates(const FakeDisk& disk, const std::vector<std::string>& paths) {
    std::vector<DuplicateCandidate> list;
    for (const auto& path : paths) {
        // The size is taken from the contents, not from the facts, and plays the part of what an
        // earlier scan saw. Editing the list or the facts afterwards makes scan and disk disagree.
        list.push_back({path, static_cast<std::int64_t>(disk.contents.at(path).size()), std::nullopt, std::nullopt});
    }
    return list;
}

std::vector<std::vector<std::string>> shape(const DuplicateGroup& group) {
    // One inner list per copy, holding the paths that share its storage. Two inner lists, the
    // first with /A and /C and the second with /B, mean two copies, of which the first is reached
    // through two files.
    std::vector<std::vector<std::string>> out;
    for (const auto& copy : group.copies) {
        out.emplace_back();
        for (const auto& file : copy.files) out.back().push_back(file.path);
    }
    return out;
}

std::vector<std::string> pathsOf(const DuplicateCopy& copy) {
    std::vector<std::string> out;
    for (const auto& file : copy.files) out.push_back(file.path);
    return out;
}

using Gate = test::TestGate;

// A clock that moves on by more than the report interval each time it is read.
DuplicateFinder::Clock hurried() {
    // The moment is shared because copying a std::function copies its lambda: with a plain value
    // inside, each copy of the clock would run on its own and time could seem to go back between
    // them.
    auto moment = std::make_shared<std::chrono::steady_clock::time_point>();
    return [moment] { return *moment += std::chrono::milliseconds(110); };
}

const auto never = [] { return false; };
const auto ignore = [](const DuplicateSearchProgress&) {};

std::string bytes(std::size_t size, char fill, std::size_t mark = std::string::npos) {
    std::string data(size, fill);
    // One changed byte gives a file of equal size but other contents. The offset must lie below
    // size, and its place decides whether an edge hash can notice it.
    if (mark != std::string::npos) data[mark] = '!';
    return data;
}

}  // namespace

TEST(DuplicateFinder, NoCandidatesReportsEveryStageEmpty) {
    FakeDisk disk;
    std::vector<DuplicateSearchProgress> reports;
    const auto result = disk.finder().search("s", {}, never, [&](const auto& p) { reports.push_back(p); });
    ASSERT_TRUE(result);
    EXPECT_EQ(reports, (std::vector<DuplicateSearchProgress>{
                           {Stage::checking, 0, 0}, {Stage::comparingEdges, 0, 0}, {Stage::hashing, 0, 0}}));
    // Hashing with a total of 0 stays at the start of its span, 0.2, so an empty search ends there
    // and not at 1.
    EXPECT_DOUBLE_EQ(reports.back().fraction(), 0.2);
    EXPECT_EQ(*result, (DuplicateSearchResult{"s", {}, {}, 0, 0, 1, {}}));
}

TEST(DuplicateFinder, SharedStorageIsOneCopy) {
    FakeDisk disk;
    // Three kinds of sharing: a hard link with no other copy gives nothing, two clones with no
    // other copy give a clone set, and two clones beside an independent file give a group of two
    // copies.
    disk.add("/h1", "same");
    disk.link("/h2", "/h1");
    disk.add("/c1", "clone", 7);
    disk.add("/c2", "clone", 7);
    disk.add("/A", bytes(300'000, 'a'), 9);
    disk.add("/B", bytes(300'000, 'a'));
    disk.add("/C", bytes(300'000, 'a'), 9);
    const auto result =
        disk.finder().search("s", candidates(disk, {"/h2", "/h1", "/c2", "/c1", "/A", "/B", "/C"}), never, ignore);
    ASSERT_TRUE(result);
    // Hard links: only the first in candidate order stays; no group.
    EXPECT_EQ(result->filesChecked, 6);
    ASSERT_EQ(result->cloneSets.size(), 1u);
    EXPECT_EQ(pathsOf(result->cloneSets[0]), (std::vector<std::string>{"/c1", "/c2"}));
    ASSERT_EQ(result->groups.size(), 1u);
    const auto& group = result->groups[0];
    EXPECT_EQ(shape(group), (std::vector<std::vector<std::string>>{{"/A", "/C"}, {"/B"}}));
    EXPECT_EQ(group.id, SHA256::hex(SHA256::of(bytes(300'000, 'a'))));
    EXPECT_EQ(group.size, 300'000);
    // Two copies of 300,000 bytes each. /C adds nothing, since it shares its blocks with /A.
    EXPECT_EQ(result->bytesHashed, 600'000);
    EXPECT_EQ(disk.fullReads, 2);  // each copy once, through its first file
}

TEST(DuplicateFinder, StagesReadOnlyWhatTheyMust) {
    FakeDisk disk;
    const std::size_t size = 10'000'000;
    // Both edges of this pair agree, and the differing byte at 5,000,000 lies far outside them, so
    // it takes the whole hash to tell the files apart.
    disk.add("/m1", bytes(size, 'x'));
    disk.add("/m2", bytes(size, 'x', size / 2));  // differs in the middle
    // One byte shorter than the pair above, so the two pairs are matched separately by size. Byte
    // 10 is inside the first edge, so this pair ends after its edge reads.
    disk.add("/e1", bytes(size - 1, 'y'));
    disk.add("/e2", bytes(size - 1, 'y', 10));  // differs at byte 10
    disk.add("/changed", bytes(500, 'z'));
    disk.add("/same500", bytes(500, 'z'));
    disk.facts["/link"] = disk.facts["/same500"];
    disk.facts["/link"].isRegularFile = false;
    // Needs an inode of its own: with that of /same500 it would be dropped as a hard link, and the
    // test would say nothing about files that are not regular.
    disk.facts["/link"].fileID = 1;
    disk.contents["/link"] = bytes(500, 'z');
    disk.add("/cloud", bytes(500, 'z'));
    disk.facts["/cloud"].bsdFlags = FileCloneFacts::kDataless;
    disk.add("/trash/.Trash/x", bytes(500, 'z'));
    auto list = candidates(disk, {"/m1", "/m2", "/e1", "/e2", "/changed", "/same500", "/link", "/cloud",
                                  "/trash/.Trash/x"});
    list[4].size = 400;  // the scan saw another size
    const auto result = disk.finder().search("s", list, never, ignore);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->groups.empty());
    // /same500 passes the checks, but the other files of 500 bytes are all refused, so nothing is
    // left to compare it with and neither hash reads it. The four edge reads are m1, m2, e1 and
    // e2.
    EXPECT_EQ(result->filesChecked, 5);  // m1, m2, e1, e2, same500
    EXPECT_EQ(disk.partialReads, 4);
    EXPECT_EQ(disk.fullReads, 2);  // only the middle-different pair
    EXPECT_EQ(result->bytesHashed, 20'000'000);
}

TEST(DuplicateFinder, FilesUpToTwiceTheEdgeAreReadOnce) {
    FakeDisk disk;
    // 131,072 bytes: the edge digest is the whole file's; one byte more: it is not.
    disk.add("/s1", bytes(131'072, 's'));
    disk.add("/s2", bytes(131'072, 's'));
    // In a file of exactly two edges the second begins at byte 65,536, so byte 70,000 is covered
    // and the edge digest alone tells /s3 from the other two.
    disk.add("/s3", bytes(131'072, 's', 70'000));  // other bytes in the middle
    disk.add("/t1", bytes(131'073, 't'));
    disk.add("/t2", bytes(131'073, 't'));
    std::vector<DuplicateSearchProgress> reports;
    const auto result = disk.finder().search("s", candidates(disk, {"/s1", "/s2", "/s3", "/t1", "/t2"}),
                                             never, [&](const auto& p) { reports.push_back(p); });
    ASSERT_TRUE(result);
    EXPECT_EQ(disk.partialReads, 5);
    EXPECT_EQ(disk.fullReads, 2);  // only the larger pair is read again
    ASSERT_EQ(result->groups.size(), 2u);
    // One spare copy frees 131,073 bytes here and 131,072 in the other group, and the group that
    // frees more comes first.
    EXPECT_EQ(shape(result->groups[0]), (std::vector<std::vector<std::string>>{{"/t1"}, {"/t2"}}));
    EXPECT_EQ(shape(result->groups[1]), (std::vector<std::vector<std::string>>{{"/s1"}, {"/s2"}}));
    EXPECT_EQ(result->groups[1].id, SHA256::hex(SHA256::of(bytes(131'072, 's'))));
    // Their bytes count as hashed, as if they had been read.
    EXPECT_EQ(result->bytesHashed, 2 * 131'073 + 2 * 131'072);
    EXPECT_EQ(reports.back(),
              (DuplicateSearchProgress{Stage::hashing, result->bytesHashed, result->bytesHashed}));
}

TEST(DuplicateFinder, LinksAreResolvedOncePerFolder) {
    FakeDisk disk;
    for (const char* name : {"/home/u/link/a", "/home/u/link/b", "/home/u/plain/a", "/home/u/plain/b"}) {
        disk.add(name, bytes(5000, 'z'));
    }
    auto finder = disk.finder();
    std::map<std::string, int> asked;
    // The folder "link" leads into a photo library, whose files are never touched.
    finder.resolve = [&](const std::string& path) {
        // Counts the questions by path, to show below that the folder is what gets resolved and
        // that its answer serves the other files in it.
        ++asked[path];
        return path == "/home/u/link" ? std::string("/home/u/Pictures/Lib.photoslibrary") : path;
    };
    const auto result = finder.search(
        "s", candidates(disk, {"/home/u/link/a", "/home/u/link/b", "/home/u/plain/a", "/home/u/plain/b"}),
        never, ignore);
    ASSERT_TRUE(result);
    // The two files under link are refused for where their folder leads, before they count as
    // checked, although their own paths look ordinary.
    EXPECT_EQ(result->filesChecked, 2);
    ASSERT_EQ(result->groups.size(), 1u);
    EXPECT_EQ(shape(result->groups[0]),
              (std::vector<std::vector<std::string>>{{"/home/u/plain/a"}, {"/home/u/plain/b"}}));
    EXPECT_EQ(asked, (std::map<std::string, int>{{"/home/u/link", 1}, {"/home/u/plain", 1}}));
}

TEST(DuplicateFinder, UnreadableCopiesDropOutAndGroupsAreOrdered) {
    FakeDisk disk;
    disk.add("/a1", bytes(1000, 'a'));
    disk.add("/a2", bytes(1000, 'a'));
    disk.add("/a3", bytes(1000, 'a'));
    // A read error costs the search this one file: /a2 and /a3 still make a group. Other
    // exceptions end the whole search, as a later test shows.
    disk.unreadable.insert("/a1");
    // Equal freeable bytes: larger size first, then id.
    disk.add("/p1", bytes(900, 'p'));
    disk.add("/p2", bytes(900, 'p'));
    disk.add("/q1", bytes(900, 'q'));
    disk.add("/q2", bytes(900, 'q'));
    // With 900 bytes of data in 1000 allocated, one spare copy frees 1000 bytes, as much as one of
    // the a files. The tie goes to the a group for its larger size of 1000.
    disk.facts["/p1"].allocSize = disk.facts["/p2"].allocSize = 1000;
    disk.facts["/q1"].allocSize = disk.facts["/q2"].allocSize = 1000;
    disk.facts["/p1"].privateSize = disk.facts["/p2"].privateSize = 1000;
    disk.facts["/q1"].privateSize = disk.facts["/q2"].privateSize = 1000;
    const auto result =
        disk.finder().search("s", candidates(disk, {"/a1", "/a2", "/a3", "/q1", "/q2", "/p1", "/p2"}), never, ignore);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->groups.size(), 3u);
    EXPECT_EQ(shape(result->groups[0]), (std::vector<std::vector<std::string>>{{"/a2"}, {"/a3"}}));
    const auto pid = SHA256::hex(SHA256::of(bytes(900, 'p')));
    const auto qid = SHA256::hex(SHA256::of(bytes(900, 'q')));
    // The p and q groups tie on freeable bytes and on size. Which digest is smaller cannot be seen
    // from the contents, so the expected order is worked out with min and max.
    EXPECT_EQ(result->groups[1].id, std::min(pid, qid));
    EXPECT_EQ(result->groups[2].id, std::max(pid, qid));
}

// Enough groups that the order is not an insertion sort's: ties of freeable
// bytes between sizes (200 B in three copies frees what 400 B in two does)
// and of both between contents of one size, given in no order at all.
TEST(DuplicateFinder, ManyGroupsAreOrderedByFreeableBytesThenSizeThenId) {
    FakeDisk disk;
    std::vector<std::string> paths;
    struct Expected {
        std::int64_t freeable;
        std::int64_t size;
        std::string id;
    };
    std::vector<Expected> expected;
    for (int k = 0; k < 48; ++k) {
        // Sizes cycle through 200, 400, 600 and 800 bytes, and the number of copies through 2, 3
        // and 4 after every four groups. That makes twelve combinations with four groups each, so
        // ids have ties to settle.
        const std::size_t size = 200 * static_cast<std::size_t>(1 + k % 4);
        const int copies = 2 + (k / 4) % 3;
        // The fills run from character 33 to character 80, one for each k, so no two groups hold
        // the same contents and merge.
        const std::string data = bytes(size, static_cast<char>('!' + k));
        for (int c = 0; c < copies; ++c) {
            const auto path = "/g" + std::to_string(k) + "-" + std::to_string(c);
            disk.add(path, data);
            paths.push_back(path);
        }
        // One copy is kept and the others can go. For k = 5 the size is 400 with 3 copies, so 400
        // * 2 = 800 bytes are freeable.
        expected.push_back({static_cast<std::int64_t>(size) * (copies - 1), static_cast<std::int64_t>(size),
                            SHA256::hex(SHA256::of(data))});
    }
    // The fixed seed makes a failure repeatable, while the shuffle keeps the order of the
    // candidates from passing for the order of the result.
    std::mt19937 random(3);
    std::shuffle(paths.begin(), paths.end(), random);
    std::sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
        if (a.freeable != b.freeable) return a.freeable > b.freeable;
        if (a.size != b.size) return a.size > b.size;
        return a.id < b.id;
    });
    // The same expectation holds for both, because the order of the groups must not depend on
    // which thread finished first.
    for (const std::size_t threads : {1, 4}) {
        auto finder = disk.finder();
        finder.threads = threads;
        const auto result = finder.search("s", candidates(disk, paths), never, ignore);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->groups.size(), expected.size()) << threads << " threads";
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto& group = result->groups[i];
            EXPECT_EQ(group.id, expected[i].id) << "place " << i << ", " << threads << " threads";
            EXPECT_EQ(group.size, expected[i].size) << "place " << i;
            EXPECT_EQ(group.freeableBytes(group.defaultKeep()), expected[i].freeable) << "place " << i;
        }
    }
}

TEST(DuplicateFinder, CloneEligibility) {
    FakeDisk disk;
    disk.volumes[1] = VolumeFacts{"xfs", "/", {0, 0}, true};
    disk.volumes[2] = VolumeFacts{"ext4", "/x", {0, 0}, false};
    const auto pair = [&](const std::string& a, const std::string& b, char fill, std::uint64_t deviceA,
                          std::uint64_t deviceB) {
        // The fill also sets the size, 197 bytes for 'a' and 198 for 'b', so each pair has a size
        // to itself and forms one group.
        disk.add(a, bytes(100 + static_cast<std::size_t>(fill), fill), std::nullopt, deviceA);
        disk.add(b, bytes(100 + static_cast<std::size_t>(fill), fill), std::nullopt, deviceB);
    };
    // One pair per case. The first lies on a single volume that can clone and is eligible; the
    // others each have one obstacle: two devices, a volume without clones, a file in cloud storage
    // under the home folder, a compressed file, and a device nothing is known about.
    pair("/ok1", "/ok2", 'a', 1, 1);
    pair("/other1", "/other2", 'b', 1, 2);
    pair("/ext1", "/ext2", 'c', 2, 2);
    pair("/home/u/Library/CloudStorage/s1", "/s2", 'd', 1, 1);
    pair("/z1", "/z2", 'e', 1, 1);
    disk.facts["/z2"].bsdFlags = FileCloneFacts::kCompressed;
    pair("/n1", "/n2", 'f', 3, 3);  // no volume facts
    const auto result = disk.finder().search(
        "s",
        candidates(disk, {"/ok1", "/ok2", "/other1", "/other2", "/ext1", "/ext2", "/home/u/Library/CloudStorage/s1",
                          "/s2", "/z1", "/z2", "/n1", "/n2"}),
        never, ignore);
    ASSERT_TRUE(result);
    std::map<std::string, bool> eligible;
    // Keyed by the first copy of each group. For the cloud pair that is /s2, though the cloud file
    // comes earlier both in the candidate list and by path.
    for (const auto& group : result->groups) eligible[group.copies.front().id()] = group.cloneEligible;
    EXPECT_EQ(eligible, (std::map<std::string, bool>{{"/ok1", true},
                                                     {"/other1", false},
                                                     {"/ext1", false},
                                                     {"/s2", false},
                                                     {"/z1", false},
                                                     {"/n1", false}}));
    EXPECT_EQ(disk.volumeReads, 3);  // once per device, an absent answer too
}

TEST(DuplicateFinder, ProgressAndCancellation) {
    FakeDisk disk;
    // Counting from 1000 keeps the names equally long, so their text order is their number order.
    // At 200,000 bytes the files exceed both edges and all have to be hashed whole: 130 * 200,000
    // = 26,000,000 bytes.
    for (int i = 0; i < 130; ++i) disk.add("/f" + std::to_string(1000 + i), bytes(200'000, 'k'));
    std::vector<std::string> paths;
    for (int i = 0; i < 130; ++i) paths.push_back("/f" + std::to_string(1000 + i));
    auto finder = disk.finder();
    auto moment = std::chrono::steady_clock::time_point{};
    // Each look at the clock finds a report due, so the reports show where the search looks at it
    // and not how fast the machine is.
    finder.now = [&] { return moment += std::chrono::milliseconds(110); };
    std::vector<DuplicateSearchProgress> reports;
    const auto result = finder.search("s", candidates(disk, paths), never, [&](const auto& p) { reports.push_back(p); });
    ASSERT_TRUE(result);
    ASSERT_EQ(result->groups.size(), 1u);
    EXPECT_EQ(result->bytesHashed, 26'000'000);
    // Stage 1 looks at the clock every 64 candidates, in the refusals (a
    // candidate half done) and in the facts; each stage ends done = total.
    std::vector<DuplicateSearchProgress> checking;
    for (const auto& p : reports) {
        if (p.stage == Stage::checking) checking.push_back(p);
    }
    // The refusals count half a candidate: 64 of them give 32, 128 give 64 and all 130 give 65.
    // Reading the facts adds the other half, which gives 97 after 64 files, 129 after 128 and 130
    // at the end.
    EXPECT_EQ(checking, (std::vector<DuplicateSearchProgress>{
                            {Stage::checking, 0, 130}, {Stage::checking, 32, 130}, {Stage::checking, 64, 130},
                            {Stage::checking, 65, 130}, {Stage::checking, 97, 130}, {Stage::checking, 129, 130},
                            {Stage::checking, 130, 130}}));
    EXPECT_EQ(reports.back(), (DuplicateSearchProgress{Stage::hashing, 26'000'000, 26'000'000}));
    for (std::size_t i = 1; i < reports.size(); ++i) {
        // Holds across the change of stages too: a new stage must not start below the point where
        // the last one ended.
        EXPECT_GE(reports[i].fraction(), reports[i - 1].fraction()) << i;
    }

    // Stopping in stage 3 gives nothing, though groups were complete.
    int hashes = 0;
    auto stopping = disk.finder();
    const auto inner = stopping.fullHash;
    bool stop = false;
    stopping.fullHash = [&](const std::string& path, const std::function<bool()>& cancelled,
                            const std::function<void(std::int64_t)>& progress) {
        // The read that sets stop is cut off itself: inner reports its single step, asks, and
        // returns nothing. A count above 120 at the end would mean that another read began after
        // the stop.
        if (++hashes == 120) stop = true;
        return inner(path, cancelled, progress);
    };
    reports.clear();
    EXPECT_EQ(stopping.search("s", candidates(disk, paths), [&] { return stop; },
                              [&](const auto& p) { reports.push_back(p); }),
              std::nullopt);
    EXPECT_NE(reports.back(), (DuplicateSearchProgress{Stage::hashing, 26'000'000, 26'000'000}));
    EXPECT_EQ(hashes, 120);
    EXPECT_EQ(disk.finder().search("s", candidates(disk, paths), [] { return true; }, ignore), std::nullopt);
}

TEST(DuplicateSearchProgress, FractionsAndLabels) {
    struct Case {
        DuplicateSearchProgress progress;
        double fraction;
        const char* label;
    };
    // Each stage has its span of the whole: sizes up to 0.05, checking up to 0.1, edges up to 0.2,
    // hashing the rest. Hashing 50 of 100 gives 0.2 + 0.8 * 0.5 = 0.6. The share done is held
    // between 0 and 1, so 200 of 100 in checking gives 0.1 and -5 gives 0.05. A total of 0 or less
    // leaves the stage at its start.
    const Case cases[] = {
        {{Stage::hashing, 50, 100}, 0.6, "Comparing contents"},
        {{Stage::hashing, 50, 0}, 0.2, "Comparing contents"},
        {{Stage::checking, 200, 100}, 0.1, "Checking clones"},
        {{Stage::checking, -5, 100}, 0.05, "Checking clones"},
        {{Stage::comparingEdges, 1, 2}, 0.15, "Comparing starts and ends"},
        {{Stage::sizes, 1, 1}, 0.05, "Matching sizes"},
        {{Stage::sizes, 0, -1}, 0, "Matching sizes"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.progress.fraction(), c.fraction, 1e-12);
        EXPECT_EQ(c.progress.label(), c.label);
    }
}

TEST(DuplicateSearchResult, RevalidationFollowsTheDisk) {
    FakeDisk disk;
    // The search finds a group of two copies (/a with its clone /c, and /b), a group of three
    // separate copies (/x, /y, /z), and the clone set /s1 and /s2. The steps below each change a
    // few facts and revalidate that one result.
    disk.add("/a", bytes(500, 'a'), 5);
    disk.add("/c", bytes(500, 'a'), 5);
    disk.add("/b", bytes(500, 'a'));
    disk.add("/x", bytes(600, 'x'));
    disk.add("/y", bytes(600, 'x'));
    disk.add("/z", bytes(600, 'x'));
    disk.add("/s1", bytes(700, 's'), 8);
    disk.add("/s2", bytes(700, 's'), 8);
    auto finder = disk.finder();
    const auto found = finder.search("s", candidates(disk, {"/a", "/b", "/c", "/x", "/y", "/z", "/s1", "/s2"}),
                                     never, ignore);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->groups.size(), 2u);
    const auto withLeftover = found->listing({DuplicateLeftover{"/d/.velmora-clone-0badf00d-q", "/d/q",
                                                                 DuplicateLeftover::Kind::orphan, 3}});
    // Says that a leftover is gone, whatever its path, so revalidation drops it from the list.
    const auto inspectNone = [](const std::string&) { return std::optional<DuplicateLeftover>{}; };

    // Nothing changed: the same result, no split.
    auto same = withLeftover.revalidated(finder.readFacts, [](const std::string& path) {
        return std::optional(DuplicateLeftover{path, "/d/q", DuplicateLeftover::Kind::orphan, 3});
    });
    EXPECT_FALSE(same.split);
    EXPECT_EQ(same.result, withLeftover);

    // A deleted copy drops its group; a file made a hard link of another counts once.
    auto changed = disk;
    changed.facts.erase("/b");
    // /z takes over the device and inode of /y and so becomes a second name for it. Counting both
    // would promise space that deleting one of them does not free.
    changed.facts["/z"] = changed.facts["/y"];
    auto after = withLeftover.revalidated(changed.finder().readFacts, inspectNone);
    EXPECT_FALSE(after.split);
    ASSERT_EQ(after.result.groups.size(), 1u);
    EXPECT_EQ(shape(after.result.groups[0]), (std::vector<std::vector<std::string>>{{"/x"}, {"/y"}}));
    ASSERT_EQ(after.result.cloneSets.size(), 2u);  // the former group's clone set joins the clone sets
    EXPECT_EQ(pathsOf(after.result.cloneSets[0]), (std::vector<std::string>{"/s1", "/s2"}));
    EXPECT_EQ(pathsOf(after.result.cloneSets[1]), (std::vector<std::string>{"/a", "/c"}));
    EXPECT_TRUE(after.result.leftovers.empty());
    // Revalidation is handed a facts reader and a leftover inspector but no hash function, so the
    // figure from the search is carried over unchanged.
    EXPECT_EQ(after.result.bytesHashed, found->bytesHashed);

    // A clone rewritten in place splits its copy; so does a clone set coming apart.
    auto rewritten = disk;
    // Without its clone id /c no longer shares storage with /a, and ids 8 and 9 take /s1 and /s2
    // apart. The split flag tells the caller that files listed as one copy are not one any more.
    rewritten.facts["/c"].cloneID.reset();
    rewritten.facts["/s2"].cloneID = 9;
    auto split = found->revalidated(rewritten.finder().readFacts, inspectNone);
    EXPECT_TRUE(split.split);
    EXPECT_EQ(shape(split.result.groups[0]).size(), 3u);
    EXPECT_TRUE(split.result.cloneSets.empty());

    // A copy replaced by a clone of the kept file joins its copy.
    auto cloned = disk;
    // With id 5 /b shares the storage of /a and /c. That leaves one copy where there were two, so
    // the group ends and its three files go on as a clone set.
    cloned.facts["/b"].cloneID = 5;
    // The contents known from the search belong to 600 bytes, so /y can no longer be vouched for;
    // /x and /z are still two copies and remain a group.
    cloned.facts["/y"].logicalSize = 601;  // another size now
    auto joined = found->revalidated(cloned.finder().readFacts, inspectNone);
    EXPECT_FALSE(joined.split);
    std::vector<std::vector<std::string>> sets;
    for (const auto& set : joined.result.cloneSets) sets.push_back(pathsOf(set));
    EXPECT_EQ(sets, (std::vector<std::vector<std::string>>{{"/a", "/b", "/c"}, {"/s1", "/s2"}}));
    ASSERT_EQ(joined.result.groups.size(), 1u);
    EXPECT_EQ(shape(joined.result.groups[0]), (std::vector<std::vector<std::string>>{{"/x"}, {"/z"}}));

    // The numbers 3, 4 and 5 are there to show that revalidating a result without files keeps its
    // counters.
    const DuplicateSearchResult empty{"s", {}, {}, 3, 4, 5, {}};
    const auto unchanged = empty.revalidated(finder.readFacts, inspectNone);
    EXPECT_FALSE(unchanged.split);
    EXPECT_EQ(unchanged.result, empty);
    // listing replaces the leftovers and does not add to them, so an empty list gives back the
    // result as the search found it.
    EXPECT_EQ(withLeftover.listing({}), *found);
}

TEST(DuplicateFinder, ACandidateChangedOnceItsFactsWereReadIsLeftOut) {
    // What becomes of b once its facts are read, a, b and c being alike
    // before: small files take their edge digest as their whole one, so an
    // edge hash that read only the size known before would group a grown b.
    struct Case {
        const char* change;
        std::size_t size;
        std::function<void(const std::string&)> apply;
    };
    const std::vector<Case> cases{
        {"replaced by a FIFO with no writer (neither waited for nor read)", 300'000,
         [](const std::string& path) {
             // Opening a FIFO for reading in the ordinary way blocks until a writer comes, so a
             // search that did so would hang here.
             std::filesystem::remove(path);
             EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
        {"grown, its first bytes the same", 3000,
         [](const std::string& path) { test::writeFile(path, std::string(4000, 'f')); }},
        {"grown, large", 300'000,
         [](const std::string& path) { test::writeFile(path, std::string(300'001, 'f')); }},
        {"cut short", 3000, [](const std::string& path) { std::filesystem::resize_file(path, 2000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        test::TempDir dir;
        const std::string a = (dir / "a").string();
        const std::string b = (dir / "b").string();
        const std::string cc = (dir / "c").string();
        // All bytes are 'f', also those added later, so a grown b still begins with exactly the
        // contents of a and c.
        for (const auto& path : {a, b, cc}) test::writeFile(path, std::string(c.size, 'f'));
        auto finder = DuplicateFinder::live(1);
        // These are real files with the real readers. The home is set to a path unlike the user's
        // own, so the folder of whoever runs the test plays no part.
        finder.home = "/nonexistent-home";
        const auto facts = finder.readFacts;
        finder.readFacts = [&](const std::string& path) {
            auto read = facts(path);
            // The facts are read first and the file changed after, so the finder holds the old
            // facts of b while the disk holds the new file. This forces the gap between checking
            // and reading that would otherwise come by chance.
            if (path == b) c.apply(b);
            return read;
        };
        const auto size = static_cast<std::int64_t>(c.size);
        const std::vector<DuplicateCandidate> list{{a, size, {}, {}}, {b, size, {}, {}}, {cc, size, {}, {}}};
        const auto result = finder.search("s", list, never, ignore);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->groups.size(), 1u);
        EXPECT_EQ(shape(result->groups[0]), (std::vector<std::vector<std::string>>{{a}, {cc}}));
        // b counts as checked, since its facts were in order then; it drops out when its bytes are
        // read.
        EXPECT_EQ(result->filesChecked, 3);
    }
}

TEST(DuplicateFinder, ALiveSearchOpensEachCopyOnlyToReadIt) {
    test::TempDir dir;
    struct statfs fs {};
    ASSERT_EQ(::statfs(dir.path().c_str(), &fs), 0);
    if (fs.f_type != EXT4_SUPER_MAGIC) GTEST_SKIP() << "needs a file system that shares no blocks (ext4)";
    const auto path = [&](const char* name) { return (dir / name).string(); };
    test::writeFile(path("a"), std::string(3000, 'a'));
    test::writeFile(path("b"), std::string(3000, 'a'));
    test::writeFile(path("other"), std::string(3000, 'o'));
    // A second name for the inode of a, which comes earlier in the list. It must be recognised
    // from the facts, as the counts below have no open for it.
    ASSERT_EQ(::link(path("a").c_str(), path("link").c_str()), 0);
    test::writeFile(path("big1"), std::string(300'000, 'g'));
    test::writeFile(path("big2"), std::string(300'000, 'g'));
    test::writeFile(path("lone"), std::string(5000, 'l'));
    std::vector<DuplicateCandidate> list;
    for (const char* name : {"a", "b", "link", "other", "big1", "big2", "lone"}) {
        list.push_back(
            {path(name), static_cast<std::int64_t>(std::filesystem::file_size(path(name))), {}, {}});
    }
    // Given the same size as lone but not on the disk. It must be dropped before sizes are
    // matched, or lone would seem to have a partner and be opened for nothing.
    list.push_back({path("gone"), 5000, {}, {}});
    // Starts after the files are written, so the opens made to create them are not counted.
    test::OpenWatch watch(dir.path());
    ASSERT_TRUE(watch.watching());
    auto finder = DuplicateFinder::live(1);
    finder.home = "/nonexistent-home";
    const auto result = finder.search("s", list, never, ignore);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->groups.size(), 2u);
    // Checking a candidate opens nothing; the edges open each copy once, and
    // the whole file once more when it is larger than both edges.
    EXPECT_EQ(watch.counts(),
              (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"other", 1}, {"big1", 2}, {"big2", 2}}));
}

TEST(DuplicateFinder, ThreadsFindWhatOneThreadFindsAndReportOnTheCallingThread) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "needs two hardware threads";
    test::TempDir dir;
    std::mt19937 random(5);
    const auto randomText = [&](std::size_t size) {
        // One seeded generator supplies all the contents, so the files are the same in each run.
        // That matters for the one-byte file, whose "-own" partner could otherwise happen to be
        // equal.
        std::string data(size, '\0');
        for (auto& byte : data) byte = static_cast<char>(random());
        return data;
    };
    std::vector<DuplicateCandidate> list;
    const auto put = [&](const std::string& name, const std::string& data) {
        const std::string path = (dir / name).string();
        test::writeFile(path, data);
        list.push_back({path, static_cast<std::int64_t>(data.size()), {}, {}});
        return path;
    };
    // At each size: three equal files, one that differs inside, one of its own.
    int groups = 0;
    for (const std::size_t size : {1, 700, 131'072, 131'073, 400'000, 2'500'000}) {
        const auto data = randomText(size);
        const auto stem = "s" + std::to_string(size);
        const auto first = put(stem + "-a", data);
        put(stem + "-b", data);
        put(stem + "-c", data);
        std::filesystem::create_hard_link(first, dir / (stem + "-link"));
        list.push_back({(dir / (stem + "-link")).string(), static_cast<std::int64_t>(size), {}, {}});
        // At 131,073 bytes the changed byte is number 65,536, the single one between the two
        // edges, so this file gets through stage 2 and is told apart in stage 3. A file of one
        // byte has no inside, so it is left out.
        if (size > 1) put(stem + "-inside", data.substr(0, size / 2) + "!" + data.substr(size / 2 + 1));
        put(stem + "-own", randomText(size));
        groups += 1;
    }
    auto one = DuplicateFinder::live(1);
    one.home = "/nonexistent-home";
    one.threads = 1;
    auto many = one;
    many.threads = 4;
    // A spinning disk would put the reads on the calling thread, and the first file would then
    // wait for one that nobody else can ask for.
    many.isRotational = {};  // whatever disk the temporary folder is on
    // The first file a stage reads waits until one of the stage's last size
    // is asked for (stage 2 goes up in size, stage 3 down), so the results
    // come back out of order.
    struct OutOfOrder {
        std::string lastSize;
        std::atomic<bool> claimed{false};
        Gate last;
        std::atomic<bool> heldToTheEnd{false};
        void before(const std::string& path) {
            if (path.find(lastSize) != std::string::npos) {
                // The first file of any other size claims the wait, and later ones pass straight
                // through. That leaves the other threads free to work on to the last size, where
                // this opens the gate.
                last.open();
            } else if (!claimed.exchange(true)) {
                heldToTheEnd = last.pass();
            }
        }
    };
    // Stage 2 ends with the largest size. Stage 3 ends with 131,073, the smallest that needs a
    // whole read, since files of up to 131,072 bytes are settled by their edge digest.
    OutOfOrder edges{"/s2500000-", {}, {}, {}};
    OutOfOrder wholes{"/s131073-", {}, {}, {}};
    // inner is copied before the member is overwritten, so the wrapper calls the earlier function
    // and not itself. The other wrappers in these tests rely on the same order.
    many.partialHash = [&, inner = many.partialHash](const std::string& path, std::int64_t size) {
        edges.before(path);
        return inner(path, size);
    };
    many.fullHash = [&, inner = many.fullHash](const std::string& path, const std::function<bool()>& cancelled,
                                               const std::function<void(std::int64_t)>& progress) {
        wholes.before(path);
        return inner(path, cancelled, progress);
    };
    const auto single = one.search("s", list, never, ignore);
    std::set<std::thread::id> reporters;
    std::vector<DuplicateSearchProgress> reports;
    const auto parallel = many.search("s", list, never, [&](const DuplicateSearchProgress& p) {
        reporters.insert(std::this_thread::get_id());
        reports.push_back(p);
    });
    ASSERT_TRUE(single && parallel);
    // Without this the comparison could pass with the results in their usual order, proving
    // nothing about how they are put back in place.
    EXPECT_TRUE(edges.heldToTheEnd && wholes.heldToTheEnd);
    EXPECT_EQ(*parallel, *single);
    EXPECT_EQ(static_cast<int>(single->groups.size()), groups);
    for (const auto& group : single->groups) EXPECT_EQ(group.copies.size(), 3u) << group.size;
    EXPECT_EQ(reporters, (std::set<std::thread::id>{std::this_thread::get_id()}));
    EXPECT_EQ(reports.back(),
              (DuplicateSearchProgress{Stage::hashing, single->bytesHashed, single->bytesHashed}));

    // Cancelled from one of the threads, the search gives nothing.
    std::atomic<bool> stop{false};
    // This is the gated wrapper from above, but it holds nobody a second time: claimed stays true
    // after the first search.
    const auto inner = many.fullHash;
    many.fullHash = [&](const std::string& path, const std::function<bool()>& cancelled,
                        const std::function<void(std::int64_t)>& progress) {
        // Set before the read, so inner finds the search cancelled after its first step. Any of
        // the threads may write or read it, hence the atomic.
        stop = true;
        return inner(path, cancelled, progress);
    };
    EXPECT_EQ(many.search(
                  "s", list, [&] { return stop.load(); }, ignore),
              std::nullopt);
    EXPECT_TRUE(stop);
}

TEST(DuplicateFinder, AnExceptionOnAnyThreadStopsEveryThreadAndReachesTheCaller) {
    FakeDisk disk;
    std::vector<std::string> paths;
    for (int i = 0; i < 8; ++i) {
        paths.push_back("/e" + std::to_string(i));
        disk.add(paths.back(), bytes(1000, 'e'));
    }
    const auto caller = std::this_thread::get_id();
    const auto onCaller = [caller] { return std::this_thread::get_id() == caller; };

    // The cancellation question throws on the helper; the calling thread
    // holds its copy until it has.
    auto asking = disk.finder();
    asking.threads = 2;
    Gate helperAsked;
    asking.partialHash = [&, inner = asking.partialHash](const std::string& path, std::int64_t size) {
        // Without the wait the calling thread could read all eight copies before the helper had
        // asked anything, and then nothing would throw.
        if (onCaller()) helperAsked.pass();
        return inner(path, size);
    };
    const auto throwingOffCaller = [&] {
        if (onCaller()) return false;
        helperAsked.open();
        throw std::runtime_error("asked on a helper");
    };
    EXPECT_THROW(asking.search("s", candidates(disk, paths), throwingOffCaller, ignore), std::runtime_error);

    // The progress callback throws on the calling thread once the helper's
    // read, begun before the report, has returned: the helper reads no
    // further copy, however long the throw takes to reach the search.
    auto reporting = disk.finder();
    reporting.threads = 2;
    reporting.now = hurried();
    Gate helperReading;
    // Opened just before the throw, not after it: it lets the helper finish its read. The callback
    // then waits for helperReturned, so the helper is free to take another copy while the
    // exception is still on its way.
    Gate thrown;
    Gate helperReturned;
    std::atomic<int> helperReads{0};
    reporting.partialHash = [&, inner = reporting.partialHash](const std::string& path, std::int64_t size) {
        if (onCaller()) {
            helperReading.pass();
            return inner(path, size);
        }
        ++helperReads;
        helperReading.open();
        thrown.pass();
        auto digest = inner(path, size);
        helperReturned.open();
        return digest;
    };
    const auto throwingReport = [&](const DuplicateSearchProgress& p) {
        if (p.stage != Stage::comparingEdges) return;
        thrown.open();
        helperReturned.pass();
        throw std::runtime_error("report failed");
    };
    EXPECT_THROW(reporting.search("s", candidates(disk, paths), never, throwingReport), std::runtime_error);
    // A second read would mean that the helper took a new copy after the report had begun to fail.
    EXPECT_EQ(helperReads.load(), 1);
}

TEST(DuplicateFinder, TheCallingThreadReportsWhileItWaitsForTheOthers) {
    const auto caller = std::this_thread::get_id();
    for (const Stage stage : {Stage::checking, Stage::comparingEdges, Stage::hashing}) {
        SCOPED_TRACE(std::string(DuplicateSearchProgress::label(stage)));
        FakeDisk disk;
        disk.add("/a", bytes(300'000, 'w'));
        disk.add("/b", bytes(300'000, 'w'));
        auto finder = disk.finder();
        finder.threads = 2;
        finder.now = hurried();
        // In the stage the helper holds its file until a report comes after
        // the calling thread is done with its own.
        Gate helperHolds;
        Gate released;
        std::atomic<bool> callerDone{false};
        std::atomic<bool> holding{false};
        // Wraps the read of the stage under test. The helper marks itself as holding and waits for
        // a report; the calling thread reads its file and notes that it is done.
        const auto held = [&](const auto& read) {
            if (std::this_thread::get_id() != caller) {
                holding = true;
                helperHolds.open();
                released.pass();
                holding = false;
                return read();
            }
            // Makes sure the helper has taken one of the two files; otherwise the calling thread
            // might take both, and there would be nobody to wait for.
            helperHolds.pass();
            auto result = read();
            callerDone = true;
            return result;
        };
        if (stage == Stage::checking) {
            finder.readFacts = [&, inner = finder.readFacts](const std::string& path) {
                return held([&] { return inner(path); });
            };
        } else if (stage == Stage::comparingEdges) {
            finder.partialHash = [&, inner = finder.partialHash](const std::string& path, std::int64_t size) {
                return held([&] { return inner(path, size); });
            };
        } else {
            finder.fullHash = [&, inner = finder.fullHash](const std::string& path,
                                                          const std::function<bool()>& cancelled,
                                                          const std::function<void(std::int64_t)>& progress) {
                return held([&] { return inner(path, cancelled, progress); });
            };
        }
        bool reportedWhileHeld = false;
        const auto result = finder.search("s", candidates(disk, {"/a", "/b"}), never, [&](const auto& p) {
            // Accepts the first report of this stage that comes with the calling thread done and
            // the helper still holding. Earlier ones do not show that it reports while waiting.
            if (p.stage != stage || !callerDone || !holding || reportedWhileHeld) return;
            // The file the helper holds is still outstanding, so the stage cannot claim to be
            // complete.
            EXPECT_LT(p.done, p.total);
            reportedWhileHeld = true;
            released.open();
        });
        EXPECT_TRUE(reportedWhileHeld);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->groups.size(), 1u);
        EXPECT_EQ(shape(result->groups[0]), (std::vector<std::vector<std::string>>{{"/a"}, {"/b"}}));
    }
}

TEST(DuplicateFinder, TheRefusalsLookAtCancellationAndReportEvery64Candidates) {
    FakeDisk disk;
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i) {
        // A folder for each file makes the count of resolved folders equal to the number of
        // candidates looked at, which the cancelled search below depends on.
        paths.push_back("/home/u/d" + std::to_string(i) + "/f");
        disk.add(paths.back(), bytes(10, 'r'));
    }
    auto finder = disk.finder();
    finder.now = hurried();
    int resolved = 0;  // one folder each
    finder.resolve = [&](const std::string& path) {
        ++resolved;
        return path;
    };
    bool factsRead = false;
    finder.readFacts = [&, inner = finder.readFacts](const std::string& path) {
        factsRead = true;
        return inner(path);
    };
    std::vector<DuplicateSearchProgress> beforeFacts;
    ASSERT_TRUE(finder.search("s", candidates(disk, paths), never, [&](const auto& p) {
        // Keeps what comes before the first facts are read, which separates the refusals from the
        // second half of the same stage.
        if (!factsRead) beforeFacts.push_back(p);
    }));
    EXPECT_EQ(beforeFacts, (std::vector<DuplicateSearchProgress>{{Stage::checking, 0, 200},
                                                                 {Stage::checking, 32, 200},
                                                                 {Stage::checking, 64, 200},
                                                                 {Stage::checking, 96, 200},
                                                                 {Stage::checking, 100, 200}}));

    resolved = 0;
    factsRead = false;
    // The question is asked after 64 candidates, when 64 folders are resolved and the answer is
    // no, and again after 128, when it is yes. The search therefore stops at 128 and not at 100.
    EXPECT_EQ(finder.search("s", candidates(disk, paths), [&] { return resolved >= 100; }, ignore), std::nullopt);
    EXPECT_EQ(resolved, 128);
    EXPECT_FALSE(factsRead);
}

TEST(DuplicateFinder, AStageWithAFileOnASpinningDiskReadsOnTheCallingThreadInOrder) {
    FakeDisk disk;
    std::vector<std::string> paths;
    for (int i = 0; i < 64; ++i) {
        paths.push_back("/r" + std::to_string(100 + i));
        // The spinning disk holds just the last file, so looking at the first file's device would
        // not be enough to choose how the stage reads.
        disk.add(paths.back(), bytes(300'000, 'r'), std::nullopt, i == 63 ? 2 : 1);  // the last on device 2
    }
    auto finder = disk.finder();
    finder.threads = 4;
    std::map<std::uint64_t, int> asked;
    finder.isRotational = [&](std::uint64_t device) {
        ++asked[device];
        return device == 2;
    };
    std::mutex mutex;
    std::vector<std::string> order;
    std::set<std::thread::id> readers;
    const auto reading = [&](const std::string& path) {
        // The lock keeps the record sound even if the finder does read on several threads, so that
        // the test then fails on its expectations.
        const std::lock_guard lock(mutex);
        order.push_back(path);
        readers.insert(std::this_thread::get_id());
    };
    finder.partialHash = [&, inner = finder.partialHash](const std::string& path, std::int64_t size) {
        reading(path);
        return inner(path, size);
    };
    finder.fullHash = [&, inner = finder.fullHash](const std::string& path,
                                                   const std::function<bool()>& cancelled,
                                                   const std::function<void(std::int64_t)>& progress) {
        reading(path);
        return inner(path, cancelled, progress);
    };
    const auto result = finder.search("s", candidates(disk, paths), never, ignore);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->groups.size(), 1u);
    EXPECT_EQ(result->groups[0].copies.size(), 64u);
    EXPECT_EQ(readers, (std::set<std::thread::id>{std::this_thread::get_id()}));
    // In both stages the files come in the order of the list: all 64 edge reads first, then all 64
    // whole reads.
    auto twice = paths;  // stage 2, then stage 3
    twice.insert(twice.end(), paths.begin(), paths.end());
    EXPECT_EQ(order, twice);
    // One question per device serves both stages and all 64 files.
    EXPECT_EQ(asked, (std::map<std::uint64_t, int>{{1, 1}, {2, 1}}));
}
