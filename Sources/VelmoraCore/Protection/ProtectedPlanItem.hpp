// A plan item that the protection list withheld, with the protecting path and
// the reason; it travels inside the plan so the reviewer sees why.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Model/ReclaimPlanItem.hpp"
#include "Protection/ProtectionVerdict.hpp"

namespace velmora {

struct ProtectedPlanItem {
    ReclaimPlanItem item;
    std::optional<std::string> protectedPath;  // none when the list was unreadable
    std::string reason;                        // localised when the item was withheld

    ProtectedPlanItem() = default;
    ProtectedPlanItem(ReclaimPlanItem item, std::optional<std::string> protectedPath, std::string reason)
        : item(std::move(item)), protectedPath(std::move(protectedPath)), reason(std::move(reason)) {}
    ProtectedPlanItem(ReclaimPlanItem item, const ProtectionVerdict& verdict)
        : item(std::move(item)), protectedPath(verdict.protectedPath()), reason(verdict.reason()) {}

    // "protectedPath" is left out when absent.
    nlohmann::json toJSON() const;
    // A missing or null "protectedPath" reads as absent; "item" and "reason"
    // are required. Throws std::invalid_argument otherwise.
    static ProtectedPlanItem fromJSON(const nlohmann::json& json);

    bool operator==(const ProtectedPlanItem&) const = default;
};

}  // namespace velmora
