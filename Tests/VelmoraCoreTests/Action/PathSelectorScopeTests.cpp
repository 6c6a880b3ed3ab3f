// The refusal of path selectors the scan does not hold names them as every
// name is shown, so a hostile path cannot turn the sentence right to left,
// reach the terminal or hide a space.
#include <gtest/gtest.h>

#include "Action/PathSelectorScope.hpp"

namespace velmora {
namespace {

TEST(PathSelectorScope, TheRefusalNamesThePathsInTheirVisibleForm) {
    EXPECT_EQ(PathSelectorScope::message(
                  "S", {"/home/me/invoice\u202Efdp.exe", "/home/me/.ssh ", "/home/me/a\x1b[2J"}),
              "These paths are not in scan S: /home/me/invoice\\u202Efdp.exe, /home/me/.ssh\\x20, "
              "/home/me/a\\x1B[2J. "
              "path: selectors must name a file or folder the scan indexed");
}

}  // namespace
}  // namespace velmora
