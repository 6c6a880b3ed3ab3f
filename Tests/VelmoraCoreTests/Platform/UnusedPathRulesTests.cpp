// Which build folders found by name the build-folder search leaves out.

#include <gtest/gtest.h>

#include "Platform/UnusedPathRules.hpp"

namespace velmora {
namespace {

TEST(UnusedPathRules, OnlyTheOutermostBuildFolderOutsideHiddenLibraryAndAppFoldersCounts) {
    // Both names count at every level, so node_modules inside target is left out because target is
    // the outer build folder. Matching is by exact case: Node_Modules is no build folder here.
    const std::set<std::string> names = {"node_modules", "target"};
    const struct {
        const char* path;
        // The home must match as a whole path component: with home /Users/a, the path
        // /Users/ab/node_modules is excluded although it begins with the same characters.
        const char* home;
        // True also covers paths that are no candidate at all, such as the home folder itself or
        // p/src.
        bool excluded;
    } cases[] = {
        {"/Users/a/p/node_modules", "/Users/a", false},
        {"/Users/a/node_modules", "/Users/a", false},
        {"/Users/a/p/q/target", "/Users/a", false},
        {"/Users/a/p/node_modules/x/node_modules", "/Users/a", true},
        {"/Users/a/p/target/node_modules", "/Users/a", true},
        {"/Users/a/Library/x/node_modules", "/Users/a", true},
        {"/Users/a/p/Library/node_modules", "/Users/a", true},
        {"/Users/a/.cache/node_modules", "/Users/a", true},
        {"/Users/a/Tool.app/node_modules", "/Users/a", true},
        {"/Users/b/p/node_modules", "/Users/a", true},
        {"/Users/ab/node_modules", "/Users/a", true},
        {"/Users/a", "/Users/a", true},
        {"/Users/a/", "/Users/a", true},
        {"/Users/a/p/src", "/Users/a", true},
        {"/Users/a/p/Node_Modules", "/Users/a", true},
        {"/Users/a/p/node_modules", "/", true},  // nothing begins with "//"
        {"/Users/a/p/node_modules/", "/Users/a", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnusedPathRules::isExcludedBuildFolder(c.path, c.home, names), c.excluded) << c.path;
    }
    // The whole set is compared, so adding a name to the rules fails here too.
    EXPECT_EQ(UnusedPathRules::notWorkFileNames(), (std::set<std::string>{".DS_Store", ".git"}));
}

}  // namespace
}  // namespace velmora
