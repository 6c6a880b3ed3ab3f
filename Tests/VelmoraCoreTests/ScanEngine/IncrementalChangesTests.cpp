#include <gtest/gtest.h>

#include "ScanEngine/Incremental/IncrementalChanges.hpp"

using velmora::IncrementalChanges;

TEST(IncrementalChanges, IsWithinComparesBytesWithAFolderBoundary) {
    struct Case {
        const char* path;
        const char* root;
        bool within;
    } cases[] = {
        {"/a", "/", true},    {"a", "/", false},     {"/a/b", "/a", true},  {"/a", "/a", true},
        {"/ab", "/a", false}, {"/A/b", "/a", false}, {"/a", "/a/b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IncrementalChanges::isWithin(c.path, c.root), c.within) << c.path;
}
