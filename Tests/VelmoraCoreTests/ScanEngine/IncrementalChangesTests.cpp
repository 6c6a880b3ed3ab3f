/*
 * Checks how file system events are turned into two sets of paths: folders to list again and
 * subtrees to walk again. The roots are fixed when the collector is built, events and subtrees are
 * then added one at a time, and the normalized lists drop what a wider walk already covers.
 * Changes to a root itself are reported through a flag instead of a path. The path helpers
 * underneath are tested on their own, since the sets depend on their exact byte and slash rules.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/PathWithin.hpp"
#include "ScanEngine/Incremental/IncrementalChanges.hpp"

using velmora::IncrementalChanges;
namespace PathWithin = velmora::PathWithin;

// A plain prefix test would accept "/ab" under "/a", so the match must end at a slash or at the
// end of the path. The root "/" already ends in one and takes "/a", but not the relative "a".
TEST(PathWithin, AtOrInsideComparesBytesWithAFolderBoundary) {
    struct Case {
        const char* path;
        const char* root;
        bool within;
    } cases[] = {
        {"/a", "/", true},    {"a", "/", false},     {"/a/b", "/a", true},  {"/a", "/a", true},
        {"/ab", "/a", false}, {"/A/b", "/a", false}, {"/a", "/a/b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PathWithin::atOrInside(c.path, c.root), c.within) << c.path;
}

namespace {

using velmora::FSEvent;
using velmora::FSEventFlags;

FSEvent event(const std::string& path, FSEventFlags flags) {
    return FSEvent{path, flags, 7};
}

// A std::set of strings already iterates in byte order, so this only copies it into the vector
// type that the tables use.
std::vector<std::string> sorted(const std::set<std::string>& set) {
    return {set.begin(), set.end()};
}

}  // namespace

// An event with item flags lists the parent folder, while one without them lists the path itself.
// An Info.plist directly in an app's Contents also has the whole bundle walked again, unless the
// bundle is the root. Removing or renaming a root sets only the flag; modifying it records
// nothing.
TEST(IncrementalChanges, EventsBecomeFoldersToListAndSubtreesToWalk) {
    const FSEventFlags createdFile{FSEventFlags::itemCreated, FSEventFlags::itemIsFile};
    struct Case {
        const char* name;
        std::vector<std::string> roots;
        FSEvent event;
        std::vector<std::string> relist;
        std::vector<std::string> rewalk;
        bool touchesRoot;
    } cases[] = {
        {"item in a folder", {"/Users/u"}, event("/Users/u/Documents/a.txt", createdFile), {"/Users/u/Documents"}, {},
         false},
        {"folder-level event", {"/Users/u"}, event("/Users/u/Documents", FSEventFlags{}), {"/Users/u/Documents"}, {},
         false},
        {"trailing slashes", {"/Users/u"}, event("/Users/u/Documents/", FSEventFlags{}), {"/Users/u/Documents"}, {},
         false},
        {"application Info.plist",
         {"/Users/u"},
         event("/Users/u/Applications/Tool.app/Contents/Info.plist", FSEventFlags::itemModified),
         {"/Users/u/Applications/Tool.app/Contents"},
         {"/Users/u/Applications/Tool.app"},
         false},
        {"Info.plist of the root bundle",
         {"/Applications/Tool.app"},
         event("/Applications/Tool.app/Contents/Info.plist", FSEventFlags::itemModified),
         {"/Applications/Tool.app/Contents"},
         {},
         false},
        {"root removed", {"/Users/u"}, event("/Users/u", FSEventFlags::itemRemoved), {}, {}, true},
        {"root renamed", {"/Users/u"}, event("/Users/u/", FSEventFlags::itemRenamed), {}, {}, true},
        {"root modified", {"/Users/u"}, event("/Users/u", FSEventFlags::itemModified), {}, {}, false},
        {"outside every root", {"/Users/u"}, event("/Users/v/a", createdFile), {}, {}, false},
        {"other letter case", {"/Users/u"}, event("/users/u/a", createdFile), {}, {}, false},
        {"longest root", {"/", "/Users/u"}, event("/Users/u/x", createdFile), {"/Users/u"}, {}, false},
    };
    for (const auto& c : cases) {
        // A new collector for each case, because the sets, the flag and the event count build up
        // over calls.
        IncrementalChanges changes(c.roots);
        changes.add(c.event);
        EXPECT_EQ(sorted(changes.relist()), c.relist) << c.name;
        EXPECT_EQ(sorted(changes.rewalk()), c.rewalk) << c.name;
        EXPECT_EQ(changes.touchesRoot(), c.touchesRoot) << c.name;
        // Events that lead to no work are counted too, such as the one outside every root.
        EXPECT_EQ(changes.eventsSeen(), 1) << c.name;
    }
    // "/" comes first and also contains "/Users/u/x", so picking the first matching root would
    // give the wrong answer here; the longest one has to win.
    IncrementalChanges both({"/", "/Users/u"});
    EXPECT_EQ(both.root("/Users/u/x"), std::optional<std::string>("/Users/u"));
    EXPECT_EQ(both.root("/etc"), std::optional<std::string>("/"));
    EXPECT_EQ(IncrementalChanges({"/a"}).root("/b"), std::nullopt);
}

TEST(IncrementalChanges, NormalizedDropsNestedSubtreesAndFoldersInsideThem) {
    IncrementalChanges changes({"/"});
    for (const char* path : {"/a", "/a/b", "/c"}) changes.addRewalk(path);
    for (const char* path : {"/a/b/d", "/c", "/e", "/e/f"}) changes.add(event(path, FSEventFlags{}));
    // "/a/b" falls under "/a". Of the folders to list, "/a/b/d" lies inside "/a" and "/c" is
    // itself walked again, so both go. "/e/f" stays beside "/e": listing a folder does not stand
    // in for listing the folders below it.
    const auto lists = changes.normalized();
    EXPECT_EQ(lists.rewalk, (std::vector<std::string>{"/a", "/c"}));
    EXPECT_EQ(lists.relist, (std::vector<std::string>{"/e", "/e/f"}));
    // A rewalk of a root itself touches the root; outside every root nothing.
    IncrementalChanges rooted({"/r"});
    rooted.addRewalk("/r/");
    rooted.addRewalk("/elsewhere");
    EXPECT_TRUE(rooted.touchesRoot());
    EXPECT_TRUE(rooted.rewalk().empty());
}

TEST(IncrementalChanges, PathRules) {
    EXPECT_EQ(IncrementalChanges::trimmed("/a//"), "/a");
    EXPECT_EQ(IncrementalChanges::trimmed("/"), "/");
    EXPECT_EQ(IncrementalChanges::trimmed(""), "");
    EXPECT_EQ(IncrementalChanges::parent("/a"), "/");
    EXPECT_EQ(IncrementalChanges::parent("/a/b"), "/a");
    // Without a slash the input comes back unchanged, so a loop that climbs by parent must also
    // stop when the path no longer changes.
    EXPECT_EQ(IncrementalChanges::parent("name"), "name");
    EXPECT_EQ(IncrementalChanges::appForInfoPlist("/x/Tool.app/Contents/Info.plist"),
              std::optional<std::string>("/x/Tool.app"));
    EXPECT_EQ(IncrementalChanges::appForInfoPlist("/x/Tool.APP/Contents/Info.plist"), std::nullopt);
    EXPECT_EQ(IncrementalChanges::appForInfoPlist("/x/Tool.app/Contents/info.plist"), std::nullopt);
    const std::set<std::string> set{"/a/b", "/c"};
    // The last argument says whether a path equal to a member of the set counts as inside it.
    EXPECT_TRUE(IncrementalChanges::isInsideAny("/a/b/c", set, false));
    EXPECT_FALSE(IncrementalChanges::isInsideAny("/a/b", set, false));
    EXPECT_TRUE(IncrementalChanges::isInsideAny("/a/b", set, true));
    EXPECT_FALSE(IncrementalChanges::isInsideAny("/a/bc", set, true));
    // "/" is not strictly inside itself, yet "/x" is inside "/", which a check for the member plus
    // a slash would miss by looking for "//".
    EXPECT_FALSE(IncrementalChanges::isInsideAny("/", std::set<std::string>{"/"}, false));
    EXPECT_TRUE(IncrementalChanges::isInsideAny("/x", std::set<std::string>{"/"}, false));
    // Byte order: upper case before lower case, "-" before "/".
    EXPECT_EQ(IncrementalChanges::outermost({"/a/a", "/a/B", "/a/b-c", "/a/b/c", "/a/b"}),
              (std::vector<std::string>{"/a/B", "/a/a", "/a/b", "/a/b-c"}));
}
