// A reclaimable candidate met while explaining growth: the fields of an
// investigation's reclaimable, one for one. Identity: source, plan key, path.
#pragma once

#include <cstdint>
#include <string>

#include "Model/ReclaimSafety.hpp"
#include "Query/InvestigationReclaimable.hpp"
#include "Query/ReclaimableSource.hpp"

namespace velmora {

struct GrowthReclaimable {
    std::string path;
    std::string title;
    std::int64_t bytes = 0;
    ReclaimSafety tier = ReclaimSafety::confirm;
    ReclaimableSource source = ReclaimableSource::devCache;
    std::string detail;
    std::string planKey;

    static GrowthReclaimable from(const InvestigationReclaimable& r) {
        return {r.path, r.title, r.bytes, r.tier, r.source, r.detail, r.planKey};
    }
    std::string id() const { return std::string(rawValue(source)) + "|" + planKey + "|" + path; }
    bool operator==(const GrowthReclaimable&) const = default;
};

}  // namespace velmora
