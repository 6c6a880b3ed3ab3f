#include <gtest/gtest.h>

#include "Platform/PathWithin.hpp"

namespace PathWithin = velmora::PathWithin;

TEST(PathWithin, AtOrInsideAndInsideByFolderBoundary) {
    const struct {
        const char* path;
        const char* folder;
        bool atOrInside;
        bool inside;
    } cases[] = {
        {"/a/b", "/a", true, true},
        {"/a", "/a", true, false},
        {"/a/", "/a", true, false},
        {"/ab", "/a", false, false},
        {"/a", "/a/b", false, false},
        {"/A/b", "/a", false, false},          // bytes count: no case folding
        {"/a/b", "/a/", true, true},           // a trailing "/" names the same folder
        {"/a", "/a/", true, false},
        {"/", "/", true, false},
        {"/x", "/", true, true},
        {"x", "/", false, false},              // a relative path is never below the root
        {"/x", "", false, false},              // nothing is inside an empty folder
        {".velmora/index", ".velmora", true, true},
        {".velmorax", ".velmora", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathWithin::atOrInside(c.path, c.folder), c.atOrInside) << c.path << " in " << c.folder;
        EXPECT_EQ(PathWithin::inside(c.path, c.folder), c.inside) << c.path << " below " << c.folder;
    }
}
