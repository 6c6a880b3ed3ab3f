/*
 * Checks how a glob is compiled and how it is matched against a path. Glob::components splits and
 * normalises a path, the constructor turns a pattern and a home folder into parts with a weight
 * and a tail count, and matches compares those parts with a component list. Path and pattern must
 * be normalised alike, so most cases push both through the same steps. Lower-level cases call
 * characters and wildcard directly, and the last test feeds in sizes that would stall a
 * backtracking matcher.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PathSignatures/Glob.hpp"
#include "Platform/PlatformPathRules.hpp"

using velmora::Glob;
using velmora::PlatformPathRules;
using Strings = std::vector<std::string>;

TEST(Glob, ComponentsDropEmptyPiecesAndLowerCase) {
    EXPECT_EQ(Glob::components("//Users/ME//Library/Caches/"), (Strings{"users", "me", "library", "caches"}));
    EXPECT_EQ(Glob::components("relative/Path"), (Strings{"relative", "path"}));
    // The root and the empty text both give an empty list, so a caller cannot tell them apart
    // afterwards.
    EXPECT_TRUE(Glob::components("/").empty());
    EXPECT_TRUE(Glob::components("").empty());
    // Unicode lower-casing, and composition so that equivalent texts are equal.
    EXPECT_EQ(Glob::components("/ÄRGER/Straße"), (Strings{"ärger", "straße"}));
    EXPECT_EQ(Glob::components("/Cafe\xCC\x81"), Glob::components("/Caf\xC3\xA9"));
    // Bytes that are not UTF-8 stay as they are, apart from ASCII letters.
    EXPECT_EQ(Glob::components("/AB\xFF"), (Strings{"ab\xFF"}));
}

TEST(Glob, CompilesPartsWeightAndTail) {
    struct Case {
        std::string pattern;
        std::int64_t weight;
        std::int64_t tailCount;
    };
    // The weight counts the literal characters, without separators, "*" or "**": "xcode*.app"
    // gives 9, and with "applications" (12) that makes 21. The tail counts the components a match
    // has at its end, so "**" adds nothing to it.
    const std::vector<Case> cases = {
        {"/Applications/Xcode*.app", 21, 2},
        {"/Applications/*.app", 16, 2},
        {"**/target/debug", 11, 2},
        {"/private/var/folders", 17, 3},
        {"~/Library/Caches", 20, 4},  // users + me + library + caches
        {"~", 7, 2},
        {"**", 0, 0},
        {"/Library/Developer/Xcode/* DeviceSupport", 35, 4},
        {"/private/tmp/claude-*/*/*/scratchpad", 27, 6},
    };
    for (const Case& c : cases) {
        const Glob glob(c.pattern, "/Users/me");
        EXPECT_EQ(glob.weight, c.weight) << c.pattern;
        EXPECT_EQ(glob.tailCount, c.tailCount) << c.pattern;
    }
    const Glob xcode("/Applications/Xcode*.app", "/Users/me");
    EXPECT_EQ(xcode.parts, (std::vector<Glob::Part>{Glob::Part::literal("applications"),
                                                    Glob::Part::wildcard("xcode*.app")}));
    const Glob deep("**/node_modules", "/Users/me");
    EXPECT_EQ(deep.parts, (std::vector<Glob::Part>{Glob::Part::anyDepth(), Glob::Part::literal("node_modules")}));
}

TEST(Glob, HomeAndPrivateFoldingApplyWhenCompiling) {
    const Glob home("~/x", "/Users/Me");
    EXPECT_TRUE(home.matches(Glob::components("/users/me/X")));
    // "~x" is not the home folder.
    EXPECT_TRUE(Glob("~x/y", "/Users/me").matches(Glob::components("~x/y")));

    // The folding is done on the pattern: components takes no platform rules, so the path here
    // already has to be written with /private.
    const Glob macTmp("/tmp/claude-*", "/Users/me", PlatformPathRules::macOS());
    EXPECT_TRUE(macTmp.matches(Glob::components("/private/tmp/claude-1")));
    const Glob linuxTmp("/tmp/claude-*", "/home/me", PlatformPathRules::system());
    EXPECT_TRUE(linuxTmp.matches(Glob::components("/tmp/claude-1")));
    // Unfolded, the pattern has two parts and this path three components, so the extra leading one
    // rules out a match.
    EXPECT_FALSE(linuxTmp.matches(Glob::components("/private/tmp/claude-1")));
}

TEST(Glob, MatchesWholeComponentListsOnly) {
    struct Case {
        std::string pattern;
        std::string path;
        bool matches;
    };
    // Where "**" occurs twice, the split may be ambiguous: in /a/x/b/y/b/c the first can take x
    // and the second y/b, or the first x/b/y and the second nothing. Either is enough.
    const std::vector<Case> cases = {
        {"/a/b", "/a/b", true},
        {"/a/b", "/a/b/c", false},  // never a prefix
        {"/a/b", "/a", false},
        {"/A/B", "/a/b", true},  // letter case never matters
        {"**/node_modules", "/node_modules", true},  // "**" takes zero components
        {"**/node_modules", "/x/y/node_modules", true},
        {"**/node_modules", "/x/node_modules/y", false},
        {"**/target/debug", "/p/target/debug", true},
        {"/a/**/z", "/a/z", true},
        {"/a/**/z", "/a/b/c/z", true},
        {"/a/**", "/a", true},
        {"/a/**/b/**/c", "/a/x/b/y/b/c", true},
        {"/a/*/c", "/a/b/c", true},
        {"/a/*/c", "/a/c", false},  // "*" takes one whole component here
        {"/a/b*", "/a/b", true},
        {"/x/claude-*", "/x/claude-501", true},
        {"/x/claude-*", "/x/claude", false},
        {"/x/a?c", "/x/abc", true},
        {"/x/a?c", "/x/ac", false},
        {"/x/*-*-*", "/x/a-b-c", true},
        {"/x/*-*-*", "/x/a-b", false},
        {"/x/* DeviceSupport", "/x/iOS DeviceSupport", true},
        {"/x/* DeviceSupport", "/x/DeviceSupport", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Glob(c.pattern, "/h").matches(Glob::components(c.path)), c.matches)
            << c.pattern << " vs " << c.path;
    }
}

TEST(Glob, WildcardWorksOnUserPerceivedCharacters) {
    EXPECT_EQ(Glob::characters("e\xCC\x81x"), (Strings{"e\xCC\x81", "x"}));
    // "?" takes one character, even when it is several code points.
    EXPECT_TRUE(Glob("/x/caf?", "/h").matches(Glob::components("/x/cafe\xCC\x81")));
    EXPECT_TRUE(Glob("/x/?", "/h").matches(Glob::components("/x/\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD")));  // thumbs up, skin tone
    // The emoji is two code points but one character, so the second "?" has nothing left to take.
    EXPECT_FALSE(Glob("/x/??", "/h").matches(Glob::components("/x/\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD")));
    EXPECT_TRUE(Glob("/x/*é", "/h").matches(Glob::components("/x/CAFE\xCC\x81")));
    // The star takes both a's, b matches itself and "?" takes c. In the next case nothing follows
    // b, and "?" cannot be empty.
    EXPECT_TRUE(Glob::wildcard(Strings{"*", "b", "?"}, Strings{"a", "a", "b", "c"}));
    EXPECT_FALSE(Glob::wildcard(Strings{"*", "b", "?"}, Strings{"a", "b"}));
    EXPECT_TRUE(Glob::wildcard(Strings{"*"}, Strings{}));
    EXPECT_FALSE(Glob::wildcard(Strings{"?"}, Strings{}));
}

TEST(Glob, LongAdversarialInputsStayCheap) {
    // Many stars against a long component and many "**" against a deep path
    // would take exponential time with naive backtracking.
    const std::string stars = "/x/" + std::string(30, '*') + "b";
    // There is no time limit in the test; exponential matching would show up as a run that does
    // not finish.
    EXPECT_FALSE(Glob(stars, "/h").matches(Glob::components("/x/" + std::string(5000, 'a'))));
    std::string pattern;
    for (int i = 0; i < 20; ++i) pattern += "/**";
    pattern += "/z";
    std::string deep;
    for (int i = 0; i < 2000; ++i) deep += "/d";
    // The missing z is the costly case, since every way of sharing 2000 folders among 20 "**"
    // parts has to be ruled out.
    EXPECT_FALSE(Glob(pattern, "/h").matches(Glob::components(deep)));
    EXPECT_TRUE(Glob(pattern, "/h").matches(Glob::components(deep + "/z")));
}
