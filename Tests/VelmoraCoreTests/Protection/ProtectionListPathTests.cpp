/*
 * Pins down how ProtectionList compares paths: the textual clean-up, the key two spellings must
 * share, containment by folder, and the verdicts that rest on them. The tests work on text alone
 * and create no files, so the expected results don't depend on the disk. Keys ignore case, accent
 * composition and a trailing slash, while verdicts give back the entry in the spelling it was
 * stored in. The later tests turn to lookups on whole lists, including one that could not be read.
 */
#include <gtest/gtest.h>

#include "Protection/ProtectionList.hpp"

using velmora::ProtectionEntry;
using velmora::ProtectionKind;
using velmora::ProtectionList;
using velmora::ProtectionVerdict;

namespace {

// Pushes the paths straight into the list with a default date, so order and spelling stay exactly
// as given; the verdict and lookup tests compare against that stored text.
ProtectionList listProtecting(std::initializer_list<const char*> paths) {
    ProtectionList list;
    for (const char* p : paths) list.protected_.push_back(ProtectionEntry{p, {}});
    return list;
}

}  // namespace

TEST(ProtectionListPaths, LexicalCleanUp) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/a/./b/../c", "/a/c"},
        {"/../a", "/a"},
        {"a//b", "/a/b"},
        {"/a/b/", "/a/b/"},
        {"/a/.hidden", "/a/.hidden"},
        {"/a/b/.", "/a/b"},
        {"//", "/"},
        {"relative", "relative"},
        {"/a/..", "/"},
    };
    // A ".." at the root stays at the root, so "/../a" gives "/a". A trailing slash survives in
    // "/a/b/", but a trailing "." goes together with the slash before it.
    for (const auto& c : cases) EXPECT_EQ(ProtectionList::lexical(c.in), c.out) << c.in;
}

TEST(ProtectionListPaths, KeysMatchAcrossCaseCompositionAndTrailingSlash) {
    // "e" followed by a combining acute accent, against the composed "é".
    EXPECT_EQ(ProtectionList::key("/Users/Me/Cafe\xcc\x81"), ProtectionList::key("/users/me/caf\xc3\xa9"));
    // The capital composed letter (C3 89) folds to the small one (C3 A9), so case folding must
    // reach beyond ASCII.
    EXPECT_EQ(ProtectionList::key("/Users/Me/Caf\xc3\x89"), "/users/me/caf\xc3\xa9");
    EXPECT_EQ(ProtectionList::key("/a/b/"), "/a/b");
    // The root keeps its slash; stripping it as in "/a/b/" would leave an empty key.
    EXPECT_EQ(ProtectionList::key("/"), "/");
}

// A name in another encoding is its own key: it never meets a name written
// with U+FFFD, and the UTF-8 around its bytes still folds.
TEST(ProtectionListPaths, KeysKeepBytesThatAreNotUTF8) {
    EXPECT_EQ(ProtectionList::key("/Home/P\xFF"), "/home/p\xFF");
    EXPECT_EQ(ProtectionList::key("/Users/Me/Cafe\xcc\x81\xFE/"), "/users/me/caf\xc3\xa9\xFE");
    // E2 82 is the start of a three-byte sequence. The bytes stay as they are, and the "B" after
    // the slash still becomes "b".
    EXPECT_EQ(ProtectionList::key("/a/\xE2\x82/B"), "/a/\xE2\x82/b");  // a cut-off sequence
    EXPECT_NE(ProtectionList::key("/h/p\xFF"), ProtectionList::key("/h/p\uFFFD"));
    // Two different invalid bytes must also stay apart; replacing both with one substitute
    // character would merge two folders.
    EXPECT_NE(ProtectionList::key("/h/p\xFF"), ProtectionList::key("/h/p\xFE"));
    EXPECT_TRUE(ProtectionList::isInside("/H/Docs/p\xFF", "/h/docs"));
    EXPECT_TRUE(ProtectionList::isInside("/h/P\xFF/x", "/h/p\xFF"));
    EXPECT_FALSE(ProtectionList::isInside("/h/p\uFFFD/x", "/h/p\xFF"));
    EXPECT_FALSE(ProtectionList::isInside("/h/p\xFF/x", "/h/p\uFFFD"));
}

TEST(ProtectionListPaths, PrivateFoldersFoldOnlyWhereThePlatformHasThem) {
    const auto& mac = velmora::PlatformPathRules::macOS();
    EXPECT_EQ(ProtectionList::key("/private/tmp", mac), "/tmp");
    // "/private/tmpfiles" begins with the text "/private/tmp" but is another folder, so the prefix
    // must end at a slash or at the end of the path.
    EXPECT_EQ(ProtectionList::key("/private/tmpfiles", mac), "/private/tmpfiles");
    EXPECT_EQ(ProtectionList::key("/private/var/x/", mac), "/var/x");
    // The fold applies at the start of the path: the leading "/private" goes, the one in the
    // middle stays.
    EXPECT_EQ(ProtectionList::key("/private/etc/private/var", mac), "/etc/private/var");
    EXPECT_EQ(ProtectionList::key("/private/var/x"), "/private/var/x");
}

TEST(ProtectionListPaths, ContainmentRespectsFolderBoundaries) {
    EXPECT_TRUE(ProtectionList::isInside("/a/b", "/a/b/"));
    EXPECT_TRUE(ProtectionList::isInside("/A/B/c", "/a/b"));
    // Plain prefix matching would say yes here; the character after "/a/b" is "c" and not a slash.
    EXPECT_FALSE(ProtectionList::isInside("/a/bc", "/a/b"));
    // The root already ends in a slash, so looking for the folder plus another slash would search
    // for "//" and miss.
    EXPECT_TRUE(ProtectionList::isInside("/anything", "/"));
    EXPECT_FALSE(ProtectionList::isInside("/a", "/a/b"));
}

TEST(ProtectionListPaths, VerdictsForPaths) {
    const auto list = listProtecting({"/a/b"});
    EXPECT_EQ(list.verdict("/a/bc"), ProtectionVerdict::allowed());
    EXPECT_EQ(list.verdict("/a/b/c"), ProtectionVerdict::inside("/a/b"));
    // The path cleans up and folds to "/a/b", and an entry counts as inside itself.
    EXPECT_EQ(list.verdict("/A/./B/"), ProtectionVerdict::inside("/a/b"));
    EXPECT_EQ(list.verdict("/a"), ProtectionVerdict::holds("/a/b"));
    EXPECT_EQ(list.verdict("/"), ProtectionVerdict::holds("/a/b"));
    EXPECT_EQ(list.verdict("a/b"), ProtectionVerdict::allowed());
    // The verdict names the entry as stored, "/Users/me/Docs", not its folded key or the spelling
    // asked about.
    EXPECT_EQ(listProtecting({"/Users/me/Docs"}).verdict("/users/ME/docs/a.txt"),
              ProtectionVerdict::inside("/Users/me/Docs"));
    EXPECT_EQ(listProtecting({"/"}).verdict("/x"), ProtectionVerdict::inside("/"));
}

TEST(ProtectionListPaths, UnreadableListRefusesEveryPath) {
    // A readable list allows a relative path, as "a/b" shows above; an unreadable one refuses even
    // that and the empty string.
    for (const char* p : {"/a", "relative", ""}) {
        EXPECT_EQ(ProtectionList::unreadable().verdict(p), ProtectionVerdict::listUnreadable()) << p;
    }
    EXPECT_FALSE(ProtectionVerdict::listUnreadable().isAllowed());
    EXPECT_EQ(ProtectionVerdict::allowed().reason(), "");
    // Unreadable must not look empty, or a caller that skips empty lists would treat it as having
    // nothing to protect.
    EXPECT_FALSE(ProtectionList::unreadable().isEmpty());
}

TEST(ProtectionListPaths, ListedAndProtectingEntries) {
    auto list = listProtecting({"/a", "/a/b", "/c/d"});
    list.skipped.push_back({"/s", {}});
    EXPECT_TRUE(list.contains("/A/", ProtectionKind::protected_));
    // contains asks whether the path itself is listed, so lying below "/a/b" is not enough.
    EXPECT_FALSE(list.contains("/a/b/c", ProtectionKind::protected_));
    EXPECT_FALSE(list.contains("/a", ProtectionKind::skipped));
    // Both "/a" and "/a/b" cover this path; the answer is "/a", the one listed first.
    EXPECT_EQ(list.protectingEntry("/a/b/x"), "/a");
    // The folder asked about is left out even though it is an entry itself.
    EXPECT_EQ(list.protectedInside("/a"), std::vector<std::string>{"/a/b"});
    EXPECT_EQ(list.protectedInside("/"), (std::vector<std::string>{"/a", "/a/b", "/c/d"}));
}

TEST(ProtectionListPaths, SkippedPathsForScanRoots) {
    ProtectionList list;
    for (const char* p : {"/Volumes/Backup", "/users/me/movies", "/Users", "/Users"})
        list.skipped.push_back({p, {}});
    // An entry stays when it lies below a root or above it, so "/Users" counts for "/Users/me".
    // The repeated "/Users" comes back once, and ahead of the movies folder that was listed before
    // it.
    EXPECT_EQ(list.skippedPaths(std::vector<std::string>{"/Users/me"}),
              (std::vector<std::string>{"/Users", "/users/me/movies"}));
}
