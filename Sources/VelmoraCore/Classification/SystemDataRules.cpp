/*
 * A linear search picks the bucket, so table order alone settles a path that holds two fragments.
 */
#include "Classification/SystemDataRules.hpp"

namespace velmora {

SystemDataBucket SystemDataRules::classify(std::string_view path) {
    for (const auto& rule : prefixRules) {
        if (path.find(rule.fragment) != std::string_view::npos) return rule.bucket;
    }
    return SystemDataBucket::otherSystem;
}

}  // namespace velmora
