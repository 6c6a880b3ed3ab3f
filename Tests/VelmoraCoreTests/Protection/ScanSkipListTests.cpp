/*
 * Tests the list of folders a scan leaves out, which compares paths as plain text and, unlike
 * ProtectionList's keys, respects case. Building it cleans the input, so later lookups can rely on
 * absolute folders without a trailing slash.
 */
#include <gtest/gtest.h>

#include "Protection/ProtectionList.hpp"
#include "Protection/ScanSkipList.hpp"

using velmora::ProtectionList;
using velmora::ScanSkipList;

TEST(ScanSkipList, BuildingKeepsOnlyAbsoluteFoldersOtherThanRoot) {
    // "/a/" and "/a" become one entry. The root is dropped, as skipping it would leave nothing to
    // scan.
    const ScanSkipList list({"/", "relative/x", "/a/", "/a", ""});
    EXPECT_EQ(list.sorted(), std::vector<std::string>{"/a"});
}

TEST(ScanSkipList, SkipsIsExactAndCoversIsByFolderBoundary) {
    const ScanSkipList list({"/a/b"});
    EXPECT_TRUE(list.skips("/a/b"));
    // skips compares the exact text, so callers must pass the path without a trailing slash;
    // covers accepts one.
    EXPECT_FALSE(list.skips("/a/b/"));
    EXPECT_FALSE(list.skips("/a/b/c"));
    for (const char* p : {"/a/b", "/a/b/", "/a/b/c/d"}) EXPECT_TRUE(list.covers(p)) << p;
    for (const char* p : {"/a/bc", "/a", "/A/b", "/", "", "a/b"}) EXPECT_FALSE(list.covers(p)) << p;
}

TEST(ScanSkipList, EmptyListAnswersFalse) {
    for (const char* p : {"/", "/a", "/a/b", ""}) {
        EXPECT_FALSE(ScanSkipList::none().skips(p));
        EXPECT_FALSE(ScanSkipList::none().covers(p));
    }
    EXPECT_TRUE(ScanSkipList::none().isEmpty());
}

TEST(ScanSkipList, NarrowingKeepsFoldersAtBelowOrAboveARoot) {
    const ScanSkipList list({"/Users/me/Movies", "/Users", "/Volumes/Backup", "/Users/meme"});
    // "/Users" stays because it lies above the root. "/Users/meme" merely begins with the same
    // letters and goes.
    EXPECT_EQ(list.applying({"/Users/me"}).sorted(),
              (std::vector<std::string>{"/Users", "/Users/me/Movies"}));
    EXPECT_EQ(list.applying({"/"}), list);
    // No roots means no folder is relevant, not that all are.
    EXPECT_TRUE(list.applying({}).isEmpty());
}

TEST(ScanSkipList, SortedIsAscendingText) {
    EXPECT_EQ(ScanSkipList({"/b", "/a/z", "/a"}).sorted(), (std::vector<std::string>{"/a", "/a/z", "/b"}));
}

TEST(ScanSkipList, ComesFromTheSkippedEntriesOnly) {
    ProtectionList list;
    list.protected_.push_back({"/p", {}});
    list.skipped.push_back({"/s/", {}});
    EXPECT_EQ(list.scanSkipList().sorted(), std::vector<std::string>{"/s"});
}
