/*
 * Returns text starting with "/" unchanged, with no URL decoding, and leaves anything else to
 * ReclaimPlanItem::filePath().
 */
#include "Model/FileURLPath.hpp"

#include "Model/ReclaimPlanItem.hpp"

namespace velmora::FileURLPath {

std::optional<std::string> of(std::string_view urlOrPath) {
    if (urlOrPath.starts_with('/')) return std::string(urlOrPath);
    ReclaimPlanItem probe;
    probe.path = std::string(urlOrPath);
    return probe.filePath();
}

}  // namespace velmora::FileURLPath
