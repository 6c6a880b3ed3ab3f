// g++ 12 at -O3 warns falsely in this file's copy of
// std::set<std::vector<std::uint8_t>>::insert: it cannot bound the length of
// the memcmp that the vectors' comparison inlines and reports a range larger
// than any object (-Wstringop-overread). The warning is about code in the
// standard headers, so it is silenced from before they are included, for this
// file and this warning only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overread"

#include <gtest/gtest.h>

#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::TempDir;
using Paths = std::vector<std::string>;
using Identifiers = std::set<std::vector<std::uint8_t>>;

// Sizes and the bundle id are left at their defaults. The identifier is {0} unless given, so
// entries that must be told apart by identifier pass their own.
ScanRecord entry(const std::string& scanId, const std::string& path, bool folder = false, long long links = 1,
                 std::uint8_t identifier = 0) {
    ScanRecord r;
    r.path = path;
    r.scanId = scanId;
    r.isDirectory = folder;
    r.linkCount = links;
    r.fileResourceIdentifier = {identifier};
    return r;
}

// Keeps the order of the entries, so a test can check the order of a result or sort it first.
Paths pathsOf(const std::vector<IndexedEntry>& entries) {
    Paths result;
    for (const auto& e : entries) result.push_back(e.path);
    return result;
}

Paths pathsOf(const std::vector<IncrementalScanStore::ChildRow>& children) {
    Paths result;
    for (const auto& child : children) result.push_back(child.entry.path);
    return result;
}

class IncrementalScanReadsTest : public ::testing::Test {
protected:
    TempDir dir_;
    IndexStore store_{dir_ / "index.sqlite"};
};

TEST_F(IncrementalScanReadsTest, ChildEntriesListOnlyDirectChildrenInPathOrder) {
    // Another scan's rows in between, and a folder whose own row is missing.
    auto d = entry("S", "/a/D", false, 3, 7);
    // These three fields belong to the row as the patch counts it and not to the entry, so they
    // are set on one child to show that both halves are filled.
    d.allocSize = 4096;
    d.category = "media";
    d.bundleId = "com.example.d";
    // '-' and '.' sort before '/', so C-old and C.bak fall between /a/C and its contents, and a
    // listing that jumped past C's subtree too early would lose them. "/a0" is the first text
    // after everything that starts with "/a/", so it tests the end of the range. /a/M has no row
    // of its own and is not invented from the row below it.
    ScanRecordStore::write(store_, {entry("S", "/a", true), entry("S", "/a/C", true), entry("O", "/a/C-x"),
                                    entry("S", "/a/C/x"), entry("S", "/a/C/y/z"), entry("S", "/a/C-old"),
                                    entry("S", "/a/C.bak"), d, entry("S", "/a/M/below"), entry("S", "/a0"),
                                    entry("S", "/b", true)});
    const auto children = IncrementalScanStore::childEntries(store_, "S", "/a");
    EXPECT_EQ(pathsOf(children), (Paths{"/a/C", "/a/C-old", "/a/C.bak", "/a/D"}));
    // The entry holds path, identifier, link count and the folder flag, in that order.
    EXPECT_EQ(children.back().entry, (IndexedEntry{"/a/D", {7}, 3, false}));
    EXPECT_TRUE(children.front().entry.isDirectory);
    // Each child's row as the patch counts it, under its own row id.
    const auto& row = children.back().row;
    // A lookup of the same path gives the stored row id to compare with, so the test need not
    // assume which id the insert produced.
    const auto stored = IncrementalScanStore::replacedRows(store_, "S", {}, {"/a/D"});
    ASSERT_EQ(stored.size(), 1U);
    EXPECT_EQ(row.id, stored.front().id);
    EXPECT_EQ(row.path, "/a/D");
    EXPECT_EQ(row.allocSize, 4096);
    EXPECT_TRUE(row.hasBundleId);
    EXPECT_EQ(row.category, std::optional<std::string>("media"));
    EXPECT_TRUE(children.front().row.isDirectory);
    EXPECT_FALSE(children.front().row.hasBundleId);

    // The root already ends in a slash: its children start with "/" and not "//", and /a/C and
    // deeper rows are left out.
    EXPECT_EQ(pathsOf(IncrementalScanStore::childEntries(store_, "S", "/")), (Paths{"/a", "/a0", "/b"}));
    EXPECT_TRUE(IncrementalScanStore::childEntries(store_, "S", "/b").empty());
    EXPECT_TRUE(IncrementalScanStore::childEntries(store_, "none", "/a").empty());
}

TEST_F(IncrementalScanReadsTest, LinkedEntriesAndEntriesByIdentifier) {
    // Identifier {1} occurs in both scans, so a lookup that ignored the scan id would also find
    // /a/o.
    ScanRecordStore::write(store_, {entry("S", "/a", true, 3), entry("S", "/a/l", false, 2, 1),
                                    entry("S", "/a/one", false, 1, 2), entry("S", "/a/s/m", false, 4, 3),
                                    entry("S", "/ab", false, 2, 4), entry("O", "/a/o", false, 2, 1)});
    // /a has three links but is a folder, /a/one has a single link, and /ab lies outside /a. That
    // leaves /a/l and /a/s/m.
    auto linked = pathsOf(IncrementalScanStore::linkedEntries(store_, "S", "/a"));
    std::sort(linked.begin(), linked.end());
    EXPECT_EQ(linked, (Paths{"/a/l", "/a/s/m"}));
    // When the path is itself a file with several links, the result is that file.
    EXPECT_EQ(pathsOf(IncrementalScanStore::linkedEntries(store_, "S", "/a/l")), (Paths{"/a/l"}));
    EXPECT_TRUE(IncrementalScanStore::linkedEntries(store_, "none", "/a").empty());

    // An empty set of identifiers matches nothing; it does not mean "no filter".
    EXPECT_TRUE(IncrementalScanStore::entries(store_, "S", {}).empty());
    // The identifier {9} belongs to no row and is passed over without an error.
    auto found = pathsOf(IncrementalScanStore::entries(store_, "S", Identifiers{{1}, {4}, {9}}));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Paths{"/a/l", "/ab"}));
    // A second call does not see the first call's identifiers.
    EXPECT_EQ(pathsOf(IncrementalScanStore::entries(store_, "S", Identifiers{{3}})), (Paths{"/a/s/m"}));
}

TEST_F(IncrementalScanReadsTest, HardLinkDuplicateReads) {
    // The pairs are written out of path order, so the order of the results below comes from the
    // reads.
    ScanHardLinks::writeHardLinkDuplicates(store_, "S",
                                           {{"/a/x", {1}}, {"/a", {2}}, {"/a/s/y", {3}}, {"/ab", {1}}});
    ScanHardLinks::writeHardLinkDuplicates(store_, "O", {{"/a/z", {1}}});
    const auto all = IncrementalScanStore::hardLinkDuplicates(store_, "S");
    ASSERT_EQ(all.size(), 4u);
    // Without a filter the duplicates come in path order, which puts /a first although it was
    // written second.
    EXPECT_EQ(all.front(), (ScanHardLinks::Pair{"/a", {2}}));

    const auto under = IncrementalScanStore::hardLinkDuplicates(store_, "S", std::string("/a"));
    EXPECT_EQ(under.size(), 3u);
    // A duplicate row is presented as an entry with link count 2 that is not a folder. /ab is not
    // under /a, which leaves three results.
    EXPECT_EQ(under.back(), (IndexedEntry{"/a", {2}, 2, false}));  // the path itself comes last
    // Under "/" every duplicate of the scan counts, and the one of scan "O" is still left out.
    EXPECT_EQ(IncrementalScanStore::hardLinkDuplicates(store_, "S", std::string("/")).size(), 4u);

    EXPECT_EQ(pathsOf(IncrementalScanStore::hardLinkDuplicates(store_, "S", Identifiers{{1}})),
              (Paths{"/a/x", "/ab"}));
    EXPECT_TRUE(IncrementalScanStore::hardLinkDuplicates(store_, "S", Identifiers{}).empty());
}

TEST_F(IncrementalScanReadsTest, DirectoryCountFallsBackToFolderRecords) {
    // A scan that has no rows at all counts zero folders and raises no error.
    EXPECT_EQ(IncrementalScanStore::directoryCount(store_, "S"), 0);
    ScanRecordStore::write(store_, {entry("S", "/a", true), entry("S", "/a/b", true), entry("S", "/a/f"),
                                    entry("O", "/o", true)});
    // The folders of "S" are /a and /a/b; the file /a/f and the folder of the other scan are not
    // counted.
    EXPECT_EQ(IncrementalScanStore::directoryCount(store_, "S"), 2);
}

}  // namespace
}  // namespace velmora

#pragma GCC diagnostic pop
