#include "StorageMap/DirectoryNode.hpp"

namespace velmora {

std::string DirectoryNode::remainderPath(const std::string& parent) {
    if (parent == "/") return "//Other";
    return parent + "//Other";
}

}  // namespace velmora
