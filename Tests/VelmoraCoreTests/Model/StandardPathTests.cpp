#include <gtest/gtest.h>

#include "Model/StandardPath.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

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
        EXPECT_EQ(StandardPath::standardized(c.path, "/home/me"), c.standard) << c.path;
    }
    test::TempHome home;
    EXPECT_EQ(StandardPath::standardized("~/x/"), home.path().string() + "/x");
}

}  // namespace
}  // namespace velmora
