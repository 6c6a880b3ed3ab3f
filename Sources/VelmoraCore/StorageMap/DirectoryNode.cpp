/*
 * Builds the path of a remainder node and the name shown for a node.
 */
#include "StorageMap/DirectoryNode.hpp"

#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"

namespace velmora {

std::string DirectoryNode::remainderPath(const std::string& parent) {
    // Plain joining would give "///Other" here, with one slash too many.
    if (parent == "/") return "//Other";
    return parent + "//Other";
}

std::string DirectoryNode::displayName() const {
    if (!isAggregateRemainder) return VisibleName::of(name);
    if (remainderCount < 1) return L10n::tr("Smaller items");
    return std::to_string(remainderCount) + " smaller items";
}

}  // namespace velmora
