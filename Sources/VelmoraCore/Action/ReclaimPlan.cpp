/*
 * Works out a plan's size and tier, sorts its items into those to run, withheld and gone, and
 * carries it to and from JSON. The sorting methods return a plan and leave a named one unchanged;
 * an item taken out of items lands in protectedItems or alreadyGone, so none is lost from the
 * review. The strictest item sets the tier, and reading JSON checks the plan's own fields before
 * it fills anything.
 */
#include "Action/ReclaimPlan.hpp"
#include "Action/ScannedItems.hpp"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Action/JSONArrays.hpp"
#include "Model/UUIDText.hpp"
#include "Platform/EntryStatus.hpp"
#include "Protection/ProtectionList.hpp"

namespace velmora {

using nlohmann::json;

int64_t ReclaimPlan::totalBytes() const {
    int64_t total = 0;
    for (const auto& item : items) total += item.sizeBytes;
    return total;
}

PlanTier ReclaimPlan::tier() const {
    bool confirm = false;
    for (const auto& item : items) {
        // Nothing outranks destructive, so the loop ends here; a confirm item is just remembered,
        // as a destructive one may still follow it.
        if (item.safety == ReclaimSafety::destructive) return PlanTier::requiresConsequenceWarning;
        confirm = confirm || item.safety == ReclaimSafety::confirm;
    }
    return confirm ? PlanTier::requiresConfirmation : PlanTier::auto_;
}

ReclaimPlan ReclaimPlan::applyingProtection(const ProtectionList& list) const& {
    // The copy is a temporary, so this calls the overload below and the filtering is written once.
    return ReclaimPlan(*this).applyingProtection(list);
}

ReclaimPlan ReclaimPlan::applyingProtection(const ProtectionList& list) && {
    // An unreadable list goes on even when it names no paths, so that its verdicts still decide.
    if (list.protected_.empty() && !list.isUnreadable) return std::move(*this);
    // Taken for all items before the loop moves any; verdicts[i] belongs to items[i] as it stood
    // here.
    const auto verdicts = list.verdicts(items);
    // The allowed items close up in place: a plan with nothing withheld moves none.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!verdicts[i].isAllowed()) {
            protectedItems.emplace_back(std::move(items[i]), verdicts[i]);
            continue;
        }
        // With A, B, C and B withheld, A stays, C moves from place 2 to place 1, and the erase
        // below cuts from place 2. The test avoids moving an item onto itself.
        if (kept != i) items[kept] = std::move(items[i]);
        ++kept;
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
    return std::move(*this);
}

bool ReclaimPlan::entryExists(const std::string& path) {
    return EntryStatus::of(path).has_value();
}

ReclaimPlan ReclaimPlan::checkingExistence(const std::function<bool(const std::string&)>& exists) const {
    ReclaimPlan result = *this;
    // The copy keeps the id, the time and the earlier alreadyGone entries; items is then refilled
    // in order.
    result.items.clear();
    for (const auto& item : items) {
        const auto path = item.filePath();
        // An absent name counts as gone only from the folder that held it.
        if (path && path->starts_with('/') && !exists(*path) && ScannedItems::isGoneFromItsFolder(item)) {
            result.alreadyGone.push_back(item);
        } else {
            result.items.push_back(item);
        }
    }
    return result;
}

json ReclaimPlan::toJSON() const {
    // Whole milliseconds are kept and anything finer is dropped: 1234.5678 seconds is written as
    // 1234.567.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(createdAt.time_since_epoch());
    json plan{{"id", upperCaseUUIDText(id)},
              {"scanId", scanId},
              {"createdAt", static_cast<double>(millis.count()) / 1000.0}};
    plan["items"] = toJSONArray(items);
    plan["alreadyGone"] = toJSONArray(alreadyGone);
    plan["protectedItems"] = toJSONArray(protectedItems);
    plan["neverReclaimed"] = toJSONArray(neverReclaimed);
    plan["leftOut"] = toJSONArray(leftOut);
    return plan;
}

ReclaimPlan ReclaimPlan::fromJSON(const json& value) {
    if (!value.is_object()) throw std::invalid_argument("a plan must be an object");
    const auto id = value.find("id");
    const auto scan = value.find("scanId");
    const auto created = value.find("createdAt");
    // The type tests stand before the text is read, because get_ref throws the JSON library's own
    // error on a value that is not a string.
    if (id == value.end() || !id->is_string() || !isUUIDText(id->get_ref<const std::string&>()) ||
        scan == value.end() || !scan->is_string() || created == value.end() || !created->is_number()) {
        throw std::invalid_argument("a plan needs id, scanId and createdAt");
    }
    const double seconds = created->get<double>();
    // The clock counts nanoseconds: about 292 years either side of 1970.
    constexpr double limit = static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(
                                                     std::chrono::system_clock::duration::max())
                                                     .count()) -
                             1.0;
    // Must come before llround and the cast: a value that is not finite or is too large has no
    // defined result there.
    if (!std::isfinite(seconds) || std::abs(seconds) > limit) throw std::invalid_argument("createdAt out of range");
    ReclaimPlan plan;
    plan.id = upperCaseUUIDText(id->get<std::string>());
    plan.scanId = scan->get<std::string>();
    // Rounded, not cut: a decimal such as 1234.567 may be stored slightly low, and times 1000 it
    // could otherwise lose a millisecond.
    plan.createdAt = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::milliseconds(std::llround(seconds * 1000.0))));
    // The flag marks a field that must be present; the four lists after this one may be missing.
    plan.items = fromJSONField<ReclaimPlanItem>(value, "items", true, "a plan");
    plan.alreadyGone = fromJSONField<ReclaimPlanItem>(value, "alreadyGone", false, "a plan");
    plan.protectedItems = fromJSONField<ProtectedPlanItem>(value, "protectedItems", false, "a plan");
    plan.neverReclaimed = fromJSONField<LeftOutPath>(value, "neverReclaimed", false, "a plan");
    plan.leftOut = fromJSONField<LeftOutPath>(value, "leftOut", false, "a plan");
    return plan;
}

ReclaimPlan ReclaimPlan::replacingItems(std::vector<ReclaimPlanItem> newItems) const {
    ReclaimPlan result = *this;
    // Just this list changes: the id stays, and so do the withheld, gone and left-out entries,
    // which are not checked against the new items.
    result.items = std::move(newItems);
    return result;
}

}  // namespace velmora
