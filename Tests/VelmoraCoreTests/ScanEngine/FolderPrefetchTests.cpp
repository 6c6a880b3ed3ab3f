/*
 * Checks that folders read on background threads ahead of use give the same listing and index
 * entries as a direct read. The fixture makes six folders on disk and supplies an index lookup
 * that counts its calls and can throw for one chosen folder. Tests hand both to a prefetch with a
 * thread count, then take results by path; an empty answer means nothing is held for that path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "ScanEngine/Incremental/FolderPrefetch.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::realPath;
using test::TempDir;
using test::writeFile;

ScanFailure failureAt(const std::string& path, const std::error_code& error) {
    return ScanFailure::readFailure(path, error);
}

// Sorted, so that two reads compare equal whatever order the entries came in. The prefix keeps
// index entries apart from listed ones, and a failed listing adds no names.
std::vector<std::string> namesOf(const FolderPrefetch::Read& read) {
    std::vector<std::string> names;
    if (read.listing.entries) {
        for (const auto& listed : *read.listing.entries) names.push_back(listed.entry.path);
    }
    for (const auto& child : read.indexed) names.push_back("indexed " + child.entry.path);
    std::sort(names.begin(), names.end());
    return names;
}

class FolderPrefetchTest : public ::testing::Test {
protected:
    FolderPrefetchTest() {
        for (int i = 0; i < 6; ++i) {
            const auto folder = dir_ / ("f" + std::to_string(i));
            // Folder i gets i + 1 files: f0 has one, f5 has six.
            for (int j = 0; j <= i; ++j) writeFile(folder / ("file" + std::to_string(j)), "x");
            folders_.push_back(realPath(folder));
        }
    }

    // The indexed entries of a folder: one named after it.
    FolderPrefetch::Indexed indexed() {
        return [this](const std::string& folder) {
            ++indexedCalls_;
            if (folder == failing_) throw std::runtime_error("index unreadable");
            IncrementalScanStore::ChildRow child{IndexedEntry{folder + "/indexed", {}, 1, false}, {}};
            return std::vector<IncrementalScanStore::ChildRow>{child};
        };
    }

    TempDir dir_;
    std::vector<std::string> folders_;
    // Read by the lookup on the reader threads without a lock, so a test sets it before it builds
    // the prefetch.
    std::string failing_;
    std::atomic<int> indexedCalls_{0};
};

TEST_F(FolderPrefetchTest, EachFolderReadAheadIsWhatReadingItInTurnGivesTakenOnce) {
    auto given = folders_;
    given.push_back(folders_[2]);  // given twice: read and taken once
    FolderPrefetch prefetch(given, ScanSkipList{}, failureAt, indexed(), 3);
    // Taken in another order than given.
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) {
        const auto ahead = prefetch.take(*folder);
        ASSERT_TRUE(ahead.has_value()) << *folder;
        EXPECT_EQ(namesOf(*ahead),
                  namesOf(FolderPrefetch::read(*folder, ScanSkipList{}, failureAt, indexed())));
        EXPECT_FALSE(prefetch.take(*folder).has_value()) << "taken again: " << *folder;
    }
    EXPECT_FALSE(prefetch.take(realPath(dir_.path())).has_value()) << "never given";
}

TEST_F(FolderPrefetchTest, AFolderThatCannotBeListedIsNotLookedUpAndAnIndexErrorReachesTheTaker) {
    const std::string missing = folders_[0] + "-gone";
    failing_ = folders_[1];
    {
        // The enclosing block ends the prefetch, and with it its threads, before the calls are
        // counted below.
        FolderPrefetch prefetch({missing, folders_[1], folders_[2]}, ScanSkipList{}, failureAt, indexed(), 4);
        const auto gone = prefetch.take(missing);
        ASSERT_TRUE(gone.has_value());
        EXPECT_FALSE(gone->listing.succeeded());
        EXPECT_EQ(gone->listing.errorCode, ENOENT);
        EXPECT_TRUE(gone->indexed.empty());
        // The lookup throws on a reader thread, but the error surfaces here, for this folder
        // alone; the next take still gets its one entry.
        EXPECT_THROW(prefetch.take(folders_[1]), std::runtime_error);
        EXPECT_EQ(prefetch.take(folders_[2])->indexed.size(), 1U);
    }
    EXPECT_EQ(indexedCalls_, 2) << "looked up: the two folders that were listed";
}

TEST_F(FolderPrefetchTest, NothingIsReadAheadWithOneThreadOrOneFolderAndUntakenReadsEndWithIt) {
    {
        FolderPrefetch oneThread(folders_, ScanSkipList{}, failureAt, indexed(), 1);
        EXPECT_FALSE(oneThread.take(folders_[0]).has_value());
        FolderPrefetch oneFolder({folders_[0]}, ScanSkipList{}, failureAt, indexed(), 4);
        EXPECT_FALSE(oneFolder.take(folders_[0]).has_value());
    }
    // Zero calls show that the reads were skipped altogether, not done and then withheld.
    EXPECT_EQ(indexedCalls_, 0);
    // Dropped with nothing taken: the threads end.
    { FolderPrefetch untaken(folders_, ScanSkipList{}, failureAt, indexed(), 4); }
}

}  // namespace
}  // namespace velmora
