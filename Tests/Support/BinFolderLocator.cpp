/*
 * Builds a ToolLocator whose callbacks offer just the given folder and hold their own copies of
 * its path.
 */
#include "BinFolderLocator.hpp"

#include <vector>

namespace velmora::test {

ToolLocator binFolderLocator(const std::string& home, const std::string& bin) {
    return ToolLocator(
        home, [bin] { return std::vector<std::string>{bin}; },
        [bin](const std::string& path) {
            // The added slash keeps "/t/bin2/git" out when bin is "/t/bin".
            return path.starts_with(bin + "/") && ToolLocator::isExecutableFile(path);
        },
        [](const std::string&) { return std::vector<std::string>{}; });
}

}  // namespace velmora::test
