// One reclaimable thing found for an investigation: only the bytes inside the
// investigated path count. Identity: source, plan key and path.
#pragma once

#include <cstdint>
#include <string>

#include "Model/ReclaimSafety.hpp"
#include "Query/ReclaimableSource.hpp"

namespace velmora {

struct InvestigationReclaimable {
    std::string path;  // what to show and act on
    std::string title;
    std::int64_t bytes = 0;
    ReclaimSafety tier = ReclaimSafety::confirm;
    ReclaimableSource source = ReclaimableSource::devCache;
    std::string detail;   // a detector name or an unused kind's stored name
    std::string planKey;  // the path a reclaim plan is built from

    std::string id() const { return std::string(rawValue(source)) + "|" + planKey + "|" + path; }
    bool operator==(const InvestigationReclaimable&) const = default;
};

}  // namespace velmora
