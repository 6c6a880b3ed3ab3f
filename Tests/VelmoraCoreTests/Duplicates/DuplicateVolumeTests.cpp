/*
 * Runs the duplicate search against real files on an xfs and a btrfs volume, from the scanned
 * index to the groups and clone sets it reports. The fixture builds the files, then scans them
 * into an index in a temporary folder; candidatePaths() reads the candidates from that index and
 * keeps them in candidates_, which each test then hands to the finder. One test checks the whole
 * path and compares the outcome with jdupes, the other changes files afterwards and revalidates
 * the result. Results are compared as sets of paths, so the order of groups and files plays no
 * part.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <random>
#include <set>

#include "CloneVolume.hpp"
#include "Clones/DuplicateTempName.hpp"
#include "Duplicates/DuplicateCandidates.hpp"
#include "Duplicates/DuplicateFinder.hpp"
#include "Duplicates/DuplicateLeftover.hpp"
#include "Platform/HomeFolder.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::CloneVolume;
using velmora::test::TempDir;
namespace fs = std::filesystem;

namespace {

// The fixed seed gives the same bytes on every run, and a seed of its own for each file keeps
// unrelated files from matching. The generator yields 32-bit numbers, of which each cast keeps the
// low 8 bits.
std::string randomContent(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (auto& c : data) c = static_cast<char>(random());
    return data;
}

// Returns void because ASSERT_EQ leaves the function with a plain return; the command's error
// output becomes the failure message.
void ok(const test::ProgramResult& result) { ASSERT_EQ(result.exitCode, 0) << result.err; }

using Groups = std::set<std::set<std::string>>;

// The fixture of the duplicate road on a volume that can clone.
class DuplicateVolume : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        volume_.emplace(GetParam());
        // GTEST_SKIP returns from SetUp and the test body is not run, so store_ stays empty on a
        // machine that cannot provide the volume.
        if (volume_->skipReason()) GTEST_SKIP() << *volume_->skipReason();
        root_ = volume_->root().string();
        const auto at = [&](const std::string& name) { return root_ + "/" + name; };
        const auto write = [&](const std::string& name, const std::string& data) { test::writeFile(at(name), data); };
        const auto cp = [&](const char* mode, const std::string& from, const std::string& to) {
            ok(CloneVolume::run("cp", {mode, at(from), at(to)}));
        };
        write("p5a", randomContent(5'000'000, 1));
        // --reflink=never forces a copy with blocks of its own, so p5a and p5b are true
        // duplicates. With --reflink=always cp fails where it cannot clone, instead of quietly
        // copying.
        cp("--reflink=never", "p5a", "p5b");
        write("p2a", randomContent(2'000'000, 2));
        cp("--reflink=never", "p2a", "p2b");
        const auto d10 = randomContent(3'000'000, 3);
        write("d10a", d10);
        // Flipping the lowest bit guarantees a different byte while the size stays equal, so the
        // pair still meets as candidates. Here the difference lies at byte 10, near the start.
        write("d10b", std::string(d10).replace(10, 1, 1, static_cast<char>(d10[10] ^ 1)));
        const auto mid = randomContent(4'000'000, 4);
        write("dmida", mid);
        // The same flip at byte 2,000,000 of 4,000,000: the beginnings and the ends of the two
        // files agree.
        write("dmidb", std::string(mid).replace(2'000'000, 1, 1, static_cast<char>(mid[2'000'000] ^ 1)));
        write("hl1", randomContent(1'500'000, 5));
        fs::create_hard_link(at("hl1"), at("hl2"));
        write("r1", randomContent(2'500'000, 6));
        cp("--reflink=always", "r1", "r2");
        // Space allocated past the end of the file is not shared by its reflink.
        write("fa", randomContent(1'200'000, 7));
        // -n keeps the file size, so fa still reads as 1,200,000 bytes while its allocation runs
        // on to 4,200,000.
        ok(CloneVolume::run("fallocate", {"-n", "-o", "1200000", "-l", "3000000", at("fa")}));
        cp("--reflink=always", "fa", "fb");
        // An interrupted swap: the original copy at its hidden name, the clone at the plain name.
        write("ysrc", randomContent(12'288, 8));
        cp("--reflink=always", "ysrc", "y");
        cp("--reflink=never", "ysrc", ".velmora-clone-0badf00d-y");
        // The Trash holds neither candidates nor leftovers.
        fs::create_directories(at(".Trash-0/files"));
        cp("--reflink=never", "p5a", ".Trash-0/files/p5c");
        cp("--reflink=never", "ysrc", ".Trash-0/files/.velmora-clone-0badf00d-t");
        ::sync();

        // The scan comes last because the index must hold every file above, and after the sync so
        // that their data has been written out to the volume.
        store_.emplace(dir_ / "index.sqlite");
        test::workflowScan(*store_, "scan", root_);
    }

    // Also fills candidates_, which the searches read, so a test must call it before searching.
    // The paths come back without root_ and its slash. Files below 1,000,000 bytes, such as y and
    // ysrc, are not candidates.
    std::vector<std::string> candidatePaths(std::vector<std::string>* leftovers = nullptr) {
        DuplicateCandidates::Options options;
        if (leftovers) options.leftover = [&](const std::string& path) { leftovers->push_back(path); };
        candidates_ = DuplicateCandidates::duplicateCandidates(*store_, "scan", 1'000'000, HomeFolder::path(), options);
        std::vector<std::string> paths;
        for (const auto& candidate : candidates_) paths.push_back(candidate.path.substr(root_.size() + 1));
        return paths;
    }

    // Nested sets drop the order in which groups and files were reported, which the tests do not
    // prescribe.
    static Groups groupsOf(const DuplicateSearchResult& result) {
        Groups groups;
        for (const auto& group : result.groups) {
            std::set<std::string> files;
            for (const auto& file : group.files()) files.insert(file.path);
            groups.insert(files);
        }
        return groups;
    }
    static Groups setsOf(const std::vector<DuplicateCopy>& copies) {
        Groups sets;
        for (const auto& copy : copies) {
            std::set<std::string> files;
            for (const auto& file : copy.files) files.insert(file.path);
            sets.insert(files);
        }
        return sets;
    }

    // Members are destroyed in reverse order: the store goes before dir_, the folder its index
    // file lies in, and volume_ goes last.
    std::optional<CloneVolume> volume_;
    std::string root_;
    TempDir dir_;
    std::optional<IndexStore> store_;
    std::vector<DuplicateCandidate> candidates_;
};

}  // namespace

TEST_P(DuplicateVolume, TheWholeRoadFromTheIndex) {
    std::vector<std::string> leftovers;
    // The scan indexes a hard-linked file once, so the pair is no candidate.
    EXPECT_EQ(candidatePaths(&leftovers),
              (std::vector<std::string>{"p5a", "p5b", "dmida", "dmidb", "d10a", "d10b", "r1", "r2", "p2a", "p2b",
                                        "fa", "fb"}));
    // Only the hidden copy beside y is reported; the one under .Trash-0 is left out.
    EXPECT_EQ(leftovers, (std::vector<std::string>{root_ + "/.velmora-clone-0badf00d-y"}));
    const auto leftover = DuplicateLeftover::inspect(leftovers.front());
    ASSERT_TRUE(leftover);
    // The hidden file is the original and its real path is the name after the prefix and the hex
    // digits: .velmora-clone-0badf00d-y belongs to y.
    EXPECT_EQ(leftover->kind, DuplicateLeftover::Kind::original);
    EXPECT_EQ(leftover->realPath, root_ + "/y");
    EXPECT_GT(leftover->bytes, 0);

    const auto finder = DuplicateFinder::live(1'000'000);
    std::atomic<int> fullHashes{0};  // the live finder hashes on several threads
    auto counting = finder;
    // The wrapper calls the hash of the untouched finder. Calling counting.fullHash here would
    // call the wrapper itself without end.
    counting.fullHash = [&](const std::string& path, const std::function<bool()>& cancelled,
                            const std::function<void(std::int64_t)>& progress) {
        ++fullHashes;
        return finder.fullHash(path, cancelled, progress);
    };
    const auto result = counting.search("scan", candidates_, [] { return false; }, [](const auto&) {});
    ASSERT_TRUE(result);
    const auto at = [&](const char* name) { return root_ + "/" + name; };
    EXPECT_EQ(groupsOf(*result), (Groups{{at("p5a"), at("p5b")}, {at("p2a"), at("p2b")}}));
    // The reflinked pairs have equal contents too, but appear as clone sets and not among the
    // groups, since they already share their blocks.
    EXPECT_EQ(setsOf(result->cloneSets), (Groups{{at("r1"), at("r2")}, {at("fa"), at("fb")}}));
    for (const auto& group : result->groups) EXPECT_TRUE(group.cloneEligible) << group.name();
    // The middle-different pair is parted only by the full hash.
    EXPECT_EQ(fullHashes.load(), 6);
    // Comes to 22,000,000 bytes, the sizes of the six fully hashed files; whatever was read to
    // part the d10 pair is not in the sum.
    EXPECT_EQ(result->bytesHashed, 2 * (5'000'000 + 4'000'000 + 2'000'000));
    EXPECT_EQ(result->filesChecked, 12);

    // jdupes agrees, reflinks aside (it sees only contents).
    const auto jdupes = CloneVolume::run("jdupes", {"-r", "-q", root_});
    // 127 is the shell's exit code for a command not found. The expectations above have run by
    // then, so only the comparison is skipped.
    if (jdupes.exitCode == 127) GTEST_SKIP() << "jdupes is not installed";
    Groups theirs;
    std::set<std::string> current;
    // jdupes puts a blank line between sets; the added newline closes the last one.
    for (const auto& line : test::lines(jdupes.out + "\n")) {
        if (!line.empty()) {
            // Applies the limits of the search to the jdupes output: p5c in the Trash drops out of
            // the p5 set, and the small y files go altogether. A set left with fewer than two
            // files is then not kept.
            if (line.find("/.Trash-0/") == std::string::npos && fs::file_size(line) >= 1'000'000) current.insert(line);
            continue;
        }
        if (current.size() > 1) theirs.insert(current);
        current.clear();
    }
    for (const auto& set : setsOf(result->cloneSets)) theirs.erase(set);
    EXPECT_EQ(theirs, groupsOf(*result));
}

TEST_P(DuplicateVolume, RevalidationAfterDeletingAndRewriting) {
    // Called for its side effect of filling candidates_.
    candidatePaths();
    const auto found = DuplicateFinder::live(1'000'000).search("scan", candidates_, [] { return false; },
                                                               [](const auto&) {});
    ASSERT_TRUE(found);
    ASSERT_EQ(found->groups.size(), 2u);
    const auto at = [&](const char* name) { return root_ + "/" + name; };

    fs::remove(at("p2b"));
    const auto deleted = found->revalidated();
    // With p2b gone, p2a has no partner and its group disappears. A deletion alone does not count
    // as a split.
    EXPECT_FALSE(deleted.split);
    EXPECT_EQ(groupsOf(deleted.result), (Groups{{at("p5a"), at("p5b")}}));
    EXPECT_EQ(setsOf(deleted.result.cloneSets), setsOf(found->cloneSets));

    // The same bytes written again in place: the clone no longer shares.
    const std::string bytes = test::readFile(at("r2"));
    // Opened without O_TRUNC, so the bytes are overwritten in place. Both file systems copy on
    // write: r2 gets new blocks while r1 keeps the old ones.
    const int fd = ::open(at("r2").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ::fsync(fd);
    ::close(fd);
    // Starts from the already revalidated result, so both changes add up. The content of r2 is
    // unchanged, yet the pair leaves the clone sets and split is set.
    const auto rewritten = deleted.result.revalidated();
    EXPECT_TRUE(rewritten.split);
    EXPECT_EQ(setsOf(rewritten.result.cloneSets), (Groups{{at("fa"), at("fb")}}));
}

INSTANTIATE_TEST_SUITE_P(CloneCapable, DuplicateVolume, ::testing::Values("xfs", "btrfs"));
