/*
 * Checks path handling that works on the text alone: the standard form, the leading tilde, and
 * splitting off the last component. The home folder can be passed in; without it the functions use
 * the current one, which the tests replace with a temporary home.
 */
#include <gtest/gtest.h>

#include "Model/StandardPath.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

// Dots, double slashes and trailing slashes are removed without asking the disk, so the paths need
// not exist. ".." at the root stays at the root, and a relative path stays relative.
TEST(StandardPath, LexicalStandardForm) {
    const struct {
        const char* path;
        const char* standard;
    } cases[] = {
        {"/a/./b//c/../d/", "/a/b/d"},
        {"/../x", "/x"},
        {"/", "/"},
        {"~", "/home/me"},
        {"~/a/../b", "/home/me/b"},
        {"~other/x", "~other/x"},
        {"/a/~/b", "/a/~/b"},
        {"rel/./x/..", "rel"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // "~other" names another user's home and is left as it is.
        EXPECT_EQ(StandardPath::standardized(c.path, "/home/me"), c.standard) << c.path;
    }
    test::TempHome home;
    // Without a second argument the home folder comes from the environment set up by TempHome.
    EXPECT_EQ(StandardPath::standardized("~/x/"), home.path().string() + "/x");
}

// The one tilde rule: only a leading "~" alone or before "/" is the home
// folder, and nothing else of the path changes (a git include is read where
// the kernel takes ".." after a link).
TEST(StandardPath, ExpandingTildeChangesOnlyTheLeadingTilde) {
    const struct {
        const char* path;
        const char* expanded;
    } cases[] = {
        {"~", "/home/me"},
        {"~/", "/home/me/"},
        {"~/a/../b//c", "/home/me/a/../b//c"},
        {"~other/x", "~other/x"},
        {"~~/x", "~~/x"},
        {"/a/~/b", "/a/~/b"},
        {"rel/~", "rel/~"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // "~/" keeps its slash and ".." stays, unlike in the standard form.
        EXPECT_EQ(StandardPath::expandingTilde(c.path, "/home/me"), c.expanded) << c.path;
    }
    test::TempHome home;
    EXPECT_EQ(StandardPath::expandingTilde("~/x/../y"), home.path().string() + "/x/../y");
    EXPECT_EQ(StandardPath::expandingTilde("x"), "x");
}

}  // namespace
}  // namespace velmora

// The root is its own parent and has an empty last component, so a loop walking upwards must stop
// when the path no longer changes. A bare name has an empty parent, not ".".
TEST(StandardPath, ParentAndLastComponent) {
    const struct {
        const char* path;
        const char* parent;
        const char* last;
    } cases[] = {
        {"/a/b/c", "/a/b", "c"}, {"/a", "/", "a"}, {"/", "/", ""}, {"name", "", "name"}, {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(velmora::StandardPath::parent(c.path), c.parent) << c.path;
        EXPECT_EQ(velmora::StandardPath::lastComponent(c.path), c.last) << c.path;
    }
}
