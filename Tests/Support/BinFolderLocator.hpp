// A tool locator that finds tools in one bin folder only, so that the
// machine's own tools never count in a test.
#pragma once

#include <string>

#include "Platform/ToolLocator.hpp"

namespace velmora::test {

ToolLocator binFolderLocator(const std::string& home, const std::string& bin);

}  // namespace velmora::test
