#include <gtest/gtest.h>

#include "Worktrees/WorktreeDiscovery.hpp"

using velmora::WorktreeDiscovery;

TEST(WorktreeDiscovery, ExcludesFoldersOutsideHomeAndBuildOrSystemPieces) {
    const struct {
        const char* path;
        const char* home;
        bool excluded;
    } cases[] = {
        {"/Users/a", "/Users/a", false},
        {"/Users/a/src/app", "/Users/a", false},
        {"/Users/a/", "/Users/a", false},
        {"/Users/ab/src", "/Users/a", true},  // a sibling that shares the prefix
        {"/Users/b/src", "/Users/a", true},
        {"/opt/src", "/Users/a", true},
        {"/Users/a/Library/Developer/x", "/Users/a", true},
        {"/Users/a/library/x", "/Users/a", false},  // case-sensitive
        {"/Users/a/src/app/.git/modules/x", "/Users/a", true},
        {"/Users/a/Applications/Tool.app/Contents", "/Users/a", true},
        {"/Users/a/src/app.application", "/Users/a", false},
        {"/Users/a/src/web/node_modules/pkg", "/Users/a", true},
        {"/Users/a/src/ios/DerivedData/x", "/Users/a", true},  // a worktree build-folder name only
        {"/Users/a/src/web/.nuxt", "/Users/a", true},          // a project build-folder name only
        {"/Users/a/src/build", "/Users/a", true},
        {"/Users/a/src/Build", "/Users/a", false},
        {"/Users/a/src/.gradle/caches", "/Users/a", true},
        {"/Users/a/src/venv2", "/Users/a", false},
        {"/home/a/code/target/debug", "/home/a", true},
        {"/x", "/", true},  // no path begins with "//"
        {"/", "/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorktreeDiscovery::isExcluded(c.path, c.home), c.excluded) << c.path << " under " << c.home;
    }
}
